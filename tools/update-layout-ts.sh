#!/bin/sh
# Brings i18n/layouts_en.ts up to date with the texts of every layout and of
# the window code (login, skin windows, frame): new texts are added
# unfinished, gone ones dropped, finished translations kept. Translate the new
# ones in Qt Linguist (or by hand), then build: the .qm is made from the .ts.
#   tools/update-layout-ts.sh [build folder]   (default: build; skingen must be built)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/skin/skingen" "$tmp/skin"
# lupdate knows Designer forms by their suffix only.
mkdir "$tmp/forms"
(cd "$tmp/skin" && find . -name '*.xml') | while read -r f; do
    cp "$tmp/skin/$f" "$tmp/forms/$(echo "${f#./}" | tr / _ | sed 's/\.xml$/.ui/')"
done
cd "$top"
"$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en_GB \
    "$tmp/forms" src/ui src/frame src/xbar_desk/cframewindowwnd.h src/xbar_desk/cframewindowwnd.cpp \
    src/xbar_desk/loginmessages.h -ts i18n/layouts_en.ts
