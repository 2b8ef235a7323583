#!/usr/bin/env bash
# Usage: at_density.sh PREFIX DPI DESKTOP PROGRAM.exe [ARGS ...]
# Runs PROGRAM under Wine in the prefix PREFIX, whose screen has DPI pixels
# per inch and is DESKTOP (WIDTHxHEIGHT) large, with VELMORAN_EXPECTED_DPI
# set to DPI so that the program can tell a density Wine did not apply.
# DESKTOP is a Wine virtual desktop; "none:WIDTHxHEIGHT" is an X display of
# that size of its own instead, without one, each window an X window.
# The prefix is made on the first run and kept; its server ends with the run.
set -euo pipefail
prefix=$1 dpi=$2 desktop=$3
shift 3
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$VELMORAN_ROOT/scripts/lib/windows.sh"
case $desktop in
none:*)
    start_virtual_display "${desktop#none:}"
    start_wine "$prefix" "$dpi" none
    trap 'stop_wine; stop_virtual_display' EXIT
    ;;
*)
    start_wine "$prefix" "$dpi" "$desktop"
    trap stop_wine EXIT
    ;;
esac
VELMORAN_EXPECTED_DPI=$dpi "$VELMORAN_WINE" "$@"
