#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that cpack made: its files, its dependencies, the
# desktop and AppStream files with their validators, the manual page, the
# program's hardening and its separate debug symbols, and lintian.
# Usage: check_package.sh zykloide_VERSION_ARCH.deb (the -dbgsym .ddeb beside it)
set -euo pipefail
deb="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

id=de.zirkolan.Zykloide
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for want in /usr/bin/zykloide \
    /usr/lib/zykloide/modules/zykloide-output.so \
    /usr/share/applications/$id.desktop \
    /usr/share/metainfo/$id.metainfo.xml \
    /usr/share/mime/packages/$id.xml \
    /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/16x16/apps/$id.png \
    /usr/share/icons/hicolor/48x48/apps/$id.png \
    /usr/share/icons/hicolor/256x256/apps/$id.png \
    /usr/share/man/man1/zykloide.1.gz \
    /usr/share/doc/zykloide/copyright \
    /usr/share/doc/zykloide/changelog.gz; do
    grep -qxF "$want" <<<"$files" || fail "the package lacks $want"
done
pass "package holds the program, its output module, desktop and AppStream files, icons, manual page, copyright"
unexpected=$(grep -vE '^/usr/(bin/zykloide|lib/zykloide(/modules(/zykloide-output\.so)?)?|share/(applications|metainfo|mime|icons|man|doc)(/.*)?)$|/$' <<<"$files" || true)
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"
pass "nothing else in the package (no tests, no build tools)"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 libgif7 qt6-qpa-plugins; do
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

# Qt's SVG and printing libraries are loaded only by the output module, on
# first use, not at every start; the installed program finds the module
# relative to its own file, wherever the package's tree lies.
needed=$(readelf -d "$work/usr/bin/zykloide" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if grep -qE 'libQt6(Svg|PrintSupport)' <<<"$needed"; then
    fail "the program itself links Qt's SVG or printing library: $needed"
fi
"$work/usr/bin/zykloide" --render "$work/bild.svg" --gear --angle 300 ||
    fail "the installed program does not write an SVG picture"
grep -q '<polyline' "$work/bild.svg" || fail "the SVG picture holds no lines"
pass "the program starts without Qt's SVG and printing libraries and writes SVG through its module"
bash "$(dirname "${BASH_SOURCE[0]}")/print_installed.sh" "$work/usr/bin/zykloide" "$work/print" ||
    fail "the installed program does not print"

desktop-file-validate "$work/usr/share/applications/$id.desktop" || fail "desktop file"
grep -q '^StartupWMClass=zykloide$' "$work/usr/share/applications/$id.desktop" ||
    fail "desktop file without StartupWMClass=zykloide"
pass "desktop file valid"

# The lesson files' type: well-formed, accepted by the MIME database without a
# word, found by its ending, and named by the desktop file, which opens a file
# given to it.
mime_xml="$work/usr/share/mime/packages/$id.xml"
xmllint --noout "$mime_xml" || fail "the MIME type's XML is not well-formed"
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml")
[ "$mime_type" = application/x-zykloide ] || fail "the MIME type is '$mime_type'"
mkdir -p "$work/xdg/mime/packages"
cp "$mime_xml" "$work/xdg/mime/packages/"
mime_log=$(XDG_DATA_HOME="$work/xdg" update-mime-database "$work/xdg/mime" 2>&1) ||
    fail "update-mime-database: $mime_log"
[ -z "$mime_log" ] || fail "update-mime-database warns: $mime_log"
grep -qxF "50:$mime_type:*.zykloide" "$work/xdg/mime/globs2" ||
    fail "the MIME database does not know *.zykloide: $(cat "$work/xdg/mime/globs2")"
grep -q "^MimeType=.*$mime_type;" "$work/usr/share/applications/$id.desktop" ||
    fail "the desktop file does not name $mime_type"
grep -q '^Exec=zykloide %f$' "$work/usr/share/applications/$id.desktop" ||
    fail "the desktop file does not hand the opened file to the program"
pass "MIME type $mime_type for *.zykloide valid, named by the desktop file"
appstreamcli validate --no-net "$work/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream file"
grep -q "<release version=\"$version\"" "$work/usr/share/metainfo/$id.metainfo.xml" ||
    fail "AppStream file without a release of version $version"
pass "AppStream file valid, release $version"

man_text=$(MANWIDTH=80 man -l "$work/usr/share/man/man1/zykloide.1.gz" 2>/dev/null | col -b)
grep -q "BESCHREIBUNG" <<<"$man_text" || fail "manual page is not German or does not render"
grep -q -- "--render" <<<"$man_text" || fail "manual page does not describe --render"
pass "manual page renders"

# Debian's hardening: PIE, stack protector, fortified functions, RELRO and
# immediate binding, as hardening-check sees them in the program.
program="$work/usr/bin/zykloide"
command -v hardening-check >/dev/null || fail "hardening-check (devscripts) is not installed"
# Control-flow protection is looked for as a property note that the linker
# keeps only when every object has it, and Debian 12's C library start files
# (Scrt1.o, crti.o, crtn.o) have none; it is checked by the code below.
hardening=$(hardening-check --nocfprotection --verbose "$program") ||
    fail "the program lacks some of Debian's hardening: $hardening"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    grep -q "^ $feature: yes" <<<"$hardening" || fail "hardening-check: $feature: $hardening"
done
pass "hardened: PIE, stack protector, fortified functions, RELRO, immediate binding"

# Stripped, with the debug symbols in the -dbgsym package, found by build id.
file -L "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -L "$program")"
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
[ -n "$build_id" ] || fail "the program has no build id"
arch=$(dpkg-deb -f "$deb" Architecture)
dbgsym="$(dirname "$deb")/zykloide-dbgsym_${version}_${arch}.ddeb"
[ -f "$dbgsym" ] || fail "no debug symbols package $dbgsym"
debug_file="/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
dpkg-deb -c "$dbgsym" | awk '{print $6}' | sed 's|^\./|/|' | grep -qxF "$debug_file" ||
    fail "$(basename "$dbgsym") lacks $debug_file"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
readelf -S "$work/dbgsym$debug_file" 2>/dev/null | grep -q '\.debug_info' ||
    fail "$debug_file holds no debug information"
pass "stripped; debug symbols in $(basename "$dbgsym") ($debug_file)"

# -fcf-protection: the program's own functions begin with an end-branch
# marker; main, found by the debug symbols, stands for them.
main_address=$(nm "$work/dbgsym$debug_file" | awk '$3 == "main" { print $1 }')
[ -n "$main_address" ] || fail "no main in the debug symbols"
objdump -d --start-address="0x$main_address" --stop-address="$(printf '0x%x' $((0x$main_address + 4)))" \
    "$program" | grep -q 'endbr64' || fail "main does not begin with endbr64: built without -fcf-protection"
pass "control-flow protection: main begins with endbr64"

command -v lintian >/dev/null || fail "lintian is not installed"
lintian_output=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) ||
    fail "lintian: $lintian_output"
if grep -q 'hardening' <<<"$lintian_output"; then
    fail "lintian about hardening: $lintian_output"
fi
[ -z "$lintian_output" ] || echo "$lintian_output"
pass "lintian without errors, warnings or hardening tags"
