#!/usr/bin/env bash
# deb_test.sh PACKAGE.deb
# Runs lintian on the Debian package, unpacks it into a temporary folder,
# checks what it holds (desktop entry, AppStream metadata, copyright file,
# changelog, manual pages, the dependencies), and starts the unpacked program
# in the unpacked data folder: its window must show with the bundled data and
# no error box, and its print dialog must open.
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
warnings=$(mktemp)
trap 'rm -rf "$root" "$warnings"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# No error and no warning; the informational tags are shown, not failed on.
lintian --fail-on error,warning --display-info "$deb"

dpkg-deb -x "$deb" "$root"
expected=(
    usr/bin/velmoran
    usr/bin/velmoran-check
    usr/bin/velmoran-identify
    usr/bin/velmoran-practice
    "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/velmoran/velmoran-print.so"
    usr/share/velmoran/bacteria.txt
    usr/share/velmoran/infections.txt
    usr/share/velmoran/suppl.txt
    usr/share/velmoran/tests.txt
    usr/share/applications/velmoran.desktop
    usr/share/icons/hicolor/scalable/apps/velmoran.svg
    usr/share/metainfo/org.velmoran.Velmoran.metainfo.xml
    usr/share/man/man1/velmoran.1.gz
    usr/share/man/man1/velmoran-check.1.gz
    usr/share/man/man1/velmoran-identify.1.gz
    usr/share/man/man1/velmoran-practice.1.gz
    usr/share/doc/velmoran/copyright
    usr/share/doc/velmoran/changelog.Debian.gz
    usr/share/doc/velmoran/reference-files.md.gz
    usr/share/lintian/overrides/velmoran
)
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -v -x -F "$(printf '%s\n' "${expected[@]}")" || true)
if [ -n "$unexpected" ]; then
    echo "FAIL: the package holds files nobody listed:" >&2
    echo "$unexpected" >&2
    exit 1
fi

# The window needs a Qt platform plugin, which no library it links names.
depends=$(dpkg-deb -f "$deb" Depends)
grep -Eq '(^|, )qt6-qpa-plugins($| |,)' <<<"$depends" || fail "the package does not depend on qt6-qpa-plugins: $depends"

entry="$root/usr/share/applications/velmoran.desktop"
desktop-file-validate "$entry"
grep -qx 'Exec=velmoran' "$entry" || { echo "FAIL: desktop entry does not start velmoran" >&2; exit 1; }
grep -qx 'Path=/usr/share/velmoran' "$entry" || { echo "FAIL: desktop entry does not start in the data folder" >&2; exit 1; }
appstreamcli validate --no-net "$root/usr/share/metainfo/org.velmoran.Velmoran.metainfo.xml" >/dev/null

"$root/usr/bin/velmoran-check" "$root/usr/share/velmoran" >/dev/null

# The licences, in the machine-readable form, for the code and the data.
copyright="$root/usr/share/doc/velmoran/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
for license in Expat CC-BY-4.0; do
    grep -qx "License: $license" "$copyright" || fail "the copyright file does not name $license"
done
grep -q '<project_license>MIT AND CC-BY-4.0</project_license>' \
    "$root/usr/share/metainfo/org.velmoran.Velmoran.metainfo.xml" || fail "the AppStream metadata names another licence"

# The changelog's latest entry is this package's version, and the programs
# say the version it was made from.
version=$(dpkg-deb -f "$deb" Version)
latest=$(zcat "$root/usr/share/doc/velmoran/changelog.Debian.gz" | sed -n 1p)
[[ $latest == "velmoran ($version) "* ]] || fail "the changelog starts with '$latest', not version $version"
for program in velmoran velmoran-check velmoran-identify velmoran-practice; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version)
    [ "$said" = "$program ${version%-*}" ] || fail "$program --version says '$said', the package is $version"
done

# The manual pages render, without a warning from the formatter.
for page in velmoran velmoran-check velmoran-identify velmoran-practice; do
    file="$root/usr/share/man/man1/$page.1.gz"
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -P cat "$file" 2>"$warnings")
    [ ! -s "$warnings" ] || fail "man $page: $(cat "$warnings")"
    title=$(echo "$page" | tr '[:lower:]' '[:upper:]')
    [[ $rendered == "$title(1)"* ]] || fail "man $page does not start with its title"
    grep -q "^NAME" <<<"$rendered" || fail "man $page has no NAME section"
done

xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$here/window_smoke.sh" "$root/usr/bin/velmoran" "$root/usr/share/velmoran"
xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$here/print_smoke.sh" "$root/usr/bin/velmoran" "$root/usr/share/velmoran"
echo "ok: $(basename "$deb") is lintian-clean, holds ${#expected[@]} files, its manual pages render and its program starts on its bundled data and prints"
