#!/usr/bin/env bash
# saves_only_the_pdf_test.sh SESSION REFERENCE_FOLDER
# Runs SESSION, a user's session that saves the case summary as PDF through
# the real file dialog (tests/app/saves_only_the_pdf.cpp), with a fresh HOME
# in a copy of the reference folder, and checks that the PDF is the only
# file it wrote: none in the working folder, nothing else under HOME (no
# QtProject.conf of the dialog's), beyond the font cache that the
# platform's font library keeps for every program.
set -euo pipefail
session=$1
reference=$2

source "$(dirname "$0")/scratch_home.sh"

(cd "$scratch/work" && HOME="$scratch/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= \
    XDG_CONFIG_DIRS= QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$session")

expect_work_unchanged
written=$(written_under_home)
if ! [[ "$written" =~ ^\./case-summary-[0-9-]+\.pdf$ ]]; then
    echo "FAIL: under HOME the session wrote, beside or instead of the one PDF:" >&2
    echo "${written:-nothing}" >&2
    exit 1
fi
echo "ok: the PDF ${written#./} is the only file written"
