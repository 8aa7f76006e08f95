#!/usr/bin/env bash
# What a user waits for, each figure from a fresh process, in turns with its
# floor (A B A B ...), under Xvfb with the matrix simulator as the peer:
#   - an ordinary user's sign-in: click -> the keyboard window's first frame,
#     against the same password check and a bare window of that size;
#   - the administrator's sign-in: click -> the main window's first frame,
#     against the same;
#   - the main window built cold as a process's first window, against a bare
#     first window of that size;
#   - the login's start-up, a whole process to its first frame, against a bare
#     window's program, under Xvfb and offscreen;
#   - what Qt needs at least to draw the texts those first frames show: the
#     same texts, fonts and places as plain labels in a plain window (no sheet,
#     no layout), against the bare window, and the real windows (the main
#     window cold, the login's whole process) against them;
# then the resident memory of the main window with all ten tabs shown.
# Prints each side's median, and the median, minimum and maximum of the ratios
# taken pair by pair (the machine's speed drifts; a pair shares its moment);
# where both sides print their processor time, the same of its ratios.
# A run that fails or prints no figure is named and its pair left out; the
# figures go on. A floor written with @SIZE@ takes the size of the window its
# pair's run measured, so that both sides of a pair draw the same size.
#   bench/startup/turns.sh [TYPE] [runs]        e.g. bench/startup/turns.sh '144*144' 11
# XBAR_BENCH_EXE picks another build of startup_bench (to compare two builds).
set -euo pipefail
TYPE=${1:-144*144}
RUNS=${2:-11}
BIN=$(cd "$(dirname "$0")/../../build/bin" && pwd)
EXE=${XBAR_BENCH_EXE:-$BIN/../bench/startup_bench}
DISPLAY_NO=${XBAR_BENCH_DISPLAY:-:96}
PORT=${XBAR_BENCH_PORT:-5196}
WORK=$(mktemp -d)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb "$DISPLAY_NO" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
export DISPLAY=$DISPLAY_NO
unset QT_QPA_PLATFORM
"$BIN/matrix-sim" --port "$PORT" --size "${TYPE%%\**}" >/dev/null 2>&1 &
PIDS+=($!)
cd "$WORK"
ln -s "$BIN/matrix_skin" matrix_skin
printf '[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=%s\n' "$PORT" >app_data.ini
XBAR_BENCH_PASSWORD=$(head -c 4 /dev/urandom | od -An -tx1 | tr -d ' \n')
export XBAR_BENCH_PASSWORD
for name in admin oper1; do echo "$XBAR_BENCH_PASSWORD" | "$BIN/xbar-passwd" "$name" >/dev/null; done
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY_NO#:}" ] && break; sleep 0.1; done

