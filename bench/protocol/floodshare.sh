#!/usr/bin/env bash
# The whole console under a flood, as the operator runs it: the real program
# under Xvfb, signed in as the administrator (the 144×144 main window), the
# activity log writing as it always does, linked to the simulator flooding
# RATE status lines a second. Prints the console's processor share (utime +
# stime of the whole process) over SECONDS after the window has settled.
# Needs xdotool (not a dependency of the program).
#   bench/protocol/floodshare.sh [seconds, default 30] [rate, default 2000]
# XBAR_BENCH_BIN picks the programs' folder (default: this tree's build/bin),
# so that another build runs in turns with this one; XBAR_FLOODSHARE_SHOT names
# a PNG file that gets the screen as the measuring starts.
set -uo pipefail
SECONDS_RUN=${1:-30}
RATE=${2:-2000}
BIN=$(cd "${XBAR_BENCH_BIN:-$(dirname "$0")/../../build/bin}" && pwd)
DISPLAY_NO=${XBAR_BENCH_DISPLAY:-:92}
PORT=${XBAR_BENCH_PORT:-5192}
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
command -v xdotool >/dev/null || { echo "floodshare.sh: needs xdotool" >&2; exit 1; }

Xvfb "$DISPLAY_NO" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
export DISPLAY=$DISPLAY_NO
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
"$BIN/matrix-sim" --port "$PORT" --size 144 --flood "$RATE" >/dev/null 2>&1 &
PIDS+=($!)
cd "$WORK"
ln -s "$BIN/matrix_skin" matrix_skin
printf '[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=%s\n' "$PORT" >app_data.ini
PASS=$(head -c 4 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "$PASS" | "$BIN/xbar-passwd" admin >/dev/null
sleep 0.5

"$BIN/xbar_desk" >/dev/null 2>&1 &
CONSOLE=$!
PIDS+=($CONSOLE)
sleep 1.5
xdotool mousemove 735 342 click 1 sleep 0.3 key End Return sleep 0.2
xdotool mousemove 735 392 click 1 key ctrl+a BackSpace type --delay 10 admin
xdotool mousemove 735 442 click 1 type --delay 10 "$PASS"
xdotool key Return
# The main window built, its pages too, and the flood at its pace.
sleep 8
[ -n "${XBAR_FLOODSHARE_SHOT:-}" ] && import -window root "$XBAR_FLOODSHARE_SHOT"
ticks() { awk '{print $14 + $15}' "/proc/$CONSOLE/stat"; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$CONSOLE/status"; }
ticks0=$(ticks) wall0=${EPOCHREALTIME/[.,]/}
sleep "$SECONDS_RUN"
ticks1=$(ticks) wall1=${EPOCHREALTIME/[.,]/}
lines=$(grep -c . activity.log 2>/dev/null || echo 0)
awk -v t="$((ticks1 - ticks0))" -v hz="$(getconf CLK_TCK)" -v us="$((wall1 - wall0))" -v rate="$RATE" \
  -v kib="$(rss)" -v lines="$lines" \
  'BEGIN {printf "flood %s lines/s: console processor share %.1f %% of one core, resident %d KiB, %d lines in the activity log\n", rate, 100 * t / hz / (us / 1e6), kib, lines}'
