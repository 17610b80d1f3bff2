#!/bin/sh
# The Debian/Ubuntu packages that building, testing and packaging need, and
# their installation.
#
#   scripts/deps.sh GROUP...     GROUP: run, test, check, package, web or windows
#
# Prints nothing and exits 0 when every package of the groups is installed.
# Otherwise installs the missing ones with apt-get when running as root, or
# through sudo when it is there; if neither, prints the one apt-get command
# that installs them and exits 1. Uses only shell built-ins besides id,
# dpkg-query, apt-get and sudo, and for the group web npm.
#
# The group web (the browser build and its tests) also installs the page's
# npm modules into web/node_modules as web/package-lock.json pins them
# (npm ci), when they are missing or older than the lock file. npm comes
# with Node.js, which is not installed here: the machine's own Node.js (18
# or later) serves, and Debian's nodejs and npm packages may conflict with it.

# libfathom-dev: the library that probes the Syzygy endgame tables
RUN_PACKAGES="cmake g++ make libfathom-dev"
# pgn-extract reads back the games the console saves; fathom and
# gnuchess-book: the endgame tables' oracle and a ready opening book
TEST_PACKAGES="$RUN_PACKAGES libgtest-dev python3 tmux xvfb xauth xboard fairymax polyglot stockfish groff-base man-db pgn-extract fathom gnuchess-book"
# the second compiler of CI's clang build, and the formatter of scripts/format.sh
CHECK_PACKAGES="$TEST_PACKAGES clang clang-format"
# CPack reads the .deb's dependencies from the binary with file and
# dpkg-shlibdeps; lintian checks the package
PACKAGE_PACKAGES="$RUN_PACKAGES dpkg-dev file lintian"
# the engine as WebAssembly, and the browser its page is tested in
WEB_PACKAGES="emscripten chromium"
# the Windows build (clang 16 and lld on MinGW-w64's run-time, see
# cmake/mingw-w64-clang.cmake) and Wine, which runs it in the tests
WINDOWS_PACKAGES="$RUN_PACKAGES g++-mingw-w64-x86-64-posix clang-16 lld-16 llvm-16 wine wine64"

wanted=""
npm_modules=""
for group in "$@"; do
    case "$group" in
        run) wanted="$wanted $RUN_PACKAGES" ;;
        test) wanted="$wanted $TEST_PACKAGES" ;;
        check) wanted="$wanted $CHECK_PACKAGES" ;;
        package) wanted="$wanted $PACKAGE_PACKAGES" ;;
        web) wanted="$wanted $WEB_PACKAGES"; npm_modules=1 ;;
        windows) wanted="$wanted $WINDOWS_PACKAGES" ;;
        *) echo "usage: scripts/deps.sh run|test|check|package|web|windows..." >&2; exit 2 ;;
    esac
done

# The page's npm modules: `npm ci` in web/ unless node_modules is as new as
# the lock file (npm records the tree it installed in node_modules).
install_npm_modules() {
    [ -n "$npm_modules" ] || return 0
    case "$0" in
        */*) web="${0%/*}/../web" ;;
        *) web=../web ;;
    esac
    if [ -f "$web/node_modules/.package-lock.json" ] && ! [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
        return 0
    fi
    if ! command -v npm >/dev/null 2>&1; then
        echo "No npm on this machine: install Node.js 18 or later with its npm, then run: sh scripts/deps.sh web"
        return 1
    fi
    echo "Installing the page's npm modules (web/package-lock.json)"
    (cd "$web" && npm ci --no-audit --no-fund)
}

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "No dpkg-query on this machine: make sure these are installed:$wanted"
    install_npm_modules
    exit
fi

# dpkg-query lists the known packages; one removed or never installed is missing
installed=" $(dpkg-query -W -f='${Package}=${db:Status-Status} ' $wanted 2>/dev/null) "
missing=""
for package in $wanted; do
    case "$installed" in
        *" $package=installed "*) ;;
        *) case " $missing " in
               *" $package "*) ;;
               *) missing="$missing $package" ;;
           esac ;;
    esac
done
if [ -z "$missing" ]; then
    install_npm_modules
    exit
fi

if [ "$(id -u)" = 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "Missing packages: run as root: apt-get install$missing"
    exit 1
fi
echo "Installing the missing packages:$missing"
# a source that cannot be reached need not stop the install from the others
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing || exit
install_npm_modules
