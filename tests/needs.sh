#!/bin/sh
# Runs a test when the programs it needs are installed; otherwise prints the
# first missing one and exits with the code that CTest reports as skipped.
#   needs.sh SKIP_CODE "PROGRAM..." COMMAND [ARG...]
# VELMIRA_NEEDS_HINT says what installs them (default: make test).
# Debian installs the chess programs in /usr/games, which root's PATH lacks.
PATH="$PATH:/usr/games"
export PATH
skip_code=$1
for program in $2; do
    if ! command -v "$program" >/dev/null 2>&1; then
        echo "Skipped: needs $program, which is not installed (${VELMIRA_NEEDS_HINT:-make test installs it})"
        exit "$skip_code"
    fi
done
shift 2
exec "$@"
