#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that cpack made: its files, its dependencies, the
# desktop and AppStream files with their validators, the manual page, and
# lintian where it is installed.
# Usage: check_package.sh zykloide_VERSION_ARCH.deb
set -euo pipefail
deb="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

id=de.zirkolan.Zykloide
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for want in /usr/bin/zykloide \
    /usr/share/applications/$id.desktop \
    /usr/share/metainfo/$id.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/16x16/apps/$id.png \
    /usr/share/icons/hicolor/48x48/apps/$id.png \
    /usr/share/icons/hicolor/256x256/apps/$id.png \
    /usr/share/man/man1/zykloide.1.gz \
    /usr/share/doc/zykloide/copyright \
    /usr/share/doc/zykloide/changelog.gz; do
    grep -qxF "$want" <<<"$files" || fail "the package lacks $want"
done
pass "package holds the program, desktop and AppStream files, icons, manual page, copyright"
unexpected=$(grep -vE '^/usr/(bin/zykloide|share/(applications|metainfo|icons|man|doc)(/.*)?)$|/$' <<<"$files" || true)
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"
pass "nothing else in the package (no tests, no build tools)"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
pass "Depends: $depends"
version=$(dpkg-deb -f "$deb" Version)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
"$work/usr/bin/zykloide" --version | grep -qxF "zykloide $version" ||
    fail "zykloide --version does not print the package's version $version"
pass "zykloide --version prints $version"

desktop-file-validate "$work/usr/share/applications/$id.desktop" || fail "desktop file"
grep -q '^StartupWMClass=zykloide$' "$work/usr/share/applications/$id.desktop" ||
    fail "desktop file without StartupWMClass=zykloide"
pass "desktop file valid"
appstreamcli validate --no-net "$work/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream file"
grep -q "<release version=\"$version\"" "$work/usr/share/metainfo/$id.metainfo.xml" ||
    fail "AppStream file without a release of version $version"
pass "AppStream file valid, release $version"

man_text=$(MANWIDTH=80 man -l "$work/usr/share/man/man1/zykloide.1.gz" 2>/dev/null | col -b)
grep -q "BESCHREIBUNG" <<<"$man_text" || fail "manual page is not German or does not render"
grep -q -- "--render" <<<"$man_text" || fail "manual page does not describe --render"
pass "manual page renders"

if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" || fail "lintian"
    pass "lintian without errors or warnings"
else
    echo "SKIP: lintian is not installed"
fi
