#!/usr/bin/env bash
# The game wins level 1-1 from its replay while it is killed (SIGKILL) at random moments, most of them close to
# the moment the result screen saves. After every kill: `tollivex-save check` and the .NET peer read all four
# files; after the next start (which finishes or undoes a save cut short) the win is recorded whole or not at
# all: the coins are credited exactly when the level's score, star and the next level's unlock are, and nothing
# is below what the folder held before the play.
# Usage: kill-during-save.sh GAME SAVE_TOOL REPLAY WORK_DIR [MONO PEER] [SECONDS]
set -u
game=$1 save_tool=$2 replay=$3 work=$4 mono=${5:-} peer=${6:-} seconds=${7:-6}
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
peer_ok=0
if [ -n "$mono" ] && [ -x "$mono" ] && [ -f "$peer" ]; then peer_ok=1; else echo "note: no .NET peer, files checked by tollivex-save only"; fi

# The folder before the play: a first start's files.
"$game" --headless --data-dir "$work/base" --frames 1 >/dev/null 2>&1 || { echo "FAIL: a first start failed"; exit 1; }

# field FILE NAME N: the N-th value of member NAME in the dump of FILE (stored order).
field() { "$save_tool" dump "$1" | grep -o "\"$2\": [a-z0-9-]*" | sed -n "${3}p" | sed 's/.*: //'; }

# How long a whole play takes, and the window the save falls in: the kill delays are drawn from it, narrowed
# as kills before and after the save are seen.
start=$(date +%s%N)
"$game" --headless --data-dir "$work/timing" --replay "$replay" >/dev/null 2>&1
whole=$((($(date +%s%N) - start) / 1000000))
coins_per_win=$(field "$work/timing/Painfo.bin" totalCoinCount 1)
[ -n "$coins_per_win" ] && [ "$coins_per_win" -gt 0 ] || { echo "FAIL: the replay wins no coins"; exit 1; }
lo=0 hi=$((whole + 20))
kills=0 won=0 lost=0 cut=0
deadline=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$deadline" ] || [ "$kills" -lt 8 ]; do
    [ "$kills" -ge 200 ] && break
    rm -rf "$work/data" && cp -r "$work/base" "$work/data"
    span=$((hi - lo + 20))
    delay=$((lo - 10 + RANDOM % span))
    [ "$delay" -lt 0 ] && delay=0
    "$game" --headless --data-dir "$work/data" --replay "$replay" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '0.%03d' "$delay")" 2>/dev/null || sleep "$((delay / 1000))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    kills=$((kills + 1))
    ls "$work/data" | grep -q '\.pending$\|save-commit\|\.tmp-' && cut=$((cut + 1))

    # Every file readable at once, before any restart.
    "$save_tool" check "$work/data" >"$work/check" 2>&1 || fail "kill $kills at ${delay} ms: $(tr '\n' ' ' <"$work/check")"
    if [ "$peer_ok" -eq 1 ]; then
        # The peer reads "<any>.<KIND>.bin" in a folder of its own.
        rm -rf "$work/peer" && mkdir "$work/peer"
        for k in Painfo Levels Achievements UpgBallStats; do cp "$work/data/$k.bin" "$work/peer/save.$k.bin"; done
        "$mono" "$peer" readall "$work/peer" >/dev/null 2>&1
        for k in Painfo Levels Achievements UpgBallStats; do
            [ -f "$work/peer/save.$k.mono.txt" ] ||
                fail "kill $kills: the .NET peer cannot read $k.bin: $(cat "$work/peer/save.$k.mono.err" 2>/dev/null)"
        done
    fi

    # The next start, then the win is whole or absent.
    "$game" --headless --data-dir "$work/data" --frames 1 >/dev/null 2>&1
    ls "$work/data" | grep -q '\.pending$\|save-commit\|\.tmp-' && fail "kill $kills: a restart left $(ls "$work/data" | tr '\n' ' ')"
    coins=$(field "$work/data/Painfo.bin" totalCoinCount 1)
    score=$(field "$work/data/Levels.bin" completionScore 1)
    stars=$(field "$work/data/Levels.bin" achievedStarCount 1)
    next=$(field "$work/data/Levels.bin" isUnlocked 3)
    if [ "$coins" = "$coins_per_win" ] && [ "$score" != 0 ] && [ "$stars" != 0 ] && [ "$next" = true ]; then
        won=$((won + 1))
        [ "$delay" -lt "$hi" ] && hi=$delay
    elif [ "$coins" = 0 ] && [ "$score" = 0 ] && [ "$stars" = 0 ] && [ "$next" = false ]; then
        lost=$((lost + 1))
        [ "$delay" -gt "$lo" ] && lo=$delay
    else
        fail "kill $kills at ${delay} ms: half a win: coins $coins, score $score, stars $stars, next level open $next"
    fi
    [ "$lo" -ge "$hi" ] && lo=$((hi - 20))
done
echo "kill during save: $kills kills (${whole} ms a play; $won after the save, $lost before it, $cut in the middle of" \
     "a save; the save falls between $lo and $hi ms); $failures failure(s)"
[ "$failures" -eq 0 ]
