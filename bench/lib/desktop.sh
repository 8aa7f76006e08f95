# The desktop the whole-program benches run the console on, sourced by them:
# an Xvfb screen of 1366x768 (the clicks assume it, windows open centred), the
# matrix simulator, and a scratch working folder with the build's skin, a link
# to the simulator and accounts of a fresh random password. Everything started
# here is ended, and the folder removed, when the script exits.
# Before sourcing: BIN (the programs' folder), DISPLAY_NO.

WORK=$(mktemp -d)
PIDS=()
bench_cleanup() {
  exec 3>&- 2>/dev/null
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap bench_cleanup EXIT

# bench_needs TOOL...: stops the script, naming what is missing.
bench_needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0"): needs $tool" >&2; exit 1; }
  done
}

# The screen, once it answers.
bench_screen() {
  Xvfb "$DISPLAY_NO" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  PIDS+=($!)
  export DISPLAY=$DISPLAY_NO
  unset QT_QPA_PLATFORM
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}

# bench_simulator PORT SIZE [OPTION...]
bench_simulator() {
  local port=$1 size=$2
  shift 2
  "$BIN/matrix-sim" --port "$port" --size "$size" "$@" >/dev/null 2>&1 &
  PIDS+=($!)
}

# bench_folder PORT NAME...: into the working folder, linked to PORT, with an
# account for each NAME; the password is in PASS.
bench_folder() {
  local port=$1 name
  shift
  cd "$WORK" || exit 1
  ln -s "$BIN/matrix_skin" matrix_skin
  printf '[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=%s\n' "$port" >app_data.ini
  PASS=$(head -c 4 /dev/urandom | od -An -tx1 | tr -d ' \n')
  for name in "$@"; do echo "$PASS" | "$BIN/xbar-passwd" "$name" >/dev/null; done
}

# bench_sign_in NAME: the login window's fields as an operator fills them, the
# largest matrix size, then Enter.
bench_sign_in() {
  xdotool mousemove 735 342 click 1 sleep 0.3 key End Return sleep 0.2
  xdotool mousemove 735 392 click 1 key ctrl+a BackSpace type --delay 10 "$1"
  xdotool mousemove 735 442 click 1 type --delay 10 "$PASS"
  xdotool key Return
}

# The processor ticks (user + system) process PID has used so far, and the
# share of one core that TICKS used over WALL_US microseconds, in per cent.
bench_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
bench_share() {
  awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v us="$2" 'BEGIN {printf "%.1f", 100 * t / hz / (us / 1e6)}'
}
