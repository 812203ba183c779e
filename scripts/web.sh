#!/usr/bin/env bash
# The game in the browser (WebAssembly, WebGL 2), built with Debian's Emscripten.
#
#   bash scripts/web.sh [serve] [--host ADDR] [--port N]   install, build the page, serve it
#   bash scripts/web.sh build                               install and build only
#   bash scripts/web.sh test                                build, then the page's tests in headless Chromium
#   bash scripts/web.sh measure                             build, then print the page's figures
#
# Installs what it needs when missing (quick when everything is there): Emscripten with its clang
# and binaryen, Chromium, the tools to unpack Debian source packages. The libraries the game links
# (SQLite, Recast/Detour) are compiled from Debian's own source packages, unpacked into
# build/web-src; nothing else is fetched. The page (index.html, .js, .wasm, .data and the font)
# goes to build/web/page and is served on 127.0.0.1:8080 (--host 0.0.0.0 for a phone on the same
# network: see the README).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${FPS_WEB_BUILD:-$here/build/web}"
sources="${FPS_WEB_SOURCES:-$here/build/web-src}"
jobs="${FPS_JOBS:-$(nproc)}"
mode="serve"
host="127.0.0.1"
port="8080"
while (($#)); do
  case "$1" in
    serve | build | test | measure) mode="$1" ;;
    --host) host="${2:?--host needs an address}"; shift ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# --- the toolchain and the browser ---------------------------------------------------------
packages=(emscripten chromium dpkg-dev tcl nodejs fonts-dejavu-core nlohmann-json3-dev cmake ninja-build ccache)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web.sh: installing ${missing[*]}" >&2
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten's JavaScript tools use Debian's node modules (acorn), wherever node itself came from.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- the libraries, from Debian's source packages ------------------------------------------
fetch_sources() {
  mkdir -p "$sources"
  local want=()
  [ -d "$(ls -d "$sources"/sqlite3-*/ 2>/dev/null | head -1)" ] || want+=(sqlite3)
  [ -d "$(ls -d "$sources"/recastnavigation-*/ 2>/dev/null | head -1)" ] || want+=(recastnavigation)
  ((${#want[@]})) || return 0
  # The source lines: the same archives as the binary ones, when none are configured yet.
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local list=/etc/apt/sources.list.d/debian.sources
    [ -f "$list" ] || { echo "web.sh: no deb-src lines and no $list to take them from" >&2; exit 1; }
    sed -e 's/^Types: deb$/Types: deb-src/' "$list" | $SUDO tee /etc/apt/sources.list.d/fpsgame-deb-src.sources >/dev/null
  fi
  $SUDO apt-get update -qq
  echo "web.sh: unpacking the Debian sources of ${want[*]}" >&2
  (cd "$sources" && apt-get source -qq "${want[@]}" 2>&1 | grep -v '^dpkg-source: info' >&2 || true)
  for p in "${want[@]}"; do
    [ -d "$(ls -d "$sources"/"$p"-*/ 2>/dev/null | head -1)" ] || { echo "web.sh: the source of $p did not unpack" >&2; exit 1; }
  done
}
# SQLite's single-file form, made from its source tree by its own build (tclsh).
make_sqlite() {
  local amal="$sources/sqlite-amal"
  [ -f "$amal/sqlite3.c" ] && [ -f "$amal/sqlite3.h" ] && return 0
  local tree
  tree="$(ls -d "$sources"/sqlite3-*/ | head -1)"
  rm -rf "$amal" && mkdir -p "$amal"
  (cd "$amal" && "$tree/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
}
fetch_sources
make_sqlite

# --- the page ------------------------------------------------------------------------------
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
fi
if [ ! -f "$build/build.ninja" ]; then
  # A unity build (FPS_UNITY): the page is built whole far more often than file by file; set
  # FPS_WEB_UNITY=OFF before the first build for a folder that recompiles one file at a time.
  emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFPS_WERROR=ON \
    -DFPS_UNITY="${FPS_WEB_UNITY:-ON}" -DFPS_WEB_SOURCES="$sources" "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --parallel "$jobs"
page="$build/page"
echo "web.sh: the page is in $page" >&2

if [ "$mode" = test ] || [ "$mode" = measure ]; then
  (cd "$here/web/tests" && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent; })
fi
case "$mode" in
  build) ;;
  test) FPS_WEB_PAGE="$page" node --test "$here/web/tests/page.test.js" ;;
  measure) node "$here/web/tests/measure.js" "$page" ;;
  serve)
    exec node "$here/web/serve.js" "$page" "$port" "$host"
    ;;
esac
