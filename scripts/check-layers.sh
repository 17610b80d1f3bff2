#!/bin/sh
# Checks the include rules between the source folders (see the README's
# layout): a folder includes only its own headers and those of the folders
# below it,
#
#   board < eval < search < frontend < app
#
# tools/ and tests/ include anything but app/. The accepted back-edges are
# listed in ALLOWED below. Prints each forbidden include and exits 1 if
# there is one.
cd "$(dirname "$0")/.."

# folder: the folders its files may include
may_include() {
    case "$1" in
        board) echo "board" ;;
        eval) echo "board eval" ;;
        search) echo "board eval search" ;;
        frontend) echo "board eval search frontend" ;;
        app) echo "board eval search frontend app" ;;
        tools) echo "board eval search frontend" ;;
        tests) echo "board eval search frontend tests" ;;
    esac
}

# file, included header: the accepted exceptions (none at present)
ALLOWED="
"

status=0
for folder in board eval search frontend app tools tests; do
    allowed=$(may_include "$folder")
    for file in $(find "$folder" -name '*.cpp' -o -name '*.h' | sort); do
        for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
            target=${header%%/*}
            [ "$target" = "$header" ] && continue   # a header beside the file
            ok=0
            for a in $allowed; do [ "$a" = "$target" ] && ok=1; done
            if [ $ok = 0 ] && printf '%s\n' "$ALLOWED" | grep -qx "$file $header"; then ok=1; fi
            if [ $ok = 0 ]; then
                echo "$file includes $header: $folder/ may include only $allowed"
                status=1
            fi
        done
    done
done
exit $status
