#!/usr/bin/env bash
# The include check on small source trees: the allowed directions pass; each kind of include
# against the layering, and a folder outside it, fails and is named.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_includes.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0

# tree NAME "file:include" ...: a source tree whose each file holds the one include given.
tree() {
  local root="$tmp/$1"; shift
  mkdir -p "$root"
  for entry in "$@"; do
    local file="${entry%%:*}" inc="${entry#*:}"
    mkdir -p "$root/$(dirname "$file")"
    printf '#pragma once\n#include <string>\n#include "%s"\n' "$inc" >"$root/$file"
  done
  echo "$root"
}

expect() {  # expect NAME pass|fail [TEXT-IN-OUTPUT] -- tree specs...
  local name="$1" want="$2" text="$3"; shift 4
  local root out rc
  root="$(tree "$name" "$@")"
  out="$(bash "$check" "$root" 2>&1)"; rc=$?
  if { [ "$want" = pass ] && [ $rc -eq 0 ]; } || { [ "$want" = fail ] && [ $rc -ne 0 ] && grep -qF -- "$text" <<<"$out"; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED $name (rc $rc):"; echo "$out"
  fi
}

expect allowed pass "" -- \
  "platform/engine/A.h:platform/engine/B.h" "kit/fpskit/A.h:platform/engine/A.h" \
  "progress/A.h:kit/fpskit/A.h" "roles/A.h:kit/fpskit/A.h" "progress/B.h:roles/A.h" "services/A.cpp:progress/A.h" "store/A.cpp:services/A.h" \
  "mission/A.cpp:services/A.h" "actors/A.cpp:progress/A.h" "hud/A.cpp:store/A.h" \
  "frontend/A.cpp:mission/A.h" "frontend/B.cpp:hud/A.h" "scenes/A.cpp:frontend/A.h" "driver/A.cpp:scenes/A.h" "app/A.cpp:driver/A.h" \
  "mission/B.cpp:Local.h"
expect progress_up fail 'progress/P.cpp:3: includes "services/S.h" (progress may not include services)' -- \
  "progress/P.cpp:services/S.h"
expect mission_sideways fail '(mission may not include actors)' -- "mission/M.cpp:actors/A.h"
expect hud_to_mission fail '(hud may not include mission)' -- "hud/H.cpp:mission/M.h"
expect store_to_hud fail '(store may not include hud)' -- "store/S.cpp:hud/H.h"
expect frontend_from_hud fail '(hud may not include frontend)' -- "hud/H.cpp:frontend/F.h"
expect kit_to_game fail '(kit/fpskit may not include progress)' -- "kit/fpskit/W.h:progress/P.h"
expect kit_to_roles fail '(kit/fpskit may not include roles)' -- "kit/fpskit/W.h:roles/R.h"
expect roles_to_game fail '(roles may not include progress)' -- "roles/R.h:progress/P.h"
expect kit_sideways fail '(kit/kits may not include platform/sdk)' -- "kit/kits/K.h:platform/sdk/S.h"
expect kit_folders fail '(kit/kits may not include kit/fpskit)' -- "kit/kits/K.h:kit/fpskit/F.h"
expect engine_up fail '(platform/engine may not include kit/fpskit)' -- "platform/engine/E.h:kit/fpskit/F.h"
expect scenes_to_driver fail '(scenes may not include driver)' -- "scenes/S.cpp:driver/D.h"
expect driver_to_app fail '(driver may not include app)' -- "driver/D.cpp:app/A.h"
expect scenes_to_app fail '(scenes may not include app)' -- "scenes/S.cpp:app/A.h"
# An indented directive with spaces after the hash counts as well.
mkdir -p "$tmp/spaced/services"
printf '  #  include "store/G.h"\n' >"$tmp/spaced/services/S.cpp"
out="$(bash "$check" "$tmp/spaced" 2>&1)"
if grep -qF '(services may not include store)' <<<"$out"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); echo "FAILED spaced"
fi
expect unknown_folder fail 'folder "levels" is not in the layering' -- "levels/L.cpp:progress/P.h"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
