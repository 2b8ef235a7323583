#!/usr/bin/env bash
# Usage: at_density.sh PREFIX DPI DESKTOP PROGRAM.exe [ARGS ...]
# Runs PROGRAM under Wine in the prefix PREFIX, whose screen has DPI pixels
# per inch and is DESKTOP (WIDTHxHEIGHT) large, with VELMORAN_EXPECTED_DPI
# set to DPI so that the program can tell a density Wine did not apply.
# The prefix is made on the first run and kept; its server ends with the run.
set -euo pipefail
prefix=$1 dpi=$2 desktop=$3
shift 3
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$VELMORAN_ROOT/scripts/lib/windows.sh"
start_wine "$prefix" "$dpi" "$desktop"
trap stop_wine EXIT
VELMORAN_EXPECTED_DPI=$dpi "$VELMORAN_WINE" "$@"
