#!/usr/bin/env bash
# balance.sh [LEVELS] [SEEDS...]: for each seed (default 1 2 3 4 5) the bot plays a campaign until LEVELS
# levels are cleared (default 120: the whole campaign; a lost level is played again, at most
# 3 x LEVELS missions), at most four campaigns at once, each on a fresh in-memory store, with a
# report each (build/balance/seedN.csv, the transcript beside it); then the balance charts are
# drawn into docs/ and the targets printed as a table (scripts/balance_charts.py).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$here/build/release}"
levels="${1:-120}"
shift || true
seeds=("$@")
((${#seeds[@]})) || seeds=(1 2 3 4 5)
bash "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
out="$here/build/balance"
mkdir -p "$out"
reports=()
running=0
start=$(date +%s%N)
for s in "${seeds[@]}"; do
  "$dir/fpsgame" --headless --campaign "$levels" --seed "$s" --store memory --report "$out/seed$s.csv" \
    >"$out/seed$s.txt" 2>"$out/seed$s.log" &
  reports+=("$out/seed$s.csv")
  running=$((running + 1))
  if ((running >= 4)); then wait -n || true; running=$((running - 1)); fi
done
wait || true  # a campaign that stopped says so in its transcript
end=$(date +%s%N)
ms=$(((end - start) / 1000000))
echo "balance: ${#seeds[@]} campaigns of $levels levels in $((ms / 1000)).$(printf '%03d' $((ms % 1000))) s" >&2
for s in "${seeds[@]}"; do tail -n 1 "$out/seed$s.txt" | sed "s/^/seed $s: /" >&2; done
/usr/bin/python3 "$here/scripts/balance_charts.py" --out "$here/docs" "${reports[@]}"
