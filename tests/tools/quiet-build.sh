#!/usr/bin/env bash
# tools/quiet-build.sh: a step's output goes to its log and not to the terminal; a failure keeps the step's
# status and shows the end of the log on stderr, and only the end.
# Usage: quiet-build.sh SCRIPT WORK_DIR
set -u
script=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A fake build: N numbered lines with progress counters, then the given exit status.
cat > "$work/fake-build" <<'FAKE'
#!/usr/bin/env bash
for i in $(seq 1 "$1"); do echo "[ $((i * 100 / $1))%] Building step $i"; done
echo "last words on stderr" >&2
exit "$2"
FAKE
chmod +x "$work/fake-build"

# Success: one line on stdout, nothing on stderr, everything in the log (stderr too), status 0.
"$script" "$work/logs/ok.log" "Building" "$work/fake-build" 50 0 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "a good build exited $status"
[ "$(wc -l < "$work/out")" -eq 1 ] || fail "a good build printed more than one line: $(cat "$work/out")"
grep -q "^Building: done in .*(log: $work/logs/ok.log)" "$work/out" || fail "no closing line: $(cat "$work/out")"
[ -s "$work/err" ] && fail "a good build wrote to stderr: $(cat "$work/err")"
[ "$(wc -l < "$work/logs/ok.log")" -eq 51 ] || fail "the log lacks lines: $(wc -l < "$work/logs/ok.log")"
grep -q "last words on stderr" "$work/logs/ok.log" || fail "the log lacks the step's stderr"

# Failure: the step's own status, the log's tail on stderr, the log's start left out of it.
"$script" "$work/logs/bad.log" "Building" "$work/fake-build" 100 3 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 3 ] || fail "a failed build exited $status, not its own 3"
grep -q "Building failed after .*the end of $work/logs/bad.log" "$work/err" || fail "no failure line: $(cat "$work/err")"
grep -q "last words on stderr" "$work/err" || fail "the tail lacks the last line"
grep -q "Building step 80$" "$work/err" || fail "the tail is too short"
grep -q "Building step 1$" "$work/err" && fail "the whole log was shown instead of its end"
[ -s "$work/out" ] && fail "a failed build printed on stdout: $(cat "$work/out")"

# A second run starts a fresh log.
"$script" "$work/logs/ok.log" "Building" "$work/fake-build" 2 0 >/dev/null 2>&1
[ "$(wc -l < "$work/logs/ok.log")" -eq 3 ] || fail "the log kept an earlier run"

[ "$failures" -eq 0 ] && echo "quiet-build: all checks passed"
exit $(( failures > 0 ))
