#!/bin/sh
# Brings i18n/xbar_en.ts (the texts the code shows) and i18n/install_en.ts
# (the first start) up to date with the sources: new texts are added
# unfinished, gone ones dropped, finished translations kept. The skin layer's
# and the login window's texts go with the layouts (tools/update-layout-ts.sh).
# Translate the new ones in Qt Linguist (or by hand), then build.
#   tools/update-text-ts.sh
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$top"
files=$(grep -rl --include='*.h' --include='*.cpp' 'QT_TRANSLATE_NOOP' src |
    grep -v -e '^src/ui/' -e '^src/frame/' -e '^src/xbar_desk/cframewindowwnd' \
        -e '^src/xbar_desk/loginmessages.h' -e '^src/xbar_desk/installmessages.h' -e '^src/core/uitext.h' |
    sort)
# shellcheck disable=SC2086 # one argument per file
"$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en_GB \
    $files -ts i18n/xbar_en.ts
"$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en_GB \
    src/xbar_desk/installmessages.h -ts i18n/install_en.ts
