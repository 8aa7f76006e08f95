#!/usr/bin/env bash
# Builds the Debian package: a Release build of the programs (no tests or
# benchmarks) in build-pkg, then CPack. Prints the path of the .deb.
#   tools/package.sh          the Release build in build-pkg
#   tools/package.sh BUILD    a build folder already configured (the test
#                             command's "build"): its programs brought up to
#                             date and packaged, stripped, without a second
#                             build of everything
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
DIR=${1:-}

tools/install-deps.sh
if [ -z "$DIR" ]; then
  DIR=build-pkg
  cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DXBAR_BUILD_TESTS=OFF -DXBAR_BUILD_BENCH=OFF -DXBAR_BUILD_FUZZ=OFF >/dev/null
  cmake --build "$DIR" -- -j"$(nproc)"
else
  [ -f "$DIR/CMakeCache.txt" ] || { echo "package: $DIR is not a configured build folder" >&2; exit 2; }
  cmake --build "$DIR" --target xbar_desk xbar-passwd matrix-sim xbar_skin xbar_man -- -j"$(nproc)"
fi
rm -f "$ROOT/$DIR"/xbar-desk_*.deb
(cd "$DIR" && cpack -G DEB >/dev/null)
DEB=$(ls -t "$ROOT/$DIR"/xbar-desk_*.deb | head -n 1)
echo "$DEB"
