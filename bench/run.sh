#!/usr/bin/env bash
# Runs the benchmarks on generated files in a temporary folder; prints speeds, asserts nothing.
set -euo pipefail
BUILD=${BUILD_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100 MB of text lines of varied length (awk: nothing beyond a base system is needed).
awk 'BEGIN {
  srand(7)
  for (n = 1; n <= 11; ++n) {
    w = ""
    for (i = 0; i < n; ++i) w = w substr("abcdefghijklmnopqrstuvwxyz", int(rand() * 26) + 1, 1)
    words[n] = w
  }
  size = 0
  while (size < 100000000) {
    line = ""
    count = int(rand() * 31)
    for (i = 0; i < count; ++i) line = line (i ? " " : "") words[int(rand() * 11) + 1]
    printf "%s\r\n", line
    size += length(line) + 2
  }
}' > "$work/TEXT.TXT"
echo "== ReadBlockLine on a 100 MB text file"
(cd "$work" && DOS_DRIVE_C="$work" "$BUILD/bench/blockline_bench" TEXT.TXT)
start=$(date +%s.%N)
lines=$(wc -l < "$work/TEXT.TXT")
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v n="$lines" \
  'BEGIN { t = e - s; printf "wc -l: %d lines in %.3f s, %.1f MB/s\n", n, t, (t > 0 ? 100 / t : 0) }'

for extra in "$BUILD"/bench/*_bench; do
  case "$extra" in *blockline_bench) continue ;; esac
  echo "== $(basename "$extra")"
  (cd "$work" && DOS_DRIVE_C="$work" "$extra")
done
