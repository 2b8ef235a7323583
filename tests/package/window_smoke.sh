#!/usr/bin/env bash
# window_smoke.sh PROGRAM FOLDER
# Starts PROGRAM in FOLDER on the current X display, waits for its main
# window, fails if an error box shows instead or beside it, then ends it.
# Run it under xvfb-run.
set -euo pipefail
program=$1
folder=$2
main_title="Basic Bacterial Identification"
# The error box is titled with the program file's name.
error_title=$(basename "$program")

# Top-level windows with a class, "title": ("name" "class"); Qt's own 1x1
# helper window carries the program's name too, but no class.
windows() { xwininfo -root -tree 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* \("[^"]*"\): ("[^"]*".*/\1/p' || true; }

cd "$folder"
# A real X window, even when the caller's tests run on the offscreen platform.
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: $program ended before its window showed" >&2
        exit 1
    fi
    if windows | grep -qx "\"$error_title\""; then
        echo "FAIL: an error box showed at start-up" >&2
        exit 1
    fi
    if windows | grep -qx "\"$main_title\""; then
        sleep 0.5
        if windows | grep -qx "\"$error_title\""; then
            echo "FAIL: an error box showed at start-up" >&2
            exit 1
        fi
        echo "ok: the window \"$main_title\" shows, with no error box"
        exit 0
    fi
    sleep 0.2
done
echo "FAIL: no window \"$main_title\" within 20 s" >&2
exit 1
