#!/bin/sh
# Installs from the Release build as a user and as a Debian package would,
# and checks that exactly the engine, its manual page and the README go in
# and that nothing stays behind afterwards. Run as root (dpkg) after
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
dpkg -i "$deb" >/dev/null
version=$(/usr/bin/velmira --version) || true
[ "$version" = "Velmira_II 1.08c ZO" ] ||
    { dpkg -r velmira >/dev/null; fail "the installed /usr/bin/velmira --version said: $version"; }
dpkg -r velmira >/dev/null
[ "$(dpkg-query -W -f='${db:Status-Status}' velmira 2>/dev/null)" != installed ] || fail "velmira still installed"
for path in /usr/bin/velmira /usr/share/man/man6/velmira.6 /usr/share/doc/velmira; do
    [ ! -e "$path" ] || fail "dpkg -r left $path"
done
echo "check-install: make install, make uninstall, the package: passed"
