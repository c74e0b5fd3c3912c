#!/usr/bin/env bash
# Runs the benchmarks on generated files in a temporary folder; prints each figure with its
# target beside it and asserts nothing. Whole-process times are medians of several runs.
set -euo pipefail
BUILD=${BUILD_DIR:?}
BIN=$BUILD/bin
work=$(mktemp -d)
# A folder in memory (tmpfs), where a flush costs nothing: figures of programs that flush what
# they write are shown on the disk and, where the machine has one, there too.
mem=$(mktemp -d -p /dev/shm 2>/dev/null || true)
trap 'rm -rf "$work" ${mem:+"$mem"}' EXIT
unset DOS_PATH DOS_COMSPEC DOS_TEMP
export DOS_CLOCK=2026-01-02T10:00:00

# The median wall time in milliseconds of RUNS runs of a command (timed by the shell's own
# clock, so that no clock program's start is counted); PREPARE (a function name or :) runs
# before each and is not timed.
RUNS=11
Median() {
  local prepare=$1
  shift
  local times=()
  for ((i = 0; i < RUNS; ++i)); do
    $prepare
    local start=${EPOCHREALTIME/./}
    "$@" >/dev/null
    local end=${EPOCHREALTIME/./}
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1000 }'
}

Figure() { printf '%-46s %14s   target %s\n' "$1" "$2" "$3"; }

# The peak resident memory of a command in KB, whatever its exit code (its output is dropped).
PeakKb() {
  local report
  report=$(command time -f %M "$@" 2>&1 >/dev/null) || true
  echo "${report##*$'\n'}"
}
# a / b with one decimal.
Ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo "== ReadBlockLine on a 100 MB text file (lines of varied length)"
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
(cd "$work" && DOS_DRIVE_C="$work" "$BUILD/bench/blockline_bench" TEXT.TXT) | tee "$work/blockline.txt"
start=$(date +%s%N)
lines=$(wc -l < "$work/TEXT.TXT")
end=$(date +%s%N)
wcRate=$(awk -v t=$(((end - start) / 1000)) 'BEGIN { printf "%.0f", (t > 0 ? 100e6 / t : 0) }')
echo "wc -l: $lines lines, $wcRate MB/s"
readRate=$(awk '{ print int($(NF - 1)) }' "$work/blockline.txt")
Figure "ReadBlockLine" "$readRate MB/s" ">= 25% of wc -l ($((wcRate / 4)) MB/s)"
rm -f "$work/TEXT.TXT"

if [ -x "$BUILD/bench/sevenplus_bench" ]; then
  echo
  echo "== 7plus codec in-process, 5 MiB random file, parts of at most 36000 bytes"
  "$BUILD/bench/sevenplus_bench" --benchmark_format=csv --benchmark_repetitions=7 \
    --benchmark_report_aggregates_only=true 2>/dev/null > "$work/codec.csv"
  for name in Encode Decode; do
    rate=$(awk -F, -v n="\"${name}FiveMegabytes_median\"" '$1 == n { printf "%.0f", $6 / 1e6 }' "$work/codec.csv")
    Figure "7PLUS.EXE ${name,,} (in-process, median of 7)" "$rate MB/s" ">= 400 MB/s"
  done
  rate=$(awk -F, '$1 ~ /DecodeFiveMegabytesOnAllProcessors.*_median/ { printf "%.0f", $6 / 1e6 }' "$work/codec.csv")
  Figure "  decode on the processors 7PLUS.EXE takes" "$rate MB/s" "-"
else
  echo "(Google Benchmark not found: no in-process 7plus figures)"
fi

