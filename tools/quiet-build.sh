#!/usr/bin/env bash
# Runs a build step with its whole output in a log file and one progress line on the terminal instead.
# On failure it shows the end of the log and where the rest is, and exits with the step's status.
#   tools/quiet-build.sh LOG LABEL COMMAND [ARGUMENT...]
# The progress is read from the build tool's own counters: "[ 45%]" (Makefiles) or "[12/80]" (Ninja). Off a
# terminal (CI, a pipe) only the last line is printed, so logs stay short.
set -uo pipefail

if [ $# -lt 3 ]; then
  echo "usage: tools/quiet-build.sh LOG LABEL COMMAND [ARGUMENT...]" >&2
  exit 2
fi
log=$1 label=$2
shift 2
mkdir -p "$(dirname "$log")"
: > "$log"

tty=0
[ -t 1 ] && tty=1
start=$SECONDS
[ $tty -eq 1 ] && printf '%s...' "$label"

"$@" 2>&1 | while IFS= read -r line; do
  printf '%s\n' "$line" >> "$log"
  [ $tty -eq 1 ] || continue
  if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
    printf '\r\033[K%s: %d%%' "$label" "${BASH_REMATCH[1]}"
  elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
    printf '\r\033[K%s: %d%%' "$label" $(( BASH_REMATCH[1] * 100 / BASH_REMATCH[2] ))
  fi
done
status=${PIPESTATUS[0]}

elapsed=$(( SECONDS - start ))
took=$(printf '%dm %02ds' $(( elapsed / 60 )) $(( elapsed % 60 )))
[ $tty -eq 1 ] && printf '\r\033[K'
if [ "$status" -ne 0 ]; then
  echo "$label failed after $took; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit "$status"
fi
echo "$label: done in $took (log: $log)"
