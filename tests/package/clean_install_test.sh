#!/usr/bin/env bash
# clean_install_test.sh PACKAGE.deb
# Installs the package with apt-get --no-install-recommends into a fresh,
# minimal Debian 12 root (debootstrap), as a user with nothing but apt would,
# then starts the installed program there: on a virtual display its window
# must show with the bundled data and no error box, and without a display it
# must say so in one line and end with status 1.
# Needs root (for debootstrap and chroot) and Debian's mirror; set
# VELMORAN_DEBIAN_MIRROR to use another one.
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/debian_root.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the clean-install test needs root for debootstrap and chroot" >&2
    exit 0
fi

work=$(mktemp -d /var/tmp/velmoran-clean-install.XXXXXX)
root="$work/root"
trap 'unmount_debian_root; rm -rf --one-file-system "$work"' EXIT

started=$SECONDS
make_debian_root "$root" "$work/debootstrap.log" || exit 1
mount_in_root "$root" proc
cp "$deb" "$root/tmp/"
in_root() { in_debian_root "$root" "$@"; }
in_root DEBIAN_FRONTEND=noninteractive /bin/sh -c \
    "apt-get update -qq && apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb")" \
    >"$work/install.log" 2>&1 || { tail -n 20 "$work/install.log" >&2; fail "apt-get could not install $(basename "$deb")"; }
in_root dpkg-query -W -f='${Status}' qt6-qpa-plugins | grep -q 'install ok installed' \
    || fail "qt6-qpa-plugins was not installed with the package"

# Without a display: one line that says what is needed, status 1, no core dump.
set +e
said=$(in_root velmoran 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a display velmoran ended with status $status: $said"
[ "$(wc -l <<<"$said")" -eq 1 ] || fail "without a display velmoran said more than one line: $said"
grep -q 'desktop session' <<<"$said" || fail "without a display velmoran does not say it needs a desktop session: $said"

# On a virtual display, started the way the desktop entry starts it: in the
# data folder. The X socket and the display's cookie are lent to the root.
mount_in_root "$root" /tmp/.X11-unix
mkdir "$work/bin"
cat >"$work/bin/velmoran" <<EOF
#!/bin/sh
cp "\$XAUTHORITY" "$root/tmp/xauthority"
exec chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="\$DISPLAY" \\
    XAUTHORITY=/tmp/xauthority QT_QPA_PLATFORM=xcb /bin/sh -c 'cd /usr/share/velmoran && exec velmoran'
EOF
chmod +x "$work/bin/velmoran"
xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$here/window_smoke.sh" "$work/bin/velmoran" "$work"
echo "ok: $(basename "$deb") installs without recommends on a fresh Debian 12 root and starts there ($((SECONDS - started)) s)"
