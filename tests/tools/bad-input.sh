#!/usr/bin/env bash
# Bad input files given to the game and its tools, as a hostile user would give them: each is refused with one
# line on stderr and the documented status, within a few seconds, never with an uncaught exception or a hang;
# and bad files in the data folder are reported by `tollivex-save check` as the game reads them.
# Usage: bad-input.sh GAME REPLAY_TOOL SAVE_TOOL WORK_DIR
set -u
game=$1 replay_tool=$2 save_tool=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The bad inputs: a folder, a FIFO (nobody ever writes to it), a file of garbage, one far too large, nothing.
mkdir "$work/folder"
mkfifo "$work/fifo"
printf 'not a replay at all' >"$work/garbage"
head -c $((65 * 1024 * 1024)) /dev/zero >"$work/huge"
inputs="folder fifo garbage huge missing"

# run EXPECTED_STATUS WHAT COMMAND...: the command's status and a single line on stderr, in at most 20 s.
run() {
    local want=$1 what=$2; shift 2
    timeout 20 "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -eq 124 ]; then fail "$what hangs"; return; fi
    [ "$got" -eq "$want" ] || fail "$what exited $got, expected $want: $(cat "$work/err")"
    grep -q 'terminate called\|what():' "$work/err" && fail "$what ends with an exception: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what says $(wc -l <"$work/err") lines instead of one: $(cat "$work/err")"
}

for input in $inputs; do
    run 2 "tollivex --replay $input" "$game" --headless --data-dir "$work/data" --replay "$work/$input"
    run 1 "tollivex-replay show $input" "$replay_tool" show "$work/$input"
    run 1 "tollivex-replay compile $input" "$replay_tool" compile "$work/$input" "$work/out.tvxr"
    run 1 "tollivex-save dump $input" "$save_tool" dump "$work/$input"
    run 1 "tollivex-save load Painfo $input" "$save_tool" load Painfo "$work/$input" "$work/out.bin"
done

# A first scene that cannot be built stops the game with its reason, instead of playing an empty world.
mkdir -p "$work/content/scenes"
printf '{"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]}' >"$work/content/scenes/broken.json"
TOLLIVEX_CONTENT_DIR="$work/content" timeout 20 "$game" --headless --data-dir "$work/data" --scene broken --frames 1 \
    >"$work/out" 2>"$work/err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "a first scene that cannot be built exited $status"
grep -q 'NoSuchThing' "$work/err" || fail "the reason is not told: $(cat "$work/err")"

# The data folder: each kind of bad file in a save's place, as `check` reports it (reading only, leaving it).
data="$work/check"
"$game" --headless --data-dir "$data" --frames 1 >/dev/null 2>&1 || fail "a first start failed"
rm -f "$data"/*.bak
rm "$data/Painfo.bin" && mkdir "$data/Painfo.bin"
rm "$data/Levels.bin" && mkfifo "$data/Levels.bin"
head -c $((2 * 1024 * 1024)) /dev/zero >"$data/Achievements.bin"
timeout 20 "$save_tool" check "$data" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "check of bad files exited $status: $(cat "$work/out" "$work/err")"
grep -q '^Painfo.bin: unreadable now: .*a folder' "$work/out" || fail "check: $(cat "$work/out")"
grep -q '^Levels.bin: unreadable now: .*a FIFO' "$work/out" || fail "check: $(cat "$work/out")"
grep -q '^Achievements.bin: broken: .*larger than' "$work/out" || fail "check: $(cat "$work/out")"
grep -q '^UpgBallStats.bin: fine' "$work/out" || fail "check: $(cat "$work/out")"
# The game leaves the folder and the FIFO as they are, and sets the oversized file aside.
timeout 20 "$game" --headless --data-dir "$data" --frames 1 >/dev/null 2>"$work/err"
status=$?
[ "$status" -ne 124 ] || fail "the game hangs on a FIFO in a save's place"
[ -d "$data/Painfo.bin" ] || fail "the folder in Painfo.bin's place was touched"
[ -p "$data/Levels.bin" ] || fail "the FIFO in Levels.bin's place was touched"
ls "$data" | grep -q '^Achievements.bin.broken-' || fail "the oversized Achievements.bin was not set aside"

echo "bad input: $failures failure(s)"
[ "$failures" -eq 0 ]
