#!/usr/bin/env bash
# Checks the Debian package as a new user meets it, without installing it:
# its files and dependencies, the desktop entry, then the programs extracted
# into a scratch root (dpkg -x) run with an empty home: the password set with
# the extracted xbar-passwd, the console started offscreen against the
# extracted simulator in Chinese and in English, ended by SIGTERM.
#
#   tools/package-check.sh [PATH.deb]   (default: build it with tools/package.sh)
#
# Works as root and as an ordinary user; leaves nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."

DEB=${1:-}
if [ -z "$DEB" ]; then DEB=$(tools/package.sh | tail -n 1); fi
[ -f "$DEB" ] || { echo "package-check: no package at '$DEB'" >&2; exit 1; }

SCRATCH=$(mktemp -d)
SIM_PID=""
DESK_PID=""
cleanup() {
  for p in $DESK_PID $SIM_PID; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
fail() { echo "package-check: FAILED: $*" >&2; exit 1; }
ok() { echo "package-check: $*"; }
# Waits up to 60 s (a loaded machine) for a command to succeed.
wait_for() {
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  return 1
}

echo "package-check: $DEB"

# --- contents
# (A link is listed as "path -> target": the path is the field before the arrow.)
CONTENTS=$(dpkg-deb -c "$DEB" | awk '{ if ($(NF-1) == "->") print $(NF-2); else print $NF }' | sed 's:/$::')
for f in usr/bin/xbar_desk usr/bin/xbar-passwd usr/bin/matrix-sim \
         usr/share/applications/xbar-desk.desktop \
         usr/share/icons/hicolor/scalable/apps/xbar-desk.svg \
         usr/share/man/man1/xbar_desk.1.gz usr/share/man/man1/xbar-passwd.1.gz usr/share/man/man1/matrix-sim.1.gz \
         usr/share/doc/xbar-desk/copyright usr/share/doc/xbar-desk/changelog.gz \
         usr/share/xbar-desk/fonts/xbar-desk-ui.otf; do
  grep -qx "\./$f" <<<"$CONTENTS" || fail "missing $f"
done
if grep -E '\.ini$|_tests?$|_bench$|/include/' <<<"$CONTENTS"; then fail "settings, tests or headers in the package"; fi
# The layouts are shipped once: the three skin folders share them through links.
LAYOUTS=$(grep -c '/main_ui_144\.xml$' <<<"$CONTENTS" || true)
[ "$LAYOUTS" = 1 ] || fail "main_ui_144.xml is in the package $LAYOUTS times, not once"
ok "files present, layouts once, no settings file, test or benchmark"

# --- lintian: no error and no warning
if command -v lintian >/dev/null; then
  LINTIAN=$(lintian --tag-display-limit 0 "$DEB" 2>/dev/null || true)
  [ -z "$LINTIAN" ] || echo "$LINTIAN"
  if grep -E '^[EW]: ' <<<"$LINTIAN" >/dev/null; then fail "lintian reports errors or warnings"; fi
  ok "lintian: no error or warning"
else
  echo "package-check: lintian is not installed; its check is skipped (tools/install-deps.sh installs it)"
fi

# --- control fields
[ "$(dpkg-deb -f "$DEB" Package)" = xbar-desk ] || fail "package name"
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for d in libqt6widgets6 libqt6core6 libqt6gui6 libqt6uitools6 libqt6network6 libsodium fonts-noto-cjk qt6-qpa-plugins; do
  grep -q "$d" <<<"$DEPENDS" || fail "Depends lacks $d: $DEPENDS"
done
ok "Depends: $DEPENDS"

# --- extracted tree
ROOT="$SCRATCH/root"
dpkg -x "$DEB" "$ROOT"
desktop-file-validate "$ROOT/usr/share/applications/xbar-desk.desktop" || fail "desktop entry"
ok "desktop entry valid"
for page in xbar_desk xbar-passwd matrix-sim; do
  gzip -t "$ROOT/usr/share/man/man1/$page.1.gz" || fail "man page $page"
done

for skin in "" matrix_skin/matrix_skin/ skin/FlashRes/; do
  for f in login.xml login.qss style.qss main_ui/main_ui_8.xml main_ui/main_ui_144.xml \
           main_ui/main_ui_permit_16.xml main_ui/keyboard_control_16.xml; do
    [ -f "$ROOT/usr/share/xbar-desk/$skin$f" ] || fail "missing usr/share/xbar-desk/$skin$f"
  done
done
ok "every skin folder finds its layouts"

BIN="$ROOT/usr/bin"
for prog in xbar_desk xbar-passwd matrix-sim; do
  HELP=$("$BIN/$prog" --help) || fail "$prog --help"
  # Every option the program takes is described in its help.
  for opt in $(grep -oE '\[--[a-z-]+' <<<"$HELP" | tr -d '[' | sort -u); do
    grep -qE "^ +$opt\b" <<<"$HELP" || fail "$prog --help does not describe $opt"
  done
  rc=0; "$BIN/$prog" --no-such-option >/dev/null 2>&1 || rc=$?
  [ "$rc" = 2 ] || fail "$prog: an unknown option exits $rc, not 2"
done
ok "--help and unknown options"

# A new user: an empty home, no configuration yet.
export HOME="$SCRATCH/home" XDG_CONFIG_HOME="$SCRATCH/home/.config"
export XDG_RUNTIME_DIR="$SCRATCH/run"
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
WORK="$XDG_CONFIG_HOME/xbar-desk"
cd "$SCRATCH"  # the current folder must not matter once installed

"$BIN/xbar-passwd" --has admin && fail "an administrator before any was set"
echo 'Pk9#ab' | "$BIN/xbar-passwd" admin || fail "xbar-passwd admin"
[ -f "$WORK/app_data.ini" ] || fail "xbar-passwd did not write $WORK/app_data.ini"
[ "$(stat -c %a "$WORK")" = 700 ] || fail "$WORK is not private"
grep -q 'Pk9#ab' "$WORK/app_data.ini" && fail "the password is stored in clear"
"$BIN/xbar-passwd" --has admin || fail "xbar-passwd --has admin"
ok "administrator set in $WORK"

"$BIN/matrix-sim" --port 0 >"$SCRATCH/sim.out" 2>&1 &
SIM_PID=$!
wait_for grep -q '^TCP ' "$SCRATCH/sim.out" || fail "matrix-sim did not start"
PORT=$(sed -n 's/^TCP 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$SCRATCH/sim.out")
printf '\n[Link]\nLinkStyle=NET\nCOMPORT=COM1\nCOMRATE=9600\nIP=127.0.0.1\nPORT=%s\n' "$PORT" >>"$WORK/app_data.ini"

# Sets Language in [Setting] of app_data.ini, whatever else the file holds.
set_language() {
  awk -v lang="$1" '
    /^\[/ { inside = ($0 == "[Setting]") }
    inside && /^Language=/ { next }
    { print }
    $0 == "[Setting]" && !done { print "Language=" lang; done = 1 }
    END { if (!done) { print "[Setting]"; print "Language=" lang } }' \
    "$WORK/app_data.ini" >"$WORK/app_data.ini.new"
  mv "$WORK/app_data.ini.new" "$WORK/app_data.ini"
}

for lang in zh en; do
  set_language "$lang"
  rm -f "$WORK/activity.log"
  QT_QPA_PLATFORM=offscreen "$BIN/xbar_desk" >"$SCRATCH/desk.out" 2>"$SCRATCH/desk.err" &
  DESK_PID=$!
  wait_for grep -q 'program started' "$WORK/activity.log" 2>/dev/null ||
    { cat "$SCRATCH/desk.err" >&2; fail "console ($lang) did not start"; }
  # The login's texts are drawn with the program's own face from the data
  # folder, not with the system's whole CJK face.
  wait_for grep -q '/usr/share/xbar-desk/fonts/xbar-desk-ui\.otf' "/proc/$DESK_PID/maps" ||
    fail "console ($lang) does not draw with its own face"
  if grep -q 'NotoSansCJK' "/proc/$DESK_PID/maps"; then fail "console ($lang) opened the system's CJK face"; fi
  # The login window is built before the event loop turns, so a signal handled
  # there comes after any layout fault would have been reported.
  kill -TERM "$DESK_PID"
  rc=0; wait "$DESK_PID" || rc=$?
  DESK_PID=""
  [ "$rc" = 0 ] || { cat "$SCRATCH/desk.err" >&2; fail "console ($lang) exited $rc on SIGTERM"; }
  grep -q 'program ended' "$WORK/activity.log" || fail "console ($lang): no 'program ended' in the log"
  if grep -iE 'layout|skin|cannot|lacks|missing' "$SCRATCH/desk.err"; then fail "console ($lang) reported the above"; fi
  [ ! -e "$WORK/login.xml" ] && [ ! -e "$WORK/matrix_skin" ] || fail "layouts copied into the working folder"
  ok "console ($lang) came up with the installed layouts and ended cleanly"
done

echo "package-check: all passed"
