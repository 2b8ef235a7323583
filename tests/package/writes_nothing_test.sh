#!/usr/bin/env bash
# writes_nothing_test.sh PROGRAM REFERENCE_FOLDER
# Runs the program with a fresh HOME in a copy of the reference folder and
# checks that it wrote nothing in either, beyond the font cache that the
# platform's font library keeps for every program.
set -euo pipefail
program=$1
reference=$2
here=$(cd "$(dirname "$0")" && pwd)

source "$here/scratch_home.sh"

HOME="$scratch/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= \
    xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$here/window_smoke.sh" "$program" "$scratch/work"

expect_work_unchanged
written=$(written_under_home)
if [ -n "$written" ]; then
    echo "FAIL: the program wrote under HOME:" >&2
    echo "$written" >&2
    exit 1
fi
echo "ok: nothing written in the working folder or under HOME"
