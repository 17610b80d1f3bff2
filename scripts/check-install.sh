#!/bin/sh
# Installs from the Release build as a user and as a Debian package would,
# and checks that exactly the engine, its manual page and the README go in
# (and for the package, in Debian's layout, its copyright file and
# changelog), that lintian finds no error in the package, and that nothing
# stays behind afterwards. Run as root (dpkg) after
# `make test`, from the top of the source tree.
set -e
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "check-install: $*"; exit 1; }

make -s install DESTDIR="$stage" PREFIX=/usr/local
want="$stage/usr/local/bin/velmira
$stage/usr/local/share/doc/velmira/README.md
$stage/usr/local/share/man/man6/velmira.6"
[ "$(find "$stage" ! -type d | sort)" = "$want" ] || fail "make install put in: $(find "$stage" ! -type d)"
[ -x "$stage/usr/local/bin/velmira" ] || fail "bin/velmira is not executable"
cmp doc/velmira.6 "$stage/usr/local/share/man/man6/velmira.6"
make -s uninstall >/dev/null
[ -z "$(find "$stage" ! -type d)" ] && [ ! -d "$stage/usr/local/share/doc/velmira" ] ||
    fail "make uninstall left: $(find "$stage" -path "*velmira*")"

make -s package >/dev/null
deb=$(ls build/velmira_*.deb)
dpkg -c "$deb"
# Debian's layout: the engine in /usr/games, the manual page compressed,
# the copyright file and the changelog beside the README
want="./usr/games/velmira
./usr/share/doc/velmira/README.md
./usr/share/doc/velmira/changelog.gz
./usr/share/doc/velmira/copyright
./usr/share/man/man6/velmira.6.gz"
[ "$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)" = "$want" ] || fail "the package holds other files"
# lintian, Debian's package checker, finds no error (it says what it warns of)
lintian --tag-display-limit 0 --fail-on error "$deb" || fail "lintian found errors in $deb"
dpkg -i "$deb" >/dev/null
version=$(/usr/games/velmira --version) || true
[ "$version" = "Velmira_II 1.08c ZO" ] ||
    { dpkg -r velmira >/dev/null; fail "the installed /usr/games/velmira --version said: $version"; }
gzip -dc /usr/share/man/man6/velmira.6.gz | cmp - doc/velmira.6 ||
    { dpkg -r velmira >/dev/null; fail "the installed manual page is not doc/velmira.6"; }
dpkg -r velmira >/dev/null
[ "$(dpkg-query -W -f='${db:Status-Status}' velmira 2>/dev/null)" != installed ] || fail "velmira still installed"
for path in /usr/games/velmira /usr/share/man/man6/velmira.6.gz /usr/share/doc/velmira; do
    [ ! -e "$path" ] || fail "dpkg -r left $path"
done
echo "check-install: make install, make uninstall, the package and lintian: passed"
