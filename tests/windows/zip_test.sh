#!/usr/bin/env bash
# Usage: zip_test.sh contents ZIP
#        zip_test.sh starts ZIP WINE window_probe.exe
# contents: the zip holds exactly the two programs, the three reference
# files and the read-me, whose lines end in CR LF.
# starts: unpacked, velmoran.exe started in its folder shows its window and
# no error box, and ends with status 0 when the window is closed.
set -euo pipefail
what=$1 zip=$2
title="Basic Bacterial Identification"

case "$what" in
contents)
    expected=$'README.txt\nbacteria.txt\ninfections.txt\nsuppl.txt\nvelmoran-check.exe\nvelmoran.exe'
    actual=$(unzip -Z1 "$zip" | LC_ALL=C sort)
    if [ "$actual" != "$expected" ]; then
        printf 'the zip holds:\n%s\nexpected:\n%s\n' "$actual" "$expected"
        exit 1
    fi
    readme=$(unzip -p "$zip" README.txt)
    if [ "$(printf '%s' "$readme" | grep -c $'\r$')" -ne "$(printf '%s\n' "$readme" | wc -l)" ]; then
        echo "README.txt has lines that do not end in CR LF"
        exit 1
    fi
    echo "the zip holds the two programs, the three reference files and README.txt"
    ;;
starts)
    wine=$3 probe=$4
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    unzip -q "$zip" -d "$folder"
    cd "$folder"
    "$wine" velmoran.exe &
    pid=$!
    if ! frame=$("$wine" "$probe" wait "$title" 60); then
        "$wine" "$probe" absent velmoran || echo "an error box titled \"velmoran\" shows"
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    echo "velmoran.exe shows its window at $frame"
    if ! "$wine" "$probe" absent velmoran; then
        echo "an error box titled \"velmoran\" shows"
        kill "$pid"
        exit 1
    fi
    "$wine" "$probe" close "$title"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "velmoran.exe ended with status $status"; exit 1; }
    echo "closed, status 0"
    ;;
*)
    echo "Usage: zip_test.sh contents|starts ZIP [WINE PROBE]" >&2
    exit 2
    ;;
esac
