#!/usr/bin/env bash
# Frame times of every chapter level (1-1 to 3-24) on Mesa's software renderer pinned to two cores, each level
# played by its replay at 1280x720 in the finished look; with a second build, both builds play each level in
# turn, round after round, so both see the same machine load.
#
#   bench/render_all.sh NEW_TOLLIVEX [OLD_TOLLIVEX]
#
# Environment: TOLLIVEX_BENCH_CORES (default 0,1), ROUNDS (default 3), PLAY_SECONDS (of each
# replay, default 6),
# QUALITY (high or low, default high), LEVELS (say "2-15 3-18" to time only those), OLD_REPLAYS (the old
# build's folder of replays, when its levels differ; default tests/replays).
# Prints one row a level (the median over the rounds of each run's median frame time, in ms), the Valley's
# mean, each chapter's mean, the slowest levels and those slower than the Valley's mean. The rounds' figures
# go to stderr.
set -euo pipefail
new=${1:?tollivex binary}
old=${2:-}
here=$(cd "$(dirname "$0")/.." && pwd)
cores=${TOLLIVEX_BENCH_CORES:-0,1}
rounds=${ROUNDS:-3}
seconds=${PLAY_SECONDS:-6}
quality=${QUALITY:-high}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

levels=()
if [[ -n ${LEVELS:-} ]]; then
  read -r -a levels <<<"$LEVELS"
else
  for c in 1 2 3; do for n in $(seq 1 24); do levels+=("$c-$n"); done; done
fi

replays=$here/tests/replays
old_replays=${OLD_REPLAYS:-$replays}

run() {   # binary, replays folder, level -> median ms of the run's frames
  rm -rf "$work/data"
  taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x720x24" "$1" --data-dir "$work/data" --fresh \
    --replay "$2/level-$3.tvxr" --quality "$quality" --window 1280x720 --seconds "$seconds" \
    --screenshot "$work/shot.png" 2>&1 | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' | tail -1
}

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

table=$work/table
for level in "${levels[@]}"; do
  n=() o=()
  for ((r = 0; r < rounds; ++r)); do
    n+=("$(run "$new" "$replays" "$level")")
    [[ -n $old ]] && o+=("$(run "$old" "$old_replays" "$level")")
  done
  mn=$(echo "${n[*]}" | median)
  if [[ -n $old ]]; then
    mo=$(echo "${o[*]}" | median)
    echo "# $level: new ${n[*]} | old ${o[*]}" >&2
    echo "$level $mn $mo" >>"$table"
  else
    echo "# $level: ${n[*]}" >&2
    echo "$level $mn" >>"$table"
  fi
done

awk -v paired="${old:+1}" '
  { level[NR] = $1; nw[NR] = $2; od[NR] = $3; split($1, cn, "-"); ch[NR] = cn[1] }
  END {
    if (paired) printf "%-6s %8s %8s %8s\n", "level", "old", "new", "new/old"
    else printf "%-6s %8s\n", "level", "ms"
    for (i = 1; i <= NR; ++i) {
      if (paired) printf "%-6s %8.1f %8.1f %8.2f\n", level[i], od[i], nw[i], od[i] > 0 ? nw[i] / od[i] : 0
      else printf "%-6s %8.1f\n", level[i], nw[i]
      sum[ch[i]] += nw[i]; cnt[ch[i]]++; osum[ch[i]] += od[i]
    }
    split("Valley Dungeon Space", names, " ")
    for (c = 1; c <= 3; ++c) if (cnt[c]) {
      if (paired) printf "%s mean: old %.1f, new %.1f ms\n", names[c], osum[c] / cnt[c], sum[c] / cnt[c]
      else printf "%s mean: %.1f ms\n", names[c], sum[c] / cnt[c]
    }
    if (!cnt[1]) exit
    valley = sum[1] / cnt[1]
    slower = ""
    for (i = 1; i <= NR; ++i) if (ch[i] != 1 && nw[i] > valley) slower = slower " " level[i] sprintf("(%.1f)", nw[i])
    print "slower than the Valley mean:" (slower == "" ? " none" : slower)
  }' "$table"
echo "slowest:" $(sort -k2 -g -r "$table" | head -5 | awk '{printf "%s(%.1f) ", $1, $2}')
