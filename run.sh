#!/usr/bin/env bash
# Installs what is missing, builds, starts the bundled matrix simulator and
# runs the console against it. The working folder is build/bin: layouts in
# matrix_skin/matrix_skin, the INI files beside the program.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

tools/install-deps.sh
[ -f build/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target xbar_desk xbar-passwd matrix-sim -- -j"$(nproc)"

cd "$ROOT/build/bin"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display (DISPLAY is not set). Run the console on a desktop, or under a virtual X server:"
  echo "  xvfb-run -a -s '-screen 0 1366x768x24' ./run.sh"
  exit 1
fi

# First run: the administrator account is created here, never built in.
if ! ./xbar-passwd --has admin; then
  echo "First run: choose the administrator's password (account \"admin\", at most 8 characters)."
  ./xbar-passwd admin
fi

SIM_PORT=${XBAR_SIM_PORT:-5000}
# A fresh app_data.ini is pointed at the simulator; link settings saved by the
# operator are left as they are.
if ! grep -qi '^\[Link\]' app_data.ini 2>/dev/null; then
  printf '\n[Link]\nLinkStyle=NET\nCOMPORT=COM1\nCOMRATE=9600\nIP=127.0.0.1\nPORT=%s\n' "$SIM_PORT" >> app_data.ini
fi

./matrix-sim --port "$SIM_PORT" --pty > matrix-sim.out 2>&1 &
SIM_PID=$!
trap 'kill "$SIM_PID" 2>/dev/null || true; wait "$SIM_PID" 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q '^TCP ' matrix-sim.out 2>/dev/null && break; sleep 0.1; done
echo "Matrix simulator: $(tr '\n' ' ' < matrix-sim.out)"
# A stable name for the simulator's serial side, whatever pseudo-terminal it got:
# map a port to it with "COM1=matrix-sim.pty" in [SerialDevices] of app_data.ini.
PTY=$(sed -n 's/^PTY //p' matrix-sim.out)
if [ -n "$PTY" ]; then ln -sfn "$PTY" matrix-sim.pty; fi

./xbar_desk
