#!/usr/bin/env bash
# Resident memory of the real program, as an operator leaves it: the console
# started under Xvfb against the matrix simulator, the administrator signed in
# at 144×144 through the login window, every one of the main window's ten tabs
# shown once, then VmRSS read from /proc. Beside its floor, in turns: a bare Qt
# window of the main window's size (startup_bench bare WxH), its own process.
# Needs xdotool (not a dependency of the program); the clicks assume the
# 1366x768 screen below, windows open centred.
#   bench/startup/memory.sh [runs]
# XBAR_BENCH_BIN names another build's program folder (a "before" build);
# XBAR_BENCH_SMAPS names a folder that gets each run's /proc/PID/smaps, to see
# where the resident pages are (file-backed libraries and fonts, heap, X
# shared memory).
set -uo pipefail
RUNS=${1:-5}
BIN=$(cd "${XBAR_BENCH_BIN:-$(dirname "$0")/../../build/bin}" && pwd)
EXE=${XBAR_BENCH_EXE:-$BIN/../bench/startup_bench}
DISPLAY_NO=${XBAR_BENCH_DISPLAY:-:94}
PORT=${XBAR_BENCH_PORT:-5194}
. "$(dirname "$0")/../lib/desktop.sh"
bench_needs xdotool
bench_screen
bench_simulator "$PORT" 144
bench_folder "$PORT" admin

# The tabs of the main window (1280x720, centred), left to right.
TABS="125 250 384 526 664 771 844 956 1083 1184"
program() {
  "$BIN/xbar_desk" >/dev/null 2>&1 &
  local app=$!
  sleep 1.5
  bench_sign_in admin
  sleep 3
  for x in $TABS; do xdotool mousemove "$x" 95 click 1 sleep 0.6; done
  sleep 1
  local kib
  # A sign-in that did not happen (a loaded machine, a click missed) would
  # measure the login window alone: the activity log says it did.
  if grep -q 'login (' activity.log 2>/dev/null; then
    kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$app/status" 2>/dev/null)
  fi
  if [ -n "${XBAR_BENCH_SMAPS:-}" ]; then
    mkdir -p "$XBAR_BENCH_SMAPS"
    cp "/proc/$app/smaps" "$XBAR_BENCH_SMAPS/smaps.$app" 2>/dev/null
  fi
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  rm -f activity.log
  [ -n "$kib" ] && awk -v k="$kib" 'BEGIN {printf "%.1f\n", k / 1024}'
}
floor() { "$EXE" bare 1280x720 | sed -n 's/.*resident \([0-9.]*\) MiB.*/\1/p'; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

ps=() fs=() rs=()
for _ in $(seq "$RUNS"); do
  p=$(program); f=$(floor)
  if [ -z "$p" ] || [ -z "$f" ]; then echo "memory.sh: a run printed nothing (program '$p', floor '$f')" >&2; continue; fi
  ps+=("$p"); fs+=("$f"); rs+=("$(awk -v x="$p" -v y="$f" 'BEGIN {printf "%.2f", x / y}')")
done
[ ${#rs[@]} -eq 0 ] && { echo "memory.sh: nothing measured"; exit 1; }
printf 'real program, 144x144, every tab shown: %s MiB (%s); bare 1280x720 window: %s MiB; ratio median %s (%s-%s), %s pairs\n' \
  "$(printf '%s\n' "${ps[@]}" | median)" "$(printf '%s\n' "${ps[@]}" | sort -g | tr '\n' ' ' | sed 's/ $//')" \
  "$(printf '%s\n' "${fs[@]}" | median)" "$(printf '%s\n' "${rs[@]}" | median)" \
  "$(printf '%s\n' "${rs[@]}" | sort -g | head -1)" "$(printf '%s\n' "${rs[@]}" | sort -g | tail -1)" "${#rs[@]}"
