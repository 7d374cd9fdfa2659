#!/usr/bin/env bash
# Frame times of every chapter level (1-1 to 3-24) on Mesa's software renderer pinned to two cores, each level
# played by its replay at 1280x720 in the finished look; with a second build, both builds play each level in
# turn, round after round, so both see the same machine load.
#
#   bench/render_all.sh NEW_TOLLIVEX [OLD_TOLLIVEX]
#
# Environment: TOLLIVEX_BENCH_CORES (default 0,1), ROUNDS (default 3), PLAY_SECONDS (of each
# replay, default 6),
# QUALITY (high or low, default high), LEVELS (say "2-15 3-18" to time only those), NEW_REPLAYS and OLD_REPLAYS
# (each build's folder of replays, when its levels differ; default tests/replays).
# Prints one row a level: the median over the rounds of each run's median frame time, and of the processor
# time the run took (both rasterising threads and the game, loading included) over its frames, in ms; the
# processor time varies far less when other work shares the cores. Then each chapter's means, the levels
# slower than the Valley's mean and the slowest ones. The rounds' figures go to stderr.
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

replays=${NEW_REPLAYS:-$here/tests/replays}
old_replays=${OLD_REPLAYS:-$replays}

run() {   # binary, replays folder, level -> "median ms of the run's frames" "processor ms a frame"
  rm -rf "$work/data"
  local TIMEFORMAT='%U %S' frames
  { time taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x720x24" "$1" --data-dir "$work/data" --fresh \
      --replay "$2/level-$3.tvxr" --quality "$quality" --window 1280x720 --seconds "$seconds" \
      --screenshot "$work/shot.png" >"$work/log" 2>&1; } 2>"$work/time"
  frames=$(sed -n 's/.*: \([0-9]*\) frames .*median.*/\1/p' "$work/log" | tail -1)
  echo "$(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' "$work/log" | tail -1)" \
    "$(awk -v f="${frames:-0}" '{ if (f > 0) printf "%.1f", ($1 + $2) * 1000 / f }' "$work/time")"
}

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

table=$work/table
for level in "${levels[@]}"; do
  nw=() nc=() ow=() oc=()
  for ((r = 0; r < rounds; ++r)); do
    read -r w c <<<"$(run "$new" "$replays" "$level")"
    nw+=("$w") nc+=("$c")
    if [[ -n $old ]]; then
      read -r w c <<<"$(run "$old" "$old_replays" "$level")"
      ow+=("$w") oc+=("$c")
    fi
  done
  if [[ -n $old ]]; then
    echo "# $level: new ${nw[*]} (processor ${nc[*]}) | old ${ow[*]} (processor ${oc[*]})" >&2
  else
    echo "# $level: ${nw[*]} (processor ${nc[*]})" >&2
  fi
  echo "$level $(echo "${nw[*]}" | median) $(echo "${nc[*]}" | median) $(echo "${ow[*]:-0}" | median)" \
    "$(echo "${oc[*]:-0}" | median)" >>"$table"
done

awk -v paired="${old:+1}" '
  { level[NR] = $1; nw[NR] = $2; nc[NR] = $3; ow[NR] = $4; oc[NR] = $5; split($1, cn, "-"); ch[NR] = cn[1] }
  END {
    if (paired) printf "%-6s %8s %8s %8s   %9s %9s\n", "level", "old", "new", "new/old", "old cpu", "new cpu"
    else printf "%-6s %8s %9s\n", "level", "ms", "cpu ms"
    for (i = 1; i <= NR; ++i) {
      if (paired) printf "%-6s %8.1f %8.1f %8.2f   %9.1f %9.1f\n", level[i], ow[i], nw[i], (ow[i] > 0 ? nw[i] / ow[i] : 0), oc[i], nc[i]
      else printf "%-6s %8.1f %9.1f\n", level[i], nw[i], nc[i]
      sw[ch[i]] += nw[i]; sc[ch[i]] += nc[i]; sow[ch[i]] += ow[i]; soc[ch[i]] += oc[i]; cnt[ch[i]]++
    }
    split("Valley Dungeon Space", names, " ")
    for (c = 1; c <= 3; ++c) if (cnt[c]) {
      if (paired) printf "%s mean: old %.1f, new %.1f ms (processor: old %.1f, new %.1f ms)\n", names[c], sow[c] / cnt[c], sw[c] / cnt[c], soc[c] / cnt[c], sc[c] / cnt[c]
      else printf "%s mean: %.1f ms (processor %.1f ms)\n", names[c], sw[c] / cnt[c], sc[c] / cnt[c]
    }
    if (!cnt[1]) exit
    vw = sw[1] / cnt[1]; vc = sc[1] / cnt[1]
    slower = ""; slowerc = ""
    for (i = 1; i <= NR; ++i) if (ch[i] != 1) {
      if (nw[i] > vw) slower = slower " " level[i] sprintf("(%.1f)", nw[i])
      if (nc[i] > vc) slowerc = slowerc " " level[i] sprintf("(%.1f)", nc[i])
    }
    print "slower than the Valley mean:" (slower == "" ? " none" : slower)
    print "by processor time:" (slowerc == "" ? " none" : slowerc)
  }' "$table"
echo "slowest:" $(sort -k2 -g -r "$table" | head -5 | awk '{printf "%s(%.1f) ", $1, $2}')
