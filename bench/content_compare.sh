#!/usr/bin/env bash
# Frame times of the same build drawing two versions of the content side by side: the content of a git
# revision (or a content folder) against the working tree's, on Mesa's software renderer pinned to two cores, at 1280x720 with
# --quality high, each level played by its replay. Rounds alternate old and new, so both see the same load.
# For a content change (a level's props, edges, materials) whose cost is to be told apart from the code's.
#
#   bench/content_compare.sh REVISION|FOLDER [ROUNDS] [LEVEL ...]      e.g. bench/content_compare.sh main 5 1-1 3-18
#
# A folder is content written by `python3 tools/content/build.py --out DIR` (DIR/content) from a changed
# generator, to time one piece of a change on its own.
#
# The build is build/tollivex (TOLLIVEX overrides it), the cores 0,1 (TOLLIVEX_BENCH_CORES overrides them), the
# look --quality high (TOLLIVEX_QUALITY=low times the plain one). An event arena (0-1 to 0-3) is played by the
# replay the build compiles from its text (build/replays).
# Prints each run's median frame time (ms) and, per level, the medians of the rounds, their ratio new/old, and
# the median of each round's own new/old (paired): on a loaded machine the paired figure drifts the least.
set -euo pipefail
rev=${1:?git revision of the old content}
rounds=${2:-3}
shift $(($# < 2 ? $# : 2))
levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || levels=(1-1 1-8 2-15 3-18)
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${TOLLIVEX:-$here/build/tollivex}
cores=${TOLLIVEX_BENCH_CORES:-0,1}
quality=${TOLLIVEX_QUALITY:-high}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -d $rev ]]; then
  old=$(cd "$rev" && pwd)
else
  git -C "$here" archive "$rev" content | tar -x -C "$work"
  old=$work/content
fi

run() {   # content folder, level -> median ms
  local replay=$here/tests/replays/level-$2.tvxr
  [[ -f $replay ]] || replay=$(dirname "$bin")/replays/level-$2.tvxr
  rm -rf "$work/data"
  TOLLIVEX_CONTENT_DIR=$1 taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/data" \
    --fresh --replay "$replay" --quality "$quality" --window 1280x720 --seconds 8 \
    --screenshot "$work/shot.png" 2>&1 | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' | tail -1
}

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

printf '%-8s %10s %10s %10s %10s\n' level old new new/old paired
for level in "${levels[@]}"; do
  o=() n=()
  for ((r = 0; r < rounds; ++r)); do
    o+=("$(run "$old" "$level")")
    n+=("$(run "$here/content" "$level")")
  done
  pairs=()
  for ((r = 0; r < rounds; ++r)); do pairs+=("$(echo "${n[r]} / ${o[r]}" | bc -l)"); done
  mo=$(echo "${o[*]}" | median) mn=$(echo "${n[*]}" | median) mp=$(echo "${pairs[*]}" | median)
  echo "# $level: old ${o[*]} | new ${n[*]}" >&2
  printf '%-8s %10s %10s %10.3f %10.3f\n' "$level" "$mo" "$mn" "$(echo "$mn / $mo" | bc -l)" "$mp"
done