ms() { sed -n 's/.* first frame \([0-9.]*\) ms.*/\1/p'; }
# The processor time of the same span, where the run prints it ("(cpu N)").
cpu() { sed -n 's/.* first frame [0-9.]* ms (cpu \([0-9.]*\)).*/\1/p'; }
# The window size a run printed; nothing (not a failure) for a run that prints
# none, such as a whole process's.
size() { { grep -o ' [0-9]*x[0-9]*' || true; } | head -n 1 | tr -d ' '; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# One run of a command: its whole output, or a line on standard error naming
# the command when it fails (the figures go on without it).
run() {
  local out
  if ! out=$(eval "$1" 2>/dev/null); then
    echo "turns: failed: $1" >&2
    return 1
  fi
  printf '%s\n' "$out"
}

# turns LABEL "A command" "B command": RUNS pairs after one warm-up pair. "@SIZE@"
# in B becomes the window size A's run of the same pair printed.
turns() {
  local label=$1 a=$2 b=$3 as=() bs=() rs=() cs=() left=0
  run "$a" >/dev/null || true
  for _ in $(seq "$RUNS"); do
    local outa outb x y xc yc s bcmd
    outa=$(run "$a") || { left=$((left + 1)); continue; }
    x=$(printf '%s\n' "$outa" | ms)
    s=$(printf '%s\n' "$outa" | size)
    bcmd=${b//@SIZE@/$s}
    outb=$(run "$bcmd") || true
    y=$(printf '%s\n' "$outb" | ms)
    if [ -z "$x" ] || [ -z "$y" ]; then
      echo "turns: no figure from: $a / $bcmd" >&2
      left=$((left + 1))
      continue
    fi
    as+=("$x"); bs+=("$y"); rs+=("$(awk -v x="$x" -v y="$y" 'BEGIN {printf "%.3f", x / y}')")
    xc=$(printf '%s\n' "$outa" | cpu)
    yc=$(printf '%s\n' "$outb" | cpu)
    if [ -n "$xc" ] && [ -n "$yc" ]; then cs+=("$(awk -v x="$xc" -v y="$yc" 'BEGIN {printf "%.3f", x / y}')"); fi
  done
  if [ ${#rs[@]} -eq 0 ]; then
    printf '%-48s no pair measured (%s left out)\n' "$label" "$left"
    return 0
  fi
  local cpuratio=""
  if [ ${#cs[@]} -gt 0 ]; then
    cpuratio=$(printf '; processor time ratio median %s (%s-%s)' "$(printf '%s\n' "${cs[@]}" | median)" \
      "$(printf '%s\n' "${cs[@]}" | sort -g | head -1)" "$(printf '%s\n' "${cs[@]}" | sort -g | tail -1)")
  fi
  printf '%-48s %8.1f ms  floor %8.1f ms  ratio median %s (%s-%s), %s pairs%s%s\n' "$label" \
    "$(printf '%s\n' "${as[@]}" | median)" "$(printf '%s\n' "${bs[@]}" | median)" \
    "$(printf '%s\n' "${rs[@]}" | median)" "$(printf '%s\n' "${rs[@]}" | sort -g | head -1)" \
    "$(printf '%s\n' "${rs[@]}" | sort -g | tail -1)" "${#rs[@]}" \
    "$([ "$left" -gt 0 ] && echo ", $left left out")" "$cpuratio"
}

# A whole process, from the moment it is started to its first frame on screen
# (the program prints the wall clock then; its winding down after it is not
# what a user waits for), printed as "... first frame N ms" like the others.
whole() {
  local t0 at
  # Read in the shell itself (no process started for it) just before the run.
  t0=${EPOCHREALTIME/[.,]/}
  eval "$1" >"$WORK/whole.out" 2>/dev/null
  at=$(sed -n 's/.*first frame at clock \([0-9]*\).*/\1/p' "$WORK/whole.out")
  awk -v us=$t0 -v ns="$at" 'BEGIN {printf "process first frame %.2f ms\n", (ns / 1000 - us) / 1000}'
}

USER_SIZE=$(run "'$EXE' click '$TYPE' oper1" | size) || true
ADMIN_SIZE=$(run "'$EXE' click '$TYPE' admin" | size) || true
turns "user: click -> keyboard window ($USER_SIZE)" "'$EXE' click '$TYPE' oper1" "'$EXE' floor @SIZE@ oper1"
turns "admin: click -> main window ($ADMIN_SIZE)" "'$EXE' click '$TYPE' admin" "'$EXE' floor @SIZE@ admin"
turns "main window cold, first window ($ADMIN_SIZE)" "'$EXE' cold '$TYPE'" "'$EXE' bare @SIZE@"
# The texts each first frame shows, taken from a run of its own.
"$EXE" texts-of "$TYPE" "$WORK/main.texts" >/dev/null
"$EXE" texts-of login "$WORK/login.texts" >/dev/null
turns "main window's texts alone ($ADMIN_SIZE)" "'$EXE' texts '$WORK/main.texts'" "'$EXE' bare @SIZE@"
turns "main window cold, against its texts alone" "'$EXE' cold '$TYPE'" "'$EXE' texts '$WORK/main.texts'"
turns "login start-up, whole process (Xvfb)" "whole \"'$EXE' login\"" "whole \"'$BIN/../bench/startup_bare'\""
turns "login start-up, whole process (offscreen)" "whole \"QT_QPA_PLATFORM=offscreen '$EXE' login\"" \
  "whole \"QT_QPA_PLATFORM=offscreen '$BIN/../bench/startup_bare'\""
turns "login start-up against its texts alone (Xvfb)" "whole \"'$EXE' login\"" \
  "whole \"'$EXE' texts '$WORK/login.texts'\""
turns "login start-up against its texts alone (offscreen)" "whole \"QT_QPA_PLATFORM=offscreen '$EXE' login\"" \
  "whole \"QT_QPA_PLATFORM=offscreen '$EXE' texts '$WORK/login.texts'\""
turns "login's texts alone, whole process (offscreen)" \
  "whole \"QT_QPA_PLATFORM=offscreen '$EXE' texts '$WORK/login.texts'\"" \
  "whole \"QT_QPA_PLATFORM=offscreen '$BIN/../bench/startup_bare'\""
"$EXE" cold "$TYPE" tabs | sed -n 's/.*every tab shown: \(.*\)/main window, all ten tabs shown: \1/p'
"$EXE" bare "$ADMIN_SIZE" | sed -n 's/.*, \(resident .*\)/bare window of that size: \1/p'
