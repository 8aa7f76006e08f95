#!/usr/bin/env bash
# Installs the Debian 12 packages the console needs to build, run and test.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools libqt6opengl6-dev libxkbcommon-dev qt6-qpa-plugins libgl-dev
  libboost-dev libboost-system-dev
  libsimpleini-dev libsodium-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk python3-fonttools xvfb xauth socat
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils lintian
  ccache
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
