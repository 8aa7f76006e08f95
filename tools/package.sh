#!/usr/bin/env bash
# Builds the Debian package: a Release build of the programs (no tests or
# benchmarks) in build-pkg, then CPack. Prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

tools/install-deps.sh
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DXBAR_BUILD_TESTS=OFF -DXBAR_BUILD_BENCH=OFF -DXBAR_BUILD_FUZZ=OFF >/dev/null
cmake --build build-pkg -- -j"$(nproc)"
(cd build-pkg && cpack -G DEB >/dev/null)
DEB=$(ls -t "$ROOT"/build-pkg/xbar-desk_*.deb | head -n 1)
echo "$DEB"
