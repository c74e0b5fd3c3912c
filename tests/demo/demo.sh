#!/usr/bin/env bash
# The whole 7plus exchange between two stations, as the hosts would run it, on a fresh
# temporary folder: station A is drive C:, station B drive D:. A's SysOp sends a file to B;
# B decodes it. Then a second file loses a line on the way: B sends the error report back,
# A answers with a correction file, and B decodes the file. Last, station C (drive E:) runs
# the earlier release KAMBU 1.7a and exchanges a file with B in each direction, each losing a
# line on the way and mended by a correction file. Exits non-zero when a file that arrived
# differs from the one that was sent.
set -euo pipefail

BIN=${BIN:?BIN must name the folder of the built programs}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/bravlin-demo-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

A=$WORK/A
B=$WORK/B
C=$WORK/C
mkdir -p "$A/BRAVLIN/7PLSEND" "$B/BRAVLIN/7PLSEND" "$C/BRAVLIN/7PLSEND" "$C/TEMP"
export DOS_DRIVE_C=$A DOS_DRIVE_D=$B DOS_DRIVE_E=$C
unset DOS_PATH DOS_CLOCK DOS_TEMP

step=0
Step() {
  step=$((step + 1))
  printf '\n=== Step %d: %s\n' "$step" "$*"
}

# Runs a program of the build in a station's BRAVLIN directory, as its host does.
At() {
  local station=$1
  shift
  (cd "$station/BRAVLIN" && "$@")
}

# Lines with CR LF, as DOS text files have them.
DosText() {
  printf '%s\r\n' "$@"
}

# Request STATION MANAGER HEADER FILE DESTINATION: the SysOp's request as the host stores it,
# handed to the station's manager.
Request() {
  local station=$1 manager=$2 header=$3 file=$4 destination=$5
  DosText "$header" "$file" "KAMBU TO $destination" >"$station/BRAVLIN/REQUEST.TXT"
  At "$station" "$BIN/$manager" REQUEST.TXT
  rm -f "$station/BRAVLIN/REQUEST.TXT"
}

# LoseALine INCOMING PART: a code line of that part ("002") is lost on the way.
LoseALine() {
  local incoming=$1 part=$2
  awk -v start="go_7+. $part of" 'BEGIN { skip = 0 }
       index($0, start) { skip = 5 }
       skip > 0 { skip--; if (skip == 0) next }
       { print }' "$incoming" >"$incoming.NEW"
  mv "$incoming.NEW" "$incoming"
}

ForwardAToB() { At "$A" "$BIN/bravlin" FORWARD 'C:\BRAVLIN\BRAVLIN.IN' 'D:\BRAVLIN\INCOMING.TXT' BBSA.REGION; }
ForwardBToA() { At "$B" "$BIN/bravlin" FORWARD 'D:\BRAVLIN\BRAVLIN.IN' 'C:\BRAVLIN\INCOMING.TXT' BBSB.REGION; }
ExtractAtA() { At "$A" "$BIN/bravlin" EXTRACT 'C:\BRAVLIN\INCOMING.TXT'; }
ExtractAtB() { At "$B" "$BIN/bravlin" EXTRACT 'D:\BRAVLIN\INCOMING.TXT'; }

Listing() {
  printf -- '--- %s:\n' "$2"
  (cd "$1" && ls -l | tail -n +2)
}

Compare() {
  local sent=$1 received=$2
  if cmp -s "$sent" "$received"; then
    printf 'Same: %s and %s (%s bytes)\n' "${sent#"$WORK"/}" "${received#"$WORK"/}" "$(wc -c <"$sent")"
  else
    printf 'DIFFERENT: %s and %s\n' "${sent#"$WORK"/}" "${received#"$WORK"/}"
    exit 1
  fi
}

Step "Station A (Q1A @ BBSA) and station B (Q1B @ BBSB) set up KAMBU"
DosText "q1a" "bbsa" "3000" 'c:\bravlin\7plsend' | At "$A" "$BIN/kambu"
DosText "q1b" "bbsb" "3000" 'd:\bravlin\7plsend' | At "$B" "$BIN/kambu"

Step "A's SysOp puts DEMO1.BIN (5000 bytes) in the work directory and asks KAMBU to send it to Q1B @ BBSB"
head -c 5000 /dev/urandom >"$A/BRAVLIN/7PLSEND/DEMO1.BIN"
Request "$A" kambu "SP KAMBU @ BBSA < Q1A" DEMO1.BIN "SP Q1B @ BBSB"

Step "A's host imports the messages and forwards them to BBSB"
ForwardAToB

Step "B's host hands the incoming messages to B's KAMBU"
ExtractAtB
Listing "$B/KAMBU/CONVERT" 'D:\KAMBU\CONVERT'

Step "B's host imports B's messages: the decode report is for B's SysOp"
ForwardBToA

