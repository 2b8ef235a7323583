#!/usr/bin/env bash
# Usage: zip_test.sh contents ZIP
#        zip_test.sh starts ZIP WINE window_probe.exe
#        zip_test.sh answers ZIP WINE window_probe.exe
# contents: the zip holds exactly the three programs, the four reference
# files, their guide and the read-me, whose lines end in CR LF and which says what a
# user needs before the first start.
# starts: unpacked, velmoran.exe started in its folder shows its window and
# no error box, and ends with status 0 when the window is closed.
# answers: velmoran.exe --help and --version show a box and no window, and
# end with status 0; an unknown option shows a box and ends with status 2.
set -euo pipefail
what=$1 zip=$2
title="Basic Bacterial Identification"

case "$what" in
contents)
    expected=$'README.txt\nbacteria.txt\ninfections.txt\nreference-files.md\nsuppl.txt\ntests.txt\nvelmoran-check.exe\nvelmoran-identify.exe\nvelmoran-practice.exe\nvelmoran.exe'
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
    for needed in "Windows 10, version 1607" "Extract all files first" "F1" "SmartScreen" "Run anyway"; do
        if ! printf '%s' "$readme" | tr -d '\r' | tr '\n' ' ' | grep -qF "$needed"; then
            echo "README.txt does not say \"$needed\""
            exit 1
        fi
    done
    echo "the zip holds the two programs, the four reference files, their guide and README.txt"
    ;;
answers)
    wine=$3 probe=$4
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    unzip -q "$zip" -d "$folder"
    cd "$folder"
    for answer in --help:0 --version:0 --verbose:2; do
        option=${answer%:*} expected=${answer#*:}
        "$wine" velmoran.exe "$option" &
        pid=$!
        if ! "$wine" "$probe" wait velmoran 60 >/dev/null; then
            echo "velmoran.exe $option showed no box"
            kill "$pid" 2>/dev/null || true
            exit 1
        fi
        if ! "$wine" "$probe" absent "$title"; then
            echo "velmoran.exe $option opened its window"
            exit 1
        fi
        "$wine" "$probe" close velmoran
        status=0
        wait "$pid" || status=$?
        [ "$status" -eq "$expected" ] || { echo "velmoran.exe $option ended with status $status, not $expected"; exit 1; }
        echo "velmoran.exe $option: a box, then status $status"
    done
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
    echo "Usage: zip_test.sh contents|starts|answers ZIP [WINE PROBE]" >&2
    exit 2
    ;;
esac
