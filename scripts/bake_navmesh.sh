#!/bin/bash
# Builds the navigation mesh of every mission scene and keeps them in data/navmesh/, which ships
# with the game: a first launch loads them instead of building (a mesh is found by a hash of its
# geometry and build settings, and checked whole before use; one that no longer matches its
# scene is simply not found, and that scene's mesh is built at run time as before). Run it after
# changing an arena or the build settings; the test ShippedNavMesh.* says when it is due.
#   bash scripts/bake_navmesh.sh [BUILD_DIR]     (default build/release; builds fpsgame there)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target fpsgame >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The scenes read a copy of the data without the meshes baked before, so each one is built.
cp -r data "$work/data"
rm -rf "$work/data/navmesh"
for scene in Chapter_1 Chapter_2 Chapter_3 Chapter_4 Chapter_5 Chapter_6 GamePlay; do
  FPS_DATA_DIR="$work/data" XDG_CACHE_HOME="$work/cache" FPSGAME_CONFIG_BASE_URL=http://127.0.0.1:9/ \
    "$build/fpsgame" --headless --store memory --scene "$scene" --frames 2 >/dev/null 2>&1
done
rm -rf data/navmesh
mkdir -p data/navmesh
cp "$work"/cache/fpsgame/navmesh/*.nav data/navmesh/
ls data/navmesh
