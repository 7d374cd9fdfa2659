#!/usr/bin/env bash
# The game's exit status and its one line for what cannot run: a bad number, an unknown scene, a script that is
# no file (a folder, a FIFO, or far too large), no display for the window. Usage: exit-status.sh GAME WORK_DIR
set -u
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check STATUS ARGS...: the game exits with STATUS, says nothing on stdout and one line on stderr.
check() {
    local want=$1; shift
    "$game" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "tollivex $* exited $got, expected $want: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "tollivex $* wrote to stdout: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "tollivex $* said more or less than one line: $(cat "$work/err")"
}

d="$work/data"
check 2 --headless --data-dir "$d" --scene nowhere
check 2 --headless --data-dir "$d" --script "$work"
mkfifo "$work/script.fifo" && check 2 --headless --data-dir "$d" --script "$work/script.fifo"
# A script far larger than any page of commands is refused unread.
head -c 5000000 /dev/zero | tr '\0' '#' >"$work/huge.script"
check 2 --headless --data-dir "$d" --script "$work/huge.script"
check 2 --headless --data-dir "$d" --seconds 0x10
check 2 --headless --data-dir "$d" --seconds " 1"
check 2 --headless --data-dir "$d" --seconds +1
check 2 --headless --data-dir "$d" --seconds 1e3
check 2 --headless --data-dir "$d" --seconds 3601
check 2 --headless --data-dir "$d" --frames +1
# The window without a display: told on stderr, and not a success.
DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= check 1 --data-dir "$d" --seconds 1
grep -qF -- "--headless --script" "$work/err" || fail "no display, and no word of the headless run: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "exit statuses: all as documented"
exit $((failures > 0))
