#!/usr/bin/env bash
# deb_test.sh PACKAGE.deb
# Unpacks the Debian package into a temporary folder, checks what it holds
# and its desktop entry, and starts the unpacked program in the unpacked
# data folder: its window must show with the bundled data and no error box.
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

dpkg-deb -x "$deb" "$root"
expected=(
    usr/bin/velmoran
    usr/bin/velmoran-check
    usr/share/velmoran/bacteria.txt
    usr/share/velmoran/infections.txt
    usr/share/velmoran/suppl.txt
    usr/share/applications/velmoran.desktop
    usr/share/icons/hicolor/scalable/apps/velmoran.svg
    usr/share/metainfo/org.velmoran.Velmoran.metainfo.xml
)
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || { echo "FAIL: the package lacks /$file" >&2; exit 1; }
done
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -v -x -F "$(printf '%s\n' "${expected[@]}")" || true)
if [ -n "$unexpected" ]; then
    echo "FAIL: the package holds files nobody listed:" >&2
    echo "$unexpected" >&2
    exit 1
fi

entry="$root/usr/share/applications/velmoran.desktop"
desktop-file-validate "$entry"
grep -qx 'Exec=velmoran' "$entry" || { echo "FAIL: desktop entry does not start velmoran" >&2; exit 1; }
grep -qx 'Path=/usr/share/velmoran' "$entry" || { echo "FAIL: desktop entry does not start in the data folder" >&2; exit 1; }
appstreamcli validate --no-net "$root/usr/share/metainfo/org.velmoran.Velmoran.metainfo.xml" >/dev/null

"$root/usr/bin/velmoran-check" "$root/usr/share/velmoran" >/dev/null

xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$here/window_smoke.sh" "$root/usr/bin/velmoran" "$root/usr/share/velmoran"
echo "ok: $(basename "$deb") holds ${#expected[@]} files and its program starts on its bundled data"
