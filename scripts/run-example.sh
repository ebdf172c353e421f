#!/bin/sh
# With a display: opens the window with the sample statement in examples/
# loaded. Without one: converts it with the command line and shows the
# transactions of the QIF file it wrote.
set -eu
build=${1:-build}
exe="$build/bin/tarnwick"
statement="examples/sample-statement.pdf"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "\$ tarnwick $statement"
  exec "$exe" "$statement"
fi
out="$build/example/sample-statement.qif"
mkdir -p "$(dirname "$out")"

echo "\$ tarnwick $statement $out"
status=0
"$exe" "$statement" "$out" || status=$?

case "$status" in
  0)
    echo
    printf '%-12s %12s  %s\n' "Date" "Amount" "Payee"
    # One line per record: its date, amount and payee (memo when no payee).
    tr -d '\r' < "$out" | awk '
      /^D/ { d = substr($0, 2) }  /^T/ { t = substr($0, 2) }
      /^P/ { p = substr($0, 2) }  /^M/ { m = substr($0, 2) }
      /^\^/ { if (d != "") printf "%-12s %12s  %s\n", d, t, (p != "" ? p : m); d = t = p = m = "" }'
    ;;
  3)
    echo "No transactions were found in $statement; the QIF file is empty."
    ;;
  *)
    echo "The conversion failed (exit status $status)." >&2
    exit "$status"
    ;;
esac
