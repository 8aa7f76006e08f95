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
. "$(dirname "$0")/../lib/desktop.sh"
bench_needs xdotool
bench_screen
bench_simulator "$PORT" 144 --flood "$RATE"
bench_folder "$PORT" admin
sleep 0.5

"$BIN/xbar_desk" >/dev/null 2>&1 &
CONSOLE=$!
PIDS+=($CONSOLE)
sleep 1.5
bench_sign_in admin
# The main window built, its pages too, and the flood at its pace.
sleep 8
[ -n "${XBAR_FLOODSHARE_SHOT:-}" ] && import -window root "$XBAR_FLOODSHARE_SHOT"
ticks0=$(bench_ticks "$CONSOLE") wall0=${EPOCHREALTIME/[.,]/}
sleep "$SECONDS_RUN"
ticks1=$(bench_ticks "$CONSOLE") wall1=${EPOCHREALTIME/[.,]/}
lines=$(grep -c . activity.log 2>/dev/null || echo 0)
kib=$(awk '/^VmRSS/ {print $2}' "/proc/$CONSOLE/status")
printf 'flood %s lines/s: console processor share %s %% of one core, resident %d KiB, %d lines in the activity log\n' \
  "$RATE" "$(bench_share "$((ticks1 - ticks0))" "$((wall1 - wall0))")" "$kib" "$lines"