Step "A's SysOp sends DEMO2.BIN (6000 bytes); A's host forwards the messages"
head -c 6000 /dev/urandom >"$A/BRAVLIN/7PLSEND/DEMO2.BIN"
Request "$A" kambu "SP KAMBU @ BBSA < Q1A" DEMO2.BIN "SP Q1B @ BBSB"
ForwardAToB

Step "On the way to B, a code line of part 2 is lost"
LoseALine "$B/BRAVLIN/INCOMING.TXT" 002

Step "B's KAMBU cannot decode DEMO2 and sends the error report back; B's host forwards it"
ExtractAtB
Listing "$B/KAMBU" 'D:\KAMBU'
ForwardBToA

Step "A's KAMBU answers the error report with a correction file; A's host forwards it"
ExtractAtA
ForwardAToB

Step "B's KAMBU applies the correction file and decodes DEMO2"
ExtractAtB
Listing "$B/KAMBU/CONVERT" 'D:\KAMBU\CONVERT'
ForwardBToA

Listing "$B/KAMBU" 'D:\KAMBU (nothing of the two sets is left)'

Step "The files that arrived at B are the files that A sent"
Compare "$A/BRAVLIN/7PLSEND/DEMO1.BIN" "$B/KAMBU/CONVERT/DEMO1.BIN"
Compare "$A/BRAVLIN/7PLSEND/DEMO2.BIN" "$B/KAMBU/CONVERT/DEMO2.BIN"

# Station C runs KAMBU 1.7a: it encodes in the directory named by TEMP, makes "\KAMBU" on its
# first EXTRACT, builds its correction files in "\KAMBU" and acknowledges what it decodes.
ForwardCToB() { At "$C" "$BIN/bravlin" FORWARD 'E:\BRAVLIN\BRAVLIN.IN' 'D:\BRAVLIN\INCOMING.TXT' BBSC.REGION; }
ForwardBToC() { At "$B" "$BIN/bravlin" FORWARD 'D:\BRAVLIN\BRAVLIN.IN' 'E:\BRAVLIN\INCOMING.TXT' BBSB.REGION; }
ExtractAtC() { At "$C" "$BIN/bravlin" EXTRACT 'E:\BRAVLIN\INCOMING.TXT' KAMBU17A; }

Step "Station C (Q1C @ BBSC) sets up KAMBU 1.7a; its TEMP is E:\TEMP"
export DOS_TEMP='E:\TEMP'
DosText "q1c" "bbsc" "3000" 'e:\bravlin\7plsend' | At "$C" "$BIN/kambu17a"

Step "C's SysOp sends DEMO3.BIN (7000 bytes) to Q1B @ BBSB; C's host forwards it, and part 2 loses a line"
head -c 7000 /dev/urandom >"$C/BRAVLIN/7PLSEND/DEMO3.BIN"
Request "$C" kambu17a "SP KAMBU @ BBSC < Q1C" DEMO3.BIN "SP Q1B @ BBSB"
ForwardCToB
LoseALine "$B/BRAVLIN/INCOMING.TXT" 002

Step "B's KAMBU 2.7 cannot decode DEMO3 and sends the error report to C"
ExtractAtB
ForwardBToC

Step "C's KAMBU 1.7a answers with a correction file, built in E:\KAMBU"
ExtractAtC
ForwardCToB

Step "B applies the correction file and decodes DEMO3"
ExtractAtB
ForwardBToC
Listing "$B/KAMBU/CONVERT" 'D:\KAMBU\CONVERT'

Step "B's SysOp sends DEMO4.BIN (8000 bytes) to Q1C @ BBSC; part 3 loses a line on the way"
head -c 8000 /dev/urandom >"$B/BRAVLIN/7PLSEND/DEMO4.BIN"
Request "$B" kambu "SP KAMBU @ BBSB < Q1B" DEMO4.BIN "SP Q1C @ BBSC"
ForwardBToC
LoseALine "$C/BRAVLIN/INCOMING.TXT" 003

Step "C's KAMBU 1.7a cannot decode DEMO4 and sends the error report to B"
ExtractAtC
ForwardCToB

Step "B's KAMBU 2.7 answers with a correction file"
ExtractAtB
ForwardBToC

Step "C decodes DEMO4 with DEMO4.COR -k and acknowledges it to B"
ExtractAtC
Listing "$C/KAMBU/CONVERT" 'E:\KAMBU\CONVERT'
ForwardCToB
Listing "$C/KAMBU" 'E:\KAMBU'

Step "The files that C and B received are the files that B and C sent"
Compare "$C/BRAVLIN/7PLSEND/DEMO3.BIN" "$B/KAMBU/CONVERT/DEMO3.BIN"
Compare "$B/BRAVLIN/7PLSEND/DEMO4.BIN" "$C/KAMBU/CONVERT/DEMO4.BIN"
