#!/bin/sh
# Lists the processes that carry the mark a test run gave its environment
# (TARNWICK_TEST_RUN=<mark>), ends them, and fails when there were any: a
# test must never leave a program running behind it.
#   scripts/leftover-processes.sh MARK
set -u
mark="$1"
found=""
for environ in /proc/[0-9]*/environ; do
  pid="${environ#/proc/}"
  pid="${pid%/environ}"
  [ "$pid" = "$$" ] && continue
  if grep -qzx "TARNWICK_TEST_RUN=$mark" "$environ" 2>/dev/null; then
    found="$found $pid"
  fi
done
[ -z "$found" ] && exit 0
echo "Processes started by the tests are still running:" >&2
for pid in $found; do
  echo "  $pid: $(tr '\0' ' ' < /proc/"$pid"/cmdline 2>/dev/null)" >&2
done
kill $found 2>/dev/null
exit 1
