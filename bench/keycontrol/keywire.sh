#!/usr/bin/env bash
# A keyboard-only TAKE under a flood, from the key to the wire: the console as
# an ordinary user (the keyboard window alone, 144×144) under Xvfb, its link
# to the simulator through a tap that notes when each of the console's bytes
# arrive; the simulator floods RATE status lines a second. For each TAKE an
# xdotool already running types the input, Tab and the output, then Enter;
# the clock starts as Enter is handed to it and stops when the tap sees
# "in,out,Y". A TAKE not seen within 2 s is counted lost; the console's own
# log of the keys it took (xbar.keys) tells whether its Enter ever arrived.
# Also printed: the console's processor share over the TAKEs (utime + stime of
# the whole process), and for each TAKE not seen what the console's key log
# says of it (Enter taken or not, the TAKE handed on or not).
# Needs xdotool and python3 (neither is a dependency of the program).
#   bench/keycontrol/keywire.sh [takes, default 25] [rate, default 2000]
# XBAR_BENCH_BIN picks the programs' folder (default: this tree's build/bin),
# so that another build runs in turns with this one; XBAR_KEYWIRE_PID names a
# file that gets the console's process id (for a profiler).
set -uo pipefail
TAKES=${1:-25}
RATE=${2:-2000}
BIN=$(cd "${XBAR_BENCH_BIN:-$(dirname "$0")/../../build/bin}" && pwd)
DISPLAY_NO=${XBAR_BENCH_DISPLAY:-:92}
PORT=${XBAR_BENCH_PORT:-5192}
TAP=$((PORT + 1))
. "$(dirname "$0")/../lib/desktop.sh"
bench_needs xdotool python3
bench_screen
bench_simulator "$PORT" 144 --flood "$RATE"
# The tap: the console's bytes, each chunk with the time it arrived (ns), then on to the matrix.
python3 - "$TAP" "$PORT" "$WORK/wire.log" <<'PY' &
import socket, sys, threading, time
tap, port, log = int(sys.argv[1]), int(sys.argv[2]), open(sys.argv[3], "w", buffering=1)
server = socket.create_server(("127.0.0.1", tap))
def pump(src, dst, note):
    while True:
        data = src.recv(65536)
        if not data:
            break
        if note:
            log.write("%d %s\n" % (time.time_ns(), data.decode("latin-1").replace("\n", "\\n")))
        dst.sendall(data)
while True:
    console, _ = server.accept()
    matrix = socket.create_connection(("127.0.0.1", port))
    threading.Thread(target=pump, args=(console, matrix, True), daemon=True).start()
    threading.Thread(target=pump, args=(matrix, console, False), daemon=True).start()
PY
PIDS+=($!)
bench_folder "$TAP" admin oper1
ALL=$(printf '1%.0s' $(seq 144))
printf '[Per]\noper1=%s\n' "$ALL" >permit_set_in.ini
cp permit_set_in.ini permit_set_out.ini
sleep 0.5

QT_LOGGING_RULES="xbar.keys.debug=true" "$BIN/xbar_desk" >/dev/null 2>"$WORK/keys.log" &
CONSOLE=$!
PIDS+=($CONSOLE)
[ -n "${XBAR_KEYWIRE_PID:-}" ] && echo "$CONSOLE" >"$XBAR_KEYWIRE_PID"
sleep 1.5
bench_sign_in oper1
sleep 4
xdotool mousemove 683 400   # over the keyboard window: the keys go to it
[ -n "${XBAR_KEYWIRE_SHOT:-}" ] && import -window root "$XBAR_KEYWIRE_SHOT"

mkfifo "$WORK/keys"
xdotool - <"$WORK/keys" >/dev/null 2>&1 &
PIDS+=($!)
exec 3>"$WORK/keys"
waits=() lost=0
ticks0=$(bench_ticks "$CONSOLE") wall0=${EPOCHREALTIME/[.,]/}
for i in $(seq "$TAKES"); do
  in=$(( (i * 5) % 144 + 1 )); out=$(( (i * 7 + 3) % 144 + 1 ))
  typed=${EPOCHREALTIME/[.,]/}
  echo "type --delay 20 $in" >&3; echo "key Tab" >&3; echo "type --delay 20 $out" >&3
  sleep 0.4
  lines=$(wc -l <"$WORK/wire.log")
  t0=${EPOCHREALTIME/[.,]/}
  echo "key Return" >&3
  seen=""
  for _ in $(seq 200); do
    seen=$(tail -n +"$((lines + 1))" "$WORK/wire.log" | grep -m1 " $in,$out,Y" | cut -d' ' -f1)
    [ -n "$seen" ] && break
    sleep 0.01
  done
  if [ -z "$seen" ]; then
    lost=$((lost + 1))
    # What the console's own log says of this TAKE's keys (from its first
    # digit on, ms since the epoch: "key N" for each key taken, "TAKE ..." for
    # what it handed on), and what reached the wire meanwhile.
    log=$(awk -v t="$((typed / 1000))" '{s = ($1 ~ /:$/) ? $2 : $1} s >= t {sub(/^[^ ]*: /, ""); print}' \
      "$WORK/keys.log" | head -n 12 | tr '\n' ';')
    wire=$(tail -n +"$((lines + 1))" "$WORK/wire.log" | head -n 3 | cut -d' ' -f2- | tr '\n' ';')
    echo "keywire: TAKE $in -> $out not on the wire (Enter at $((t0 / 1000))); key log: ${log:-nothing}; wire: ${wire:-nothing}" >&2
    continue
  fi
  waits+=("$(awk -v ns="$seen" -v us="$t0" 'BEGIN {printf "%.2f", (ns / 1000 - us) / 1000}')")
  sleep 0.2
done
ticks1=$(bench_ticks "$CONSOLE") wall1=${EPOCHREALTIME/[.,]/}
pct() { sort -g | awk -v p="$1" '{a[NR]=$1} END {i=int(p*NR); if (i<1) i=1; if (i>NR) i=NR; print a[i]}'; }
printf 'keyboard TAKE, Enter -> bytes on the wire, flood %s lines/s: median %s ms, p99 %s ms, max %s ms; %d of %d lost\n' \
  "$RATE" "$(printf '%s\n' "${waits[@]}" | pct 0.5)" "$(printf '%s\n' "${waits[@]}" | pct 0.99)" \
  "$(printf '%s\n' "${waits[@]}" | pct 1.0)" "$lost" "$TAKES"
echo "console processor share over the TAKEs: $(bench_share "$((ticks1 - ticks0))" "$((wall1 - wall0))") % of one core"
echo "the console took $(grep -c 'key 16777220' "$WORK/keys.log") Enter keys and handed on $(grep -c 'TAKE' "$WORK/keys.log") TAKEs ($(grep -c 'TAKE.*sent' "$WORK/keys.log") sent)"
