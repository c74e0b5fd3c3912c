#!/usr/bin/env bash
# Writes platform/sevenplus/start_order.txt anew from a build's 7PLUS.EXE (run it after the code a
# small run calls has changed): the functions that an encode of 1 KB, a decode of it with -k and
# an encode in a folder of 2,000 files call, as callgrind names them and in the order it lists
# them. Valgrind runs no AVX-512 code, so the C library picks other string functions under it:
# for each string function called, the program's AVX-512 ones of that family are added.
# Usage: bench/start_order.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "${1:?usage: bench/start_order.sh BUILD_DIR}" && pwd)
EXE=$BUILD/bin/7PLUS.EXE
out=$(cd "$(dirname "$0")/.." && pwd)/platform/sevenplus/start_order.txt
command -v valgrind >/dev/null || { echo "start_order.sh: valgrind is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DOS_PATH DOS_COMSPEC DOS_TEMP
export DOS_DRIVE_C=$work

# The names callgrind saw in a run of 7PLUS.EXE in the folder $work/$1.
Called() {
  local folder=$1
  shift
  (cd "$work/$folder" && valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$folder.cg" \
    "$EXE" "$@" >/dev/null 2>&1)
  sed -n -E 's/^c?fn=\([0-9]+\) //p' "$work/$folder.cg" | grep -v -E '^\(below main\)|^0x'
}

mkdir -p "$work/ENC" "$work/DEC" "$work/BIG"
head -c 1024 /dev/urandom > "$work/ENC/ONE.BIN"
cp "$work/ENC/ONE.BIN" "$work/BIG/ONE.BIN"
for ((i = 1; i <= 2000; ++i)); do : > "$work/BIG/F$i.TXT"; done
{
  Called ENC ONE.BIN
  mv "$work/ENC/ONE.7PL" "$work/DEC/"
  Called DEC ONE.7PL -k
  Called BIG ONE.BIN
} | awk '!seen[$0]++' > "$work/called.txt"

# The string functions' families (memcpy is memmove's), and the AVX-512 members the program has.
sed -n -E 's/^(__(mem|str|stp|rawmem|wmem|wcs)[a-z]*)_.*/\1/p' "$work/called.txt" | sed 's/^__memcpy$/__memmove/' |
  sort -u > "$work/families.txt"
nm "$EXE" | awk '{ print $NF }' | grep -E '_(evex|avx512)' | sort -u > "$work/wide.txt"
{
  sed -n '/^#/p' "$out"
  cat "$work/called.txt"
  while read -r family; do grep -E "^${family}_(evex|avx512)" "$work/wide.txt" || true; done < "$work/families.txt" |
    awk '!seen[$0]++'
} > "$work/start_order.txt"
mv "$work/start_order.txt" "$out"
echo "start_order.sh: $(grep -c -v '^#' "$out") names in $out"
