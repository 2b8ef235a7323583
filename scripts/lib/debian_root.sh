# A fresh, minimal Debian 12 root made with debootstrap, for the checks that
# must see only what a new machine has: the package's install test and the
# run of scripts/test in a fresh root. Needs root.
# VELMORAN_DEBIAN_MIRROR and VELMORAN_DEBIAN_SECURITY_MIRROR name other
# mirrors than deb.debian.org.
# shellcheck shell=bash

debian_mirror=${VELMORAN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
debian_security_mirror=${VELMORAN_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

# The mount points in the root, in the order they were mounted.
debian_root_mounts=()

# make_debian_root ROOT LOG: debootstrap's minimal variant of bookworm in
# ROOT, with the updates and the security archive in its sources; its
# output goes to LOG, and its last lines to stderr when it fails.
make_debian_root() {
    local root=$1 log=$2
    if ! debootstrap --variant=minbase bookworm "$root" "$debian_mirror" >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "FAIL: debootstrap of Debian 12 from $debian_mirror failed" >&2
        return 1
    fi
    cat >"$root/etc/apt/sources.list" <<EOF
deb $debian_mirror bookworm main
deb $debian_security_mirror bookworm-security main
deb $debian_mirror bookworm-updates main
EOF
}

# mount_in_root ROOT WHAT: WHAT is proc, sys, or a folder of this machine
# (such as /dev) lent to the root at the same place, with what is mounted
# under it. A lent folder is a slave of this machine's: unmounting it in the
# root never unmounts anything here.
mount_in_root() {
    local root=$1 what=$2
    case $what in
        proc) mount -t proc proc "$root/proc" && debian_root_mounts+=("$root/proc") ;;
        sys) mount -t sysfs sysfs "$root/sys" && debian_root_mounts+=("$root/sys") ;;
        *)
            mkdir -p "$root$what"
            mount --rbind "$what" "$root$what" && mount --make-rslave "$root$what" \
                && debian_root_mounts+=("$root$what")
            ;;
    esac
}

# Unmounts what mount_in_root mounted, the last first; a busy mount is
# detached all the same.
unmount_debian_root() {
    local n point
    for ((n = ${#debian_root_mounts[@]} - 1; n >= 0; n--)); do
        point=${debian_root_mounts[n]}
        mountpoint -q "$point" 2>/dev/null && umount -l "$point"
    done
    debian_root_mounts=()
    return 0
}

# in_debian_root ROOT COMMAND...: COMMAND in the root, as root, with only a
# PATH and HOME in its environment (and what COMMAND sets with env).
in_debian_root() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"
}
