#!/usr/bin/env bash
# writes_nothing_test.sh PROGRAM REFERENCE_FOLDER
# Runs the program with a fresh HOME in a copy of the reference folder and
# checks that it wrote nothing in either, beyond the font cache that the
# platform's font library keeps for every program.
set -euo pipefail
program=$1
reference=$2
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/work"
cp "$reference"/bacteria.txt "$reference"/infections.txt "$reference"/suppl.txt "$scratch/work/"

snapshot() { (cd "$1" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y' 2>/dev/null); }
before_work=$(snapshot "$scratch/work")

HOME="$scratch/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= \
    xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$here/window_smoke.sh" "$program" "$scratch/work"

after_work=$(snapshot "$scratch/work")
if [ "$before_work" != "$after_work" ]; then
    echo "FAIL: the working folder changed:" >&2
    diff <(echo "$before_work") <(echo "$after_work") >&2 || true
    exit 1
fi
written=$(cd "$scratch/home" && find . -mindepth 1 -not -path './.cache' -not -path './.cache/fontconfig' \
    -not -path './.cache/fontconfig/*' -print)
if [ -n "$written" ]; then
    echo "FAIL: the program wrote under HOME:" >&2
    echo "$written" >&2
    exit 1
fi
echo "ok: nothing written in the working folder or under HOME"
