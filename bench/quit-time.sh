#!/usr/bin/env bash
# Time from the click that quits to the end of the process, under Xvfb, with
# the matrix simulator as peer over TCP. The clock starts as the click is
# handed to an xdotool that is already running, and stops when the program's
# exit is reaped.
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
. "$(dirname "$0")/lib/desktop.sh"
bench_needs xdotool
bench_screen
case $PEER in
  quiet) bench_simulator "$PORT" 8 ;;
  flood) bench_simulator "$PORT" 8 --flood 2000 ;;
  down) ;; # nothing listens: the link is refused and retried
esac
NAME=$([ "$ROLE" = admin ] && echo admin || echo oper1)
bench_folder "$PORT" "$NAME"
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
  # One xdotool, already running and fed line by line, issues the click: its
  # start-up and the pause it takes after a click are not in the figure, and
  # the clock is read in this shell without starting a process.
  rm -f "$WORK/clicks"
  mkfifo "$WORK/clicks"
  xdotool - <"$WORK/clicks" >/dev/null 2>&1 &
  CLICKER=$!
  exec 3>"$WORK/clicks"
  echo "mousemove $X $Y" >&3
  sleep 0.3
  t0=$EPOCHREALTIME
  echo "click 1" >&3
  rc=0
  wait "$APP" || rc=$?
  t1=$EPOCHREALTIME
  exec 3>&-
  wait "$CLICKER" || true
  echo "$ROLE/$PEER: ended $(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) * 1000}') ms after the click (exit $rc)"
done
