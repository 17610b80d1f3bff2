#!/bin/sh
# Lays out the C++ sources as .clang-format says.
#
#   scripts/format.sh           formats every source file in place
#   scripts/format.sh --check   changes nothing; names each file whose layout
#                               differs and exits 1 if there is one
#
# CLANG_FORMAT names the program (default clang-format; version 14 or later).
set -e
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
files=$(find app board eval search frontend tools tests -name '*.cpp' -o -name '*.h' | sort)

case "$1" in
    "")
        $CLANG_FORMAT -i $files
        ;;
    --check)
        status=0
        for f in $files; do
            if ! $CLANG_FORMAT --dry-run --Werror "$f" >/dev/null 2>&1; then
                echo "not formatted: $f"
                status=1
            fi
        done
        exit $status
        ;;
    *)
        echo "usage: scripts/format.sh [--check]" >&2
        exit 2
        ;;
esac
