#!/usr/bin/env bash
# Frame times of two builds of the game side by side, on Mesa's software renderer pinned to two cores, in one
# run: each scene is played by each build in turn, several rounds, so both see the same machine load.
#
#   bench/render_compare.sh OLD_TOLLIVEX NEW_TOLLIVEX [ROUNDS]
#
# Every scene runs as a screenshot run (fixed 1/60 s frames, the same frames on every machine) at 1280x720;
# a level is played by its replay, so the ball rolls through it as a player's would. The new build runs with
# --quality low and high. Prints the median frame time (ms) of each run and, per scene, the medians of the
# rounds and the speed-up of the new build over the old one.
set -euo pipefail
old=${1:?old tollivex binary}
new=${2:?new tollivex binary}
rounds=${3:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
cores=${TOLLIVEX_BENCH_CORES:-0,1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | arguments | seconds
scenes=(
  "mainpage|--scene mainpage|3"
  "level 1-1|--replay $here/tests/replays/level-1-1.tvxr|6"
  "level 1-8|--replay $here/tests/replays/level-1-8.tvxr|8"
  "level 1-22|--replay $here/tests/replays/level-1-22.tvxr|8"
  "level 2-15|--replay $here/tests/replays/level-2-15.tvxr|8"
  "level 3-11|--replay $here/tests/replays/level-3-11.tvxr|8"
)

# An event arena where coins and fruit rain (hundreds of pickups in view): its text replay, compiled by the new
# build's replay tool.
if "$(dirname "$new")/tollivex-replay" compile "$here/tests/replays/level-0-1.txt" "$work/level-0-1.tvxr" >/dev/null; then
  scenes+=("level 0-1|--replay $work/level-0-1.tvxr|12")
fi

run() {   # binary, quality ("" for none), arguments, seconds -> median ms
  local bin=$1 quality=$2 args=$3 seconds=$4 q=()
  [[ -n $quality ]] && q=(--quality "$quality")
  rm -rf "$work/data"
  # shellcheck disable=SC2086
  taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/data" --fresh $args \
    "${q[@]}" --window 1280x720 --seconds "$seconds" --screenshot "$work/shot.png" 2>&1 |
    sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' | tail -1
}

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

printf '%-10s %10s %10s %10s %10s %10s\n' scene old new-low new-high low/old high/old
for entry in "${scenes[@]}"; do
  IFS='|' read -r name args seconds <<<"$entry"
  o=() l=() h=()
  for ((r = 0; r < rounds; ++r)); do
    o+=("$(run "$old" "" "$args" "$seconds")")
    l+=("$(run "$new" low "$args" "$seconds")")
    h+=("$(run "$new" high "$args" "$seconds")")
  done
  mo=$(echo "${o[*]}" | median) ml=$(echo "${l[*]}" | median) mh=$(echo "${h[*]}" | median)
  echo "# $name: old ${o[*]} | low ${l[*]} | high ${h[*]}" >&2
  printf '%-10s %10s %10s %10s %10.2f %10.2f\n' "$name" "$mo" "$ml" "$mh" "$(echo "$ml / $mo" | bc -l)" \
    "$(echo "$mh / $mo" | bc -l)"
done
