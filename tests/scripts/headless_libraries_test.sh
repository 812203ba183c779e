#!/usr/bin/env bash
# A headless run loads no window library (SDL2, its mixer and fonts, GL, X11, Wayland, sound
# servers), and the network stack only once the configuration fetch goes out: one frame and quit
# never loads libcurl; a few frames do. Read from the dynamic loader's own trace of the libraries
# it initialises.
set -uo pipefail
game="$1"
# https: a plain-http address is first checked by the network stack's own URL parser.
export FPSGAME_CONFIG_BASE_URL="https://127.0.0.1:9/"
failed=0
loaded() {  # loaded FRAMES: the shared objects the loader initialised in that run, one per line
  LD_DEBUG=libs "$game" --headless --store memory --frames "$1" 2>&1 >/dev/null |
    sed -n 's/.*calling init: //p' | xargs -r -n1 basename
}
one="$(loaded 1)"
window="$(grep -E '^lib(SDL2|GL|EGL|gbm|X|xcb|wayland|pulse|asound|jack|fluidsynth|drm)' <<<"$one")"
if [ -n "$window" ]; then echo "FAIL: a headless run loaded window libraries: $(tr '\n' ' ' <<<"$window")"; failed=1; fi
if grep -q '^libcurl' <<<"$one"; then echo "FAIL: one frame loaded the network stack"; failed=1; fi
if ! grep -q '^libsqlite3' <<<"$one"; then echo "FAIL: the loader trace was not read (no libsqlite3 in it)"; failed=1; fi
if ! grep -q '^libcurl' <<<"$(loaded 5)"; then echo "FAIL: five frames did not fetch the configuration (no libcurl)"; failed=1; fi
[ $failed -eq 0 ] && echo "headless libraries: $(wc -l <<<"$one") initialised, none of the window's"
exit $failed
