#!/usr/bin/env bash
# The screen gallery: every screen state of tests/screens/*.scn drawn in the window at two sizes
# (1280x720, and a 19.5:9 phone's 2340x1080), saved as docs/screens/<state>-<size>.png, and a
# contact sheet of them all, docs/screens/contact-sheet.png. Uses the display it is given, else
# a virtual one (Xvfb) of its own. Builds first, as the README's commands do.
#   bash scripts/gallery.sh [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$here/build/release}"
out="$(realpath -m "${1:-$here/docs/screens}")"
bash "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
mkdir -p "$out"
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :97 -screen 0 2400x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=:97
  sleep 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy FPSGAME_CONFIG_BASE_URL=http://127.0.0.1:9/
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null || true' EXIT
# One window per state and size, a few at a time (JOBS, default 3).
shoot() {  # STATE_SCRIPT SIZE
  local name png
  name="$(basename "$1" .scn)"
  png="$out/$name-$2.png"
  { cat "$1"; echo "screenshot $png"; } > "$tmp/$name-$2.scn"
  # Scripts name their data files from the scenarios' folder, as ctest runs them.
  if (cd "$here/tests/scenarios" && "$dir/fpsgame" --window "$2" --store memory --script "$tmp/$name-$2.scn" >/dev/null 2>&1); then
    echo "gallery: $name at $2" >&2
  else
    echo "gallery: $name at $2 failed" >&2
    return 1
  fi
}
export -f shoot
export here dir out tmp
for scn in "$here"/tests/screens/*.scn; do printf '%s 1280x720\n%s 2340x1080\n' "$scn" "$scn"; done |
  xargs -P "${JOBS:-3}" -L 1 bash -c 'shoot "$0" "$1"'
shots=()
for scn in "$here"/tests/screens/*.scn; do
  name="$(basename "$scn" .scn)"
  shots+=("$out/$name-1280x720.png" "$out/$name-2340x1080.png")
done
python3 "$here/scripts/contact_sheet.py" "$out/contact-sheet.png" "${shots[@]}"
echo "gallery: ${#shots[@]} screens and the contact sheet in $out" >&2
