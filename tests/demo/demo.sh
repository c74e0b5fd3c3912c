#!/usr/bin/env bash
# The whole 7plus exchange between two stations, as the hosts would run it, on a fresh
# temporary folder: station A is drive C:, station B drive D:. A's SysOp sends a file to B;
# B decodes it. Then a second file loses a line on the way: B sends the error report back,
# A answers with a correction file, and B decodes the file. Exits non-zero when a file that
# arrived differs from the one that was sent.
set -euo pipefail

BIN=${BIN:?BIN must name the folder of the built programs}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/bravlin-demo-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

A=$WORK/A
B=$WORK/B
mkdir -p "$A/BRAVLIN/7PLSEND" "$B/BRAVLIN/7PLSEND"
export DOS_DRIVE_C=$A DOS_DRIVE_D=$B
unset DOS_PATH DOS_CLOCK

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

Request() {
  local file=$1
  DosText "SP KAMBU @ BBSA < Q1A" "$file" "KAMBU TO SP Q1B @ BBSB" >"$A/BRAVLIN/REQUEST.TXT"
  At "$A" "$BIN/kambu" REQUEST.TXT
  rm -f "$A/BRAVLIN/REQUEST.TXT"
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
Request DEMO1.BIN

Step "A's host imports the messages and forwards them to BBSB"
ForwardAToB

Step "B's host hands the incoming messages to B's KAMBU"
ExtractAtB
Listing "$B/KAMBU/CONVERT" 'D:\KAMBU\CONVERT'

Step "B's host imports B's messages: the decode report is for B's SysOp"
ForwardBToA

Step "A's SysOp sends DEMO2.BIN (6000 bytes); A's host forwards the messages"
head -c 6000 /dev/urandom >"$A/BRAVLIN/7PLSEND/DEMO2.BIN"
Request DEMO2.BIN
ForwardAToB

Step "On the way to B, a code line of part 2 is lost"
awk 'BEGIN { skip = 0 }
     /go_7\+\. 002 of/ { skip = 5 }
     skip > 0 { skip--; if (skip == 0) next }
     { print }' "$B/BRAVLIN/INCOMING.TXT" >"$B/BRAVLIN/INCOMING.NEW"
mv "$B/BRAVLIN/INCOMING.NEW" "$B/BRAVLIN/INCOMING.TXT"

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
