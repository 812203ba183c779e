#!/usr/bin/env bash
# The README's main-job command: set up, build, and run the game headless.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$here/build/release}"
bash "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
# A new player's first mission (or, with --campaign N, N of them), played by the bot through the
# menus; progress is kept in the default store unless --store says otherwise.
case " $* " in *" --campaign "* | *" --campaign="*) exec "$dir/fpsgame" --headless "$@" ;; esac
exec "$dir/fpsgame" --headless --autoplay "$@"
