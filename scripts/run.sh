#!/usr/bin/env bash
# The README's main-job command: set up, build, and run the game: in its window when a display
# is available, else the headless main job (the bot plays a mission).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$here/build/release}"
# Only the game: the tests and benchmarks are the test command's (same folder, same flags).
bash "$here/scripts/build.sh" "$dir" --target fpsgame
# A new player's first mission (or, with --campaign N, missions until N levels are cleared), played by the bot through the
# menus; progress is kept in the default store unless --store says otherwise.
case " $* " in *" --campaign "* | *" --campaign="*) exec "$dir/fpsgame" --headless "$@" ;; esac
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The window at the splash; progress is kept in the default store.
  exec "$dir/fpsgame" "$@"
fi
echo "run: no display available, running the headless main job (the bot plays a new player's first mission)" >&2
exec "$dir/fpsgame" --headless --autoplay "$@"
