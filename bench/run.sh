#!/usr/bin/env bash
# Runs the benchmarks on generated files in a temporary folder; prints speeds, asserts nothing.
set -euo pipefail
BUILD=${BUILD_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100 MB of text lines of varied length.
python3 - "$work/TEXT.TXT" <<'PY'
import random, sys
random.seed(7)
words = [''.join(random.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(n)) for n in range(1, 12)]
with open(sys.argv[1], 'w', newline='') as f:
    size = 0
    while size < 100_000_000:
        line = ' '.join(random.choice(words) for _ in range(random.randint(0, 30))) + '\r\n'
        f.write(line)
        size += len(line)
PY
echo "== ReadBlockLine on a 100 MB text file"
(cd "$work" && DOS_DRIVE_C="$work" "$BUILD/bench/blockline_bench" TEXT.TXT)
start=$(date +%s.%N)
lines=$(wc -l < "$work/TEXT.TXT")
end=$(date +%s.%N)
python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); print(f'wc -l: {sys.argv[3]} lines in {s:.3f} s, {100.0/s if s>0 else 0:.1f} MB/s')" "$start" "$end" "$lines"

for extra in "$BUILD"/bench/*_bench; do
  case "$extra" in *blockline_bench) continue ;; esac
  echo "== $(basename "$extra")"
  (cd "$work" && DOS_DRIVE_C="$work" "$extra")
done
