#!/usr/bin/env bash
# build.sh BUILD_DIR [--target NAME]... [cmake options...]: set up, configure and build with Ninja
# the named targets (default: everything). Without cmake options the build uses the project's one
# set of flags (RelWithDebInfo, warnings as errors), so the run command and the test command share
# one build folder and neither rebuilds what the other built.
# It says in one line what it is about to build and about how long that takes here, shows one
# progress line instead of the compiler's lines, and keeps the whole log in BUILD_DIR/build.log;
# on a failure it shows the errors and names the log. BUILD_JOBS sets the parallel jobs
# (default: the processors this process may use).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
targets=()
while [ $# -gt 0 ] && [ "$1" = "--target" ]; do targets+=("$2"); shift 2; done
options=("$@")
if [ ${#options[@]} -eq 0 ]; then options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFPS_WERROR=ON); fi
jobs="${BUILD_JOBS:-$(nproc)}"
what="${targets[*]:-everything (the game, its tests and benchmarks)}"

bash "$here/scripts/setup.sh"
mkdir -p "$dir"
log="$dir/build.log"
: >"$log"
fail() {  # fail WHAT: the lines that say why, then where the whole log is
  echo "build: $1 failed; the errors:" >&2
  grep -E -A3 'error|FAILED|CMake Error' "$log" | head -60 >&2 || tail -30 "$log" >&2
  echo "build: the whole log is in $log" >&2
  exit 1
}
cmake -S "$here" -B "$dir" -G Ninja "${options[@]}" >>"$log" 2>&1 || fail "configuring"

target_args=()
for t in "${targets[@]}"; do target_args+=(--target "$t"); done
# The steps of a first build of these targets (a later build runs only what changed).
ninja -C "$dir" build.ninja >>"$log" 2>&1 || fail "configuring"
steps="$(ninja -C "$dir" -t commands "${targets[@]}" | wc -l)"
# About 1.7 s of one processor per step (a first build of everything on 2 processors without a
# compiler cache: 458 steps in 394 s); the links at the end run mostly alone.
estimate=$(( steps * 17 / (10 * jobs) + 10 ))
if [ "$estimate" -ge 90 ]; then estimate="about $(( (estimate + 30) / 60 )) min"; else estimate="about $estimate s"; fi
echo "build: $what in ${dir#"$here"/}; a first build is $steps steps, $estimate on $jobs processors, later ones only what changed (log: ${log#"$here"/})" >&2

start=$(date +%s)
tty=0
if [ -t 2 ]; then tty=1; fi
# Ninja's status line "[done/total]" starts each step's line: one progress line from those, the
# rest only to the log. On a terminal it rewrites itself; elsewhere it prints at each quarter of
# a build of 20 steps or more.
progress() {
  local shown=0 line done total pct
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    done="${BASH_REMATCH[1]}"; total="${BASH_REMATCH[2]}"
    pct=$(( done * 100 / total ))
    if [ $tty -eq 1 ]; then
      printf '\rbuild: %d/%d steps (%d%%)' "$done" "$total" "$pct" >&2
    elif [ "$total" -ge 20 ] && [ $(( pct / 25 )) -gt "$shown" ]; then
      shown=$(( pct / 25 ))
      echo "build: $done/$total steps ($pct%)" >&2
    fi
  done
  if [ $tty -eq 1 ]; then printf '\r\033[K' >&2; fi
}
set +e
NINJA_STATUS="[%f/%t] " cmake --build "$dir" "${target_args[@]}" --parallel "$jobs" 2>&1 | progress
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || fail "building"
took=$(( $(date +%s) - start ))
echo "build: done in $(( took / 60 ))m$(( took % 60 ))s" >&2
