#!/usr/bin/env bash
# Time from the click that quits to the end of the process, under Xvfb, with
# the matrix simulator as peer over TCP.
#   bench/quit-time.sh [admin|user] [quiet|flood|down] [runs]
# admin clicks "close_main" of the main window, user closes the keypad window.
# The program is started as this script's child and waited for: a process that
# is polled from elsewhere stays a zombie until PID 1 reaps it, which in some
# containers adds a second or two that the program itself never spends.
# The clicks assume the 1366x768 screen below (windows open centred).
set -euo pipefail
ROLE=${1:-admin}
PEER=${2:-quiet}
RUNS=${3:-3}
BIN=$(cd "$(dirname "$0")/../build/bin" && pwd)
DISPLAY_NO=${XBAR_QUIT_DISPLAY:-:97}
PORT=${XBAR_QUIT_PORT:-5197}
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb "$DISPLAY_NO" -screen 0 1366x768x24 >/dev/null 2>&1 &
PIDS+=($!)
export DISPLAY=$DISPLAY_NO
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
case $PEER in
  quiet) "$BIN/matrix-sim" --port "$PORT" --size 8 >/dev/null 2>&1 & PIDS+=($!) ;;
  flood) "$BIN/matrix-sim" --port "$PORT" --size 8 --flood 2000 >/dev/null 2>&1 & PIDS+=($!) ;;
  down) ;; # nothing listens: the link is refused and retried
esac
cd "$WORK"
ln -s "$BIN/matrix_skin" matrix_skin
printf '[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=%s\n' "$PORT" >app_data.ini
NAME=$([ "$ROLE" = admin ] && echo admin || echo oper1)
PASS=$(head -c 4 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "$PASS" | "$BIN/xbar-passwd" "$NAME" >/dev/null
sleep 1

for _ in $(seq "$RUNS"); do
  "$BIN/xbar_desk" >/dev/null 2>&1 &
  APP=$!
  sleep 1.5
  xdotool mousemove 735 392 click 1 key ctrl+a BackSpace type --delay 10 "$NAME"
  xdotool mousemove 735 442 click 1 type --delay 10 "$PASS"
  xdotool mousemove 735 342 click 1 sleep 0.3 key Down Return sleep 0.2
  xdotool mousemove 682 503 click 1
  sleep 2.5
  if [ "$ROLE" = admin ]; then X=1297 Y=48; else X=1177 Y=154; fi
  t0=$(date +%s%N)
  xdotool mousemove $X $Y click 1
  rc=0
  wait "$APP" || rc=$?
  t1=$(date +%s%N)
  echo "$ROLE/$PEER: ended $(((t1 - t0) / 1000000)) ms after the click (exit $rc)"
done
