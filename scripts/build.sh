#!/usr/bin/env bash
# build.sh BUILD_DIR [cmake options...]: configure (once) and build with Ninja.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
