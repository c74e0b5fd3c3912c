#!/usr/bin/env bash
# make fuzz: runs every harness of the fuzz build in turn for FUZZ_SECONDS, on a working copy
# of its corpus (new inputs stay in the build folder; the tree's corpus is the seed). A finding
# is left in <build>/fuzz/findings/<harness>/ and makes the run fail.
set -euo pipefail
BUILD=$(cd "${1:?build folder}" && pwd)
SECONDS_EACH=${2:-60}
SOURCE=$(cd "$(dirname "$0")" && pwd)
status=0
for harness in "$BUILD"/fuzz/bin/fuzz_*; do
  name=${harness##*/fuzz_}
  work=$BUILD/fuzz/corpus/$name
  findings=$BUILD/fuzz/findings/$name
  mkdir -p "$work" "$findings"
  printf '=== %s, %s seconds\n' "$name" "$SECONDS_EACH"
  # Absolute paths only: the harnesses change the current directory.
  if ! "$harness" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" "$work" "$SOURCE/corpus/$name" 2>"$BUILD/fuzz/$name.log"; then
    status=1
    printf 'FINDING in %s: see %s and %s\n' "$name" "$findings" "$BUILD/fuzz/$name.log"
    grep -a -m1 -E 'fuzz check failed|ERROR: (AddressSanitizer|libFuzzer)|runtime error' "$BUILD/fuzz/$name.log" | cut -c1-200 || true
  fi
  grep -E '^#[0-9]+.*(DONE|pulse)' "$BUILD/fuzz/$name.log" | tail -1 || true
done
exit $status
