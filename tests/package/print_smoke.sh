#!/usr/bin/env bash
# print_smoke.sh PROGRAM FOLDER
# Starts PROGRAM in FOLDER on the current X display, searches (Enter) and
# asks to print (Ctrl+P): the print dialog must open, which the program can
# only show after loading its print module from where it was installed
# beside it. Fails if the error box shows instead. Run it under xvfb-run.
set -euo pipefail
program=$1
folder=$2
main_title="Basic Bacterial Identification"
dialog_title="Print case summary"
error_title="Velmoran case summary"

windows() { xwininfo -root -tree 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* \("[^"]*"\): ("[^"]*".*/\1/p' || true; }
shows() { windows | grep -qx "\"$1\""; }

cd "$folder"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

wait_for() {
    local title=$1
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || { echo "FAIL: $program ended" >&2; exit 1; }
        shows "$error_title" && { echo "FAIL: the error box showed instead of \"$title\"" >&2; exit 1; }
        shows "$title" && return 0
        sleep 0.2
    done
    echo "FAIL: no window \"$title\" within 20 s" >&2
    exit 1
}

wait_for "$main_title"
window=$(xdotool search --name "^$main_title\$" | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Return
sleep 0.5
xdotool key --clearmodifiers ctrl+p
wait_for "$dialog_title"
echo "ok: the print dialog opens; the print module was found beside the program"
