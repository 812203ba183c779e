#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from BUILD_DIR, unpacked into a temporary
# root (dpkg-deb -x) and its program run from there, headless, for one mission: it must find the
# data beside itself (the unpacked copy is marked, and the mark must show in the transcript) and
# write nothing into its own folders or the working folder; then the root goes. Its declared
# dependencies are checked against what the program links (its NEEDED entries) and loads (the
# libraries it opens by name, the two SDL opens for an OpenGL ES context, the font it draws with):
# each of those must belong to a declared package, and each declared package must hold one of them.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
deb="$(ls "$tmp"/pkg/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "cpack made no .deb"
root="$tmp/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $deb"
for f in usr/bin/fpsgame usr/share/fpsgame/data/app.json usr/share/fpsgame/assets/resources \
         usr/share/applications/fpsgame.desktop usr/share/icons/hicolor/256x256/apps/fpsgame.png; do
  [ -e "$root/$f" ] || fail "not in the package: /$f"
done
grep -q '^Exec=fpsgame$' "$root/usr/share/applications/fpsgame.desktop" || fail "the desktop entry does not start fpsgame"
head -c 8 "$root/usr/share/icons/hicolor/256x256/apps/fpsgame.png" | od -An -c | grep -q 'P   N   G' || fail "the icon is not a PNG"

# The installed copy of the data, marked: its identifier names the launch event.
sed -i 's/"identifier": *"[^"]*"/"identifier": "com.studio.fpsgame.installed"/' "$root/usr/share/fpsgame/data/app.json"
before="$(cd "$root" && find . | sort)"
mkdir -p "$tmp/home" "$tmp/cwd"
out="$(cd "$tmp/cwd" && env -u FPS_DATA_DIR -u FPS_ASSETS_DIR -u FPSGAME_CONFIG_BASE_URL -u DISPLAY -u WAYLAND_DISPLAY \
         HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_STATE_HOME="$tmp/home/state" XDG_CACHE_HOME="$tmp/home/cache" \
         "$root/usr/bin/fpsgame" --headless --autoplay --seed 1 2>"$tmp/err")"
code=$?
[ $code -eq 0 ] || { echo "$out"; cat "$tmp/err"; fail "the installed program's mission exited $code"; }
grep -q '^outcome complete' <<<"$out" || { echo "$out"; fail "no completed mission in the transcript"; }
grep -q 'GameLaunch_com.studio.fpsgame.installed' <<<"$out" || { echo "$out"; fail "the installed program did not read the data beside it"; }
[ -z "$(ls -A "$tmp/cwd")" ] || fail "the run wrote into the working folder: $(ls -A "$tmp/cwd")"
[ "$(cd "$root" && find . | sort)" = "$before" ] || fail "the run wrote into the installed folders"
[ -f "$tmp/home/data/fpsgame/prefs.sqlite" ] || fail "the store is not in the user's data folder"

# Declared dependencies against what the program links and loads, by the packages holding them.
program="$root/usr/bin/fpsgame"
declared="$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)"
sonames="$( { readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
              strings "$program" | grep -oE 'lib[A-Za-z0-9_+-][A-Za-z0-9_.+-]*\.so\.[0-9]+$'
              echo libEGL.so.1; echo libGLESv2.so.2; } | sort -u)"
files=()
for s in $sonames; do
  path="$(ldconfig -p | sed -n "s/^[[:space:]]*$s (.*x86-64.*) => //p" | head -1)"
  [ -n "$path" ] || path="$(ldconfig -p | sed -n "s/^[[:space:]]*$s .* => //p" | head -1)"
  [ -n "$path" ] || fail "$s (linked or loaded by the program) is not installed here"
  files+=("$(readlink -f "$path")")
done
# The font the program loads here: the first of its font paths that exists (a path's string may
# sit glued to the bytes before it in the binary, so it is matched anywhere in a line).
font="$(strings "$program" | grep -oE '/usr/share/fonts/[A-Za-z0-9/_.+-]*\.ttf' |
        while read -r f; do [ -f "$f" ] && { echo "$f"; break; }; done)"
[ -n "$font" ] || fail "none of the program's font paths exists here"
files+=("$font")
used=""
for f in "${files[@]}"; do
  owner="$(dpkg -S "$f" 2>/dev/null | head -1 | cut -d: -f1)"
  [ -n "$owner" ] || owner="$(dpkg -S "${f#/usr}" 2>/dev/null | head -1 | cut -d: -f1)"
  [ -n "$owner" ] || fail "no Debian package holds $f"
  grep -qx "$owner" <<<"$declared" || fail "$f is in $owner, which the package does not declare (Depends: $(tr '\n' ' ' <<<"$declared"))"
  used+="$owner"$'\n'
done
for d in $declared; do
  grep -qx "$d" <<<"$used" || fail "the package declares $d, which holds nothing the program links or loads"
done
echo "package: $(basename "$deb") played one mission from a temporary root; its $(wc -l <<<"$declared") dependencies are what the program links and loads"