echo
echo "== 7PLUS.EXE whole process, 5 MB random file, -sb 36000 (on the disk, and in memory)"
mkdir -p "$work/P7/ENC" "$work/P7/DEC"
head -c 5000000 /dev/urandom > "$work/P7/ENC/RANDOM.BIN"
# The encode and decode of the file in folders below $1, against split and cat of the same
# bytes there; LABEL ($2) marks the rows.
WholeProcess() {
  local root=$1 label=$2
  mkdir -p "$root/ENC" "$root/DEC" "$root/FLOOR"
  [ -f "$root/ENC/RANDOM.BIN" ] || cp "$work/P7/ENC/RANDOM.BIN" "$root/ENC/"
  NoParts() { rm -f "$root"/ENC/RANDOM.P*; }
  FreshParts() { rm -f "$root"/DEC/*; cp "$root"/ENC/RANDOM.P* "$root/DEC/"; }
  NoPieces() { rm -f "$root"/FLOOR/*; }
  local encode decode parts split joined
  encode=$(cd "$root/ENC" && DOS_DRIVE_C=$root Median NoParts "$BIN/7PLUS.EXE" RANDOM.BIN -sb 36000)
  parts=$(ls "$root"/ENC/RANDOM.P* | wc -l)
  decode=$(cd "$root/DEC" && DOS_DRIVE_C=$root Median FreshParts "$BIN/7PLUS.EXE" RANDOM.P01 -k)
  cmp -s "$root/ENC/RANDOM.BIN" "$root/DEC/RANDOM.BIN" || echo "DECODED FILE DIFFERS"
  split=$(cd "$root/FLOOR" && Median NoPieces split -b 36000 "$root/ENC/RANDOM.BIN" PIECE.)
  joined=$(cd "$root/DEC" && Median : cat "$root"/ENC/RANDOM.P*)
  Figure "7PLUS.EXE encode ($parts parts)$label" "$encode ms" "<= 2 x split ($split ms): $(Ratio "$encode" "$split") x"
  Figure "7PLUS.EXE decode of the $parts parts$label" "$decode ms" "<= 2 x cat ($joined ms): $(Ratio "$decode" "$joined") x"
}
WholeProcess "$work/P7" ""
if [ -n "$mem" ]; then
  WholeProcess "$mem/P7" ", memory"
  rm -rf "$mem/P7"
fi
export DOS_DRIVE_C=$work/P7

echo
echo "== 7PLUS.EXE start: small files against a static hello program"
echo "(on the disk every output is flushed: its bytes, then its folder after the rename; in memory a flush costs nothing)"
# Copies of both programs, as an installation holds them: a file that the linker has just
# written lies in the page cache in small pieces, and each start of it takes more page faults
# (and about 0.05 ms more) than one of a copied file, or of one read from the disk.
starting=$work/STARTING
mkdir -p "$starting"
cp "$BIN/7PLUS.EXE" "$BUILD/bench/hello_static" "$starting/"
# The figures of one folder P7 (its drive C:), PLACE saying where it lies; hello is timed there
# too, beside them. The 1 KB file and its part stay in P7/ENC for the figures after these.
StartFigures() {
  local top=$1 place=$2
  mkdir -p "$top/ENC" "$top/DEC" "$top/SMALL"
  export DOS_DRIVE_C=$top
  head -c 1024 /dev/urandom > "$top/ENC/ONE.BIN"
  cd "$top/ENC"
  local hello small smallDecode hellos loop
  hello=$(RUNS=31 Median : "$starting/hello_static")
  rm -f ONE.7PL
  NoOnePart() { rm -f "$top/ENC/ONE.7PL"; }
  small=$(RUNS=31 Median NoOnePart "$starting/7PLUS.EXE" ONE.BIN)
  OnePart() { rm -f "$top"/DEC/*; cp "$top/ENC/ONE.7PL" "$top/DEC/"; }
  smallDecode=$(cd "$top/DEC" && RUNS=31 Median OnePart "$starting/7PLUS.EXE" ONE.7PL -k)
  Figure "7PLUS.EXE encode of 1 KB ($place)" "$small ms" "<= 1.3 x hello ($hello ms): $(Ratio "$small" "$hello") x"
  Figure "7PLUS.EXE decode of 1 KB ($place)" "$smallDecode ms" "<= 1.3 x hello: $(Ratio "$smallDecode" "$hello") x"
  for ((i = 1; i <= 1000; ++i)); do head -c 2048 /dev/urandom > "$top/SMALL/F$i.BIN"; done
  cd "$top/SMALL"
  HelloLoop() { for ((i = 1; i <= 1000; ++i)); do "$starting/hello_static"; done; }
  EncodeLoop() { for ((i = 1; i <= 1000; ++i)); do "$starting/7PLUS.EXE" "F$i.BIN"; done; }
  NoSmallParts() { rm -f "$top"/SMALL/*.7PL; }
  hellos=$(RUNS=3 Median : HelloLoop)
  loop=$(RUNS=3 Median NoSmallParts EncodeLoop)
  cd "$work"
  Figure "7PLUS.EXE encode of 1,000 x 2 KB ($place)" "$loop ms" "<= 1.5 x 1,000 hellos ($hellos ms): $(Ratio "$loop" "$hellos") x"
  rm -rf "$top/SMALL"
}
StartFigures "$work/P7" "disk, flushed"
if [ -n "$mem" ]; then
  StartFigures "$mem/P7" "in memory"
  rm -rf "$mem/P7"
fi
rm -rf "$starting"
export DOS_DRIVE_C=$work/P7

echo
echo "== 7PLUS.EXE peak memory: an 8 MB set decoded, a 1 GB .7PL"
head -c 8000000 /dev/urandom > "$work/P7/ENC/BIG.BIN"
# Parts of 512 lines, the most a part holds: 253 parts.
(cd "$work/P7/ENC" && "$BIN/7PLUS.EXE" BIG.BIN -sb 36500 >/dev/null)
rm -f "$work"/P7/DEC/*
mv "$work"/P7/ENC/BIG.P* "$work/P7/DEC/"
parts=$(ls "$work"/P7/DEC/BIG.P* | wc -l)
peak=$(cd "$work/P7/DEC" && PeakKb "$BIN/7PLUS.EXE" BIG.P01 -k)
cmp -s "$work/P7/ENC/BIG.BIN" "$work/P7/DEC/BIG.BIN" || echo "DECODED FILE DIFFERS"
Figure "7PLUS.EXE decode of 8 MB ($parts parts), peak" "$((peak / 1024)) MB" "< 8 MB"
rm -f "$work"/P7/DEC/* "$work/P7/ENC/BIG.BIN"
# Sparse: a part that is nothing but 1 GB of zero bytes, and a sound part followed by 1 GB.
truncate -s 1G "$work/P7/DEC/HUGE.7PL"
peak=$(cd "$work/P7/DEC" && PeakKb "$BIN/7PLUS.EXE" HUGE.7PL)
Figure "7PLUS.EXE given a 1 GB .7PL without header, peak" "$((peak / 1024)) MB" "< 64 MB"
rm -f "$work/P7/DEC/HUGE.7PL"
cp "$work/P7/ENC/ONE.7PL" "$work/P7/DEC/ONE.7PL"
truncate -s +1G "$work/P7/DEC/ONE.7PL"
peak=$(cd "$work/P7/DEC" && PeakKb "$BIN/7PLUS.EXE" ONE.7PL -k)
cmp -s "$work/P7/ENC/ONE.BIN" "$work/P7/DEC/ONE.BIN" || echo "THE PART BEFORE THE GIGABYTE WAS NOT DECODED"
Figure "7PLUS.EXE given a part and 1 GB after it, peak" "$((peak / 1024)) MB" "< 64 MB"
unset DOS_DRIVE_C
rm -rf "$work/P7"

echo
echo "== COMMAND.COM FIND in a 1 GB file of one line"
mkdir -p "$work/F"
# Sparse zero bytes and the searched text at the very end: the whole line is shown.
truncate -s 1G "$work/F/LINE.TXT"
printf 'needle\r\n' >> "$work/F/LINE.TXT"
export DOS_DRIVE_C=$work/F
cd "$work/F"
start=${EPOCHREALTIME/./}
peak=$(PeakKb "$BIN/COMMAND.COM" /C FIND '"needle"' LINE.TXT)
end=${EPOCHREALTIME/./}
shown=$("$BIN/COMMAND.COM" /C FIND '"needle"' LINE.TXT | wc -c)
cd - >/dev/null
Figure "FIND of a 1 GB line, peak" "$((peak / 1024)) MB" "< 64 MB ($((($end - $start) / 1000)) ms, $shown bytes shown)"
unset DOS_DRIVE_C
rm -rf "$work/F"

echo
echo "== kambu EXTRACT, incoming file of 40,000 bulletins of 24 lines and one 65-part 7plus set"
# Made as the stations make it: KAMBU sends the set, bravlin forwards bulletins and parts.
A=$work/A
B=$work/B.template
mkdir -p "$A/BRAVLIN/7PLSEND" "$B/BRAVLIN/7PLSEND"
export DOS_DRIVE_C=$A DOS_DRIVE_D=$B
printf '%s\r\n' q1a bbsa 3000 'c:\bravlin\7plsend' | (cd "$A/BRAVLIN" && "$BIN/kambu") >/dev/null
printf '%s\r\n' q1b bbsb 3000 'd:\bravlin\7plsend' | (cd "$B/BRAVLIN" && "$BIN/kambu") >/dev/null
Bulletins() {
  awk -v first="$1" -v count="$2" 'BEGIN {
    srand(first)
    for (m = first; m < first + count; ++m) {
      printf "#\r\nSB ALL @ WW < Q%dX\r\nBulletin number %d of the day\r\n", m % 9, m
      for (l = 0; l < 24; ++l) {
        line = ""
        while (length(line) < 58) line = line substr("abcdefghijklmnopqrstuvwxyz", int(rand() * 26) + 1, int(rand() * 8) + 1) " "
        printf "%s\r\n", line
      }
      printf "/EX\r\n"
    }
  }' >> "$A/BRAVLIN/BRAVLIN.IN"
}
Forward() { (cd "$A/BRAVLIN" && "$BIN/bravlin" FORWARD 'C:\BRAVLIN\BRAVLIN.IN' 'D:\BRAVLIN\INCOMING.TXT' BBSA.REGION) >/dev/null; }
Bulletins 1 20000
Forward
head -c 156000 /dev/urandom > "$A/BRAVLIN/7PLSEND/SET.BIN"
printf '%s\r\n' "SP KAMBU @ BBSA < Q1A" SET.BIN "KAMBU TO SP Q1B @ BBSB" > "$A/BRAVLIN/REQUEST.TXT"
(cd "$A/BRAVLIN" && "$BIN/kambu" REQUEST.TXT) >/dev/null
Forward
Bulletins 20001 20000
Forward
size=$(wc -c < "$B/BRAVLIN/INCOMING.TXT")
# The station as it was before the run, at $station (its drive D:); its BRAVLIN directory
# stays, as the run starts in it.
station=$work/B
FreshStation() {
  rm -rf "$station/KAMBU" "$station"/BRAVLIN/*
  cp -a "$B/KAMBU" "$station/"
  cp -a "$B/BRAVLIN/." "$station/BRAVLIN/"
}
# The figures of the station at $1, PLACE ($2) saying where it lies.
ExtractFigures() {
  station=$1
  local place=$2 extract rate
  mkdir -p "$station/BRAVLIN"
  FreshStation
  extract=$(cd "$station/BRAVLIN" && DOS_DRIVE_D=$station RUNS=5 Median FreshStation "$BIN/kambu" EXTRACT 'D:\BRAVLIN\INCOMING.TXT')
  [ -f "$station/KAMBU/CONVERT/SET.BIN" ] || echo "THE SET WAS NOT DECODED"
  rate=$(awk -v s="$size" -v t="$extract" 'BEGIN { printf "%.0f", s / 1e6 / (t / 1000) }')
  Figure "kambu EXTRACT ($(awk -v s="$size" 'BEGIN { printf "%.1f", s / 1e6 }') MB, $place)" "$extract ms" "-"
  Figure "kambu EXTRACT ($place)" "$rate MB/s" ">= 1500 MB/s"
}
echo "(on the disk the saved parts are flushed together before the decode, each file and then their folder once; in memory a flush costs nothing)"
ExtractFigures "$work/B" "disk"
if [ -n "$mem" ]; then
  ExtractFigures "$mem/B" "in memory"
  rm -rf "$mem/B"
fi
station=$work/B
export DOS_DRIVE_D=$station
FreshStation
peak=$( (cd "$station/BRAVLIN" && command time -f %M "$BIN/kambu" EXTRACT 'D:\BRAVLIN\INCOMING.TXT' 2>&1 >/dev/null) | tail -1)
Figure "kambu EXTRACT peak memory" "$((peak / 1024)) MB" "< 16 MB"

echo
echo "== kambu EXTRACT of a set alone: the cost per part of 17 and of 249 parts"
# The time of an EXTRACT of one set's parts (in the order bravlin forwards them) over its parts.
PartCost() {
  rm -f "$A/BRAVLIN/BRAVLIN.IN" "$B/BRAVLIN/INCOMING.TXT" "$A"/BRAVLIN/7PLSEND/SET.P*
  head -c "$1" /dev/urandom > "$A/BRAVLIN/7PLSEND/SET.BIN"
  (cd "$A/BRAVLIN" && "$BIN/kambu" REQUEST.TXT) >/dev/null
  (cd "$A/BRAVLIN" && DOS_DRIVE_D=$B "$BIN/bravlin" FORWARD 'C:\BRAVLIN\BRAVLIN.IN' 'D:\BRAVLIN\INCOMING.TXT' BBSA.REGION) >/dev/null
  FreshStation
  local ms
  ms=$(cd "$work/B/BRAVLIN" && RUNS=7 Median FreshStation "$BIN/kambu" EXTRACT 'D:\BRAVLIN\INCOMING.TXT')
  [ -f "$work/B/KAMBU/CONVERT/SET.BIN" ] || echo "THE SET WAS NOT DECODED" >&2
  awk -v t="$ms" -v n="$2" 'BEGIN { printf "%.3f", t / n }'
}
few=$(PartCost 41000 17)
many=$(PartCost 602000 249)
Figure "kambu EXTRACT per part, 17 parts" "$few ms" "-"
Figure "kambu EXTRACT per part, 249 parts" "$many ms" "<= 1.3 x 17 parts: $(Ratio "$many" "$few") x"
unset DOS_DRIVE_C DOS_DRIVE_D

echo
echo "== BRVDOS, one run per typed line, in a user directory of 100 files"
mkdir -p "$work/S/BRAVLIN/USERS"
printf 'USERDIR C:\\BRAVLIN\\USERS\\\r\n' > "$work/S/BRAVLIN/BRAVLIN.CFG"
for ((i = 1; i <= 100; ++i)); do printf 'file %d\r\n' "$i" > "$work/S/BRAVLIN/USERS/FILE$i.TXT"; done
export DOS_DRIVE_C=$work/S
# A typed line ends the run with exit code 4 (the prompt is written).
Typed() { "$BIN/brvdos" Q1ABC 1 "$@" || [ $? -eq 4 ]; }
(cd "$work/S/BRAVLIN" && "$BIN/brvdos" Q1ABC 0 >/dev/null || true)
cd "$work/S/BRAVLIN"
true=$(RUNS=31 Median : /bin/true)
ver=$(RUNS=31 Median : Typed VER)
date=$(RUNS=31 Median : Typed DATE)
dir=$(RUNS=31 Median : Typed DIR)
cd - >/dev/null
Figure "BRVDOS VER" "$ver ms" "<= 3 ms (/bin/true: $true ms)"
Figure "BRVDOS DATE" "$date ms" "<= 3 ms"
Figure "BRVDOS DIR of 100 files (through COMMAND.COM)" "$dir ms" "<= 6 ms"
unset DOS_DRIVE_C

echo
echo "== COMMAND.COM on a folder of 10,000 files (and of 2,500, to show the growth)"
# Files of a few bytes named as a station's are, made in an order that is no name order.
Folder() {
  mkdir -p "$1/SUB"
  for ((i = $2; i >= 1; --i)); do printf 'line %d\r\n' "$i" > "$1/F$(printf %05d "$i").TXT"; done
  for ((i = 1; i <= $2 / 4; ++i)); do : > "$1/SUB/S$(printf %05d "$i").DAT"; done
}
Folder "$work/D10" 10000
Folder "$work/D2" 2500
ls=$(cd "$work/D10" && RUNS=11 Median : ls -l)
dir=$(cd "$work/D10" && DOS_DRIVE_C="$work/D10" RUNS=11 Median : "$BIN/COMMAND.COM" /C DIR)
peak=$( (cd "$work/D10" && DOS_DRIVE_C="$work/D10" command time -f %M "$BIN/COMMAND.COM" /C DIR 2>&1 >/dev/null) | tail -1)
Figure "DIR of 10,000 files" "$dir ms" "<= 3 x ls -l ($(awk -v t="$ls" 'BEGIN { printf "%.1f", 3 * t }') ms)"
Figure "DIR of 10,000 files peak memory" "$((peak / 1024)) MB" "< 16 MB"
# The cost of the large folder against four times that of the small one: 1 is linear.
Growth() {
  local name=$1 prepare=$2
  shift 2
  local small large
  small=$(cd "$work/D2" && DOS_DRIVE_C="$work/D2" RUNS=7 Median "$prepare" "$@")
  large=$(cd "$work/D10" && DOS_DRIVE_C="$work/D10" RUNS=7 Median "$prepare" "$@")
  Figure "$name" "$(awk -v s="$small" -v l="$large" 'BEGIN { printf "%.2f", (s > 0 ? l / (4 * s) : 0) }')" \
    "~1 (linear; $small ms for 2,500, $large ms for 10,000)"
}
NoCopies() { rm -rf "$work/D2/OUT" "$work/D10/OUT"; mkdir "$work/D2/OUT" "$work/D10/OUT"; }
Growth "DIR /S growth per entry" : "$BIN/COMMAND.COM" /C DIR /S
Growth "TREE /F growth per entry" : "$BIN/COMMAND.COM" /C TREE /F
Growth "COPY *.TXT OUT growth per entry" NoCopies "$BIN/COMMAND.COM" /C COPY '*.TXT' OUT
rm -rf "$work/D10" "$work/D2"

echo
echo "== BRVDOS screening a wrong-case line: DIR SUB\\*.* for the host folder sub of 8,192 files, in a user directory of 8,192"
mkdir -p "$work/W/BRAVLIN/USERS/sub"
printf 'USERDIR C:\\BRAVLIN\\USERS\\\r\n' > "$work/W/BRAVLIN/BRAVLIN.CFG"
for ((i = 1; i <= 8191; ++i)); do : > "$work/W/BRAVLIN/USERS/FILE$i.TXT"; : > "$work/W/BRAVLIN/USERS/sub/PART$i.TXT"; done
: > "$work/W/BRAVLIN/USERS/sub/PART8192.TXT"
export DOS_DRIVE_C=$work/W
(cd "$work/W/BRAVLIN" && "$BIN/brvdos" Q1ABC 0 >/dev/null || true)
screen=$(cd "$work/W/BRAVLIN" && RUNS=5 Median : Typed 'DIR' 'SUB\*.*')
Figure "BRVDOS DIR SUB\\*.* (8,192 matches)" "$screen ms" "< 1000 ms"
unset DOS_DRIVE_C
rm -rf "$work/W"

echo
echo "== bravlin DOS showing TYPE of a 1 GB file, and bravlin serve: eight callers of 100 lines each"
mkdir -p "$work/H/BRAVLIN/USERS"
printf 'USERDIR C:\\BRAVLIN\\USERS\\\r\n' > "$work/H/BRAVLIN/BRAVLIN.CFG"
truncate -s 1G "$work/H/BRAVLIN/USERS/BIG.TXT"
export DOS_DRIVE_C=$work/H
cd "$work/H/BRAVLIN"
start=${EPOCHREALTIME/./}
peak=$(printf 'TYPE BIG.TXT\r\nEXIT\r\n' | PeakKb "$BIN/bravlin" DOS Q1ABC)
end=${EPOCHREALTIME/./}
Figure "bravlin DOS, TYPE of 1 GB, peak" "$((peak / 1024)) MB" "< 64 MB ($((($end - $start) / 1000)) ms)"
rm -f "$work/H/BRAVLIN/USERS/BIG.TXT"
(cd "$work/H/BRAVLIN" && "$BIN/brvdos" Q1ABC 0 >/dev/null || true)
"$BIN/bravlin" serve --listen 127.0.0.1:0 --log 'C:\SERVE.LOG' 2>/dev/null &
server=$!
port=
for ((i = 0; i < 100; ++i)); do
  # The log is missing until the server has started: not a failure of the bench.
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\) listening.*/\1/p' "$work/H/SERVE.LOG" 2>/dev/null | head -1 || true)
  [ -n "$port" ] && break
  sleep 0.05
done
# The floor: as many BRVDOS runs of the same line, eight at once, started as bravlin starts them.
if read -r median max alone aloneMax < <("$BUILD/bench/serve_bench" "$port" 8 100 "$BIN/brvdos"); then
  Beyond() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'; }
  Figure "serve: a line to its prompt, median" "$median ms" "beyond the BRVDOS run ($alone ms): $(Beyond "$median" "$alone") ms"
  Figure "serve: a line to its prompt, maximum" "$max ms" "beyond the BRVDOS run ($aloneMax ms): $(Beyond "$max" "$aloneMax") ms"
else
  echo "THE SERVE CALLERS FAILED"
fi
kill -TERM "$server"
wait "$server" || true
cd - >/dev/null
unset DOS_DRIVE_C
rm -rf "$work/H"
