#!/usr/bin/env bash
# Fails on any #include under src/ that goes upward or sideways against the layering:
#   app -> driver -> scenes -> game folders -> roles -> kit -> platform; in the platform the
#   engine is the floor and sdk and backend build on it and never on each other; the kit
#   (kit/fpskit, kit/kits) builds on the engine only and its two folders never on each other.
#   Among the game folders progress is the floor, services above it, then store, mission,
#   actors and hud (hud may use store; mission, actors and hud reach each other only through
#   the role interfaces in roles/), frontend on top. Only scenes, driver and app include
#   frontend; only app includes driver. A folder may always include itself.
# Usage: scripts/check_includes.sh [SRC_DIR]   (prints each offending line; exit 1 if any)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

platform="platform/engine platform/sdk platform/backend"
kit="kit/fpskit kit/kits"
game="progress services store mission actors hud frontend"

# Each folder and the folders it may include besides itself.
rules="
platform/engine:
platform/sdk: platform/engine
platform/backend: platform/engine
kit/fpskit: platform/engine
kit/kits: platform/engine
roles: $platform $kit
progress: $platform $kit roles
services: $platform $kit roles progress
store: $platform $kit roles progress services
mission: $platform $kit roles progress services
actors: $platform $kit roles progress services
hud: $platform $kit roles progress services store
frontend: $platform $kit roles progress services store mission actors hud
scenes: $platform $kit roles $game
driver: $platform $kit roles $game scenes
app: $platform $kit roles $game scenes driver
"

cd "$src"
# One pass over every include line: "file:line:#include "target"".
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
  awk -v rules="$rules" '
    function folder(path,   n, p) {
      sub(/^\.\//, "", path)
      n = split(path, p, "/")
      if (n < 2) return ""
      if (p[1] == "platform" || p[1] == "kit") return (n >= 3 ? p[1] "/" p[2] : p[1])
      return p[1]
    }
    BEGIN {
      nr = split(rules, lines, "\n")
      for (i = 1; i <= nr; i++) {
        if (lines[i] == "") continue
        c = index(lines[i], ":")
        name = substr(lines[i], 1, c - 1)
        known[name] = 1
        m = split(substr(lines[i], c + 1), dst, " ")
        for (j = 1; j <= m; j++) ok[name, dst[j]] = 1
      }
    }
    {
      c1 = index($0, ":"); file = substr($0, 1, c1 - 1); rest = substr($0, c1 + 1)
      c2 = index(rest, ":"); line = substr(rest, 1, c2 - 1); text = substr(rest, c2 + 1)
      sub(/^\.\//, "", file)
      from = folder(file)
      if (!(from in known)) {
        if (!(from in reported)) { print file ": folder \"" from "\" is not in the layering (add it to scripts/check_includes.sh)"; reported[from] = 1 }
        bad = 1; next
      }
      match(text, /"[^"]+"/); target = substr(text, RSTART + 1, RLENGTH - 2)
      to = folder(target)
      if (to == "" || to == from || ((from, to) in ok)) next
      print file ":" line ": includes \"" target "\" (" from " may not include " to ")"
      bad = 1
    }
    END { exit bad }
  ' && { echo "check_includes: every include follows the layering"; exit 0; }
echo "check_includes: includes against the layering (see the top of scripts/check_includes.sh)" >&2
exit 1
