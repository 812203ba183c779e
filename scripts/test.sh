#!/usr/bin/env bash
# The README's test command: check the includes against the layering, set up, build everything
# (in the run command's folder with its flags, warnings as errors: what it built is not rebuilt),
# run every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$here/build/release}"
bash "$here/scripts/check_includes.sh"
bash "$here/scripts/build.sh" "$dir"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300
