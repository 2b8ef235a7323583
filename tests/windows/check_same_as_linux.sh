#!/usr/bin/env bash
# Usage: check_same_as_linux.sh WINE velmoran-check.exe LINUX_VELMORAN_CHECK
# Runs both programs on the same folders, from tests/check, and fails when
# their reports or exit statuses differ. Windows ends lines with CR LF and
# joins paths with backslashes; nothing else may differ.
set -uo pipefail
wine=$1 windows=$2 linux=$3
cases=(
    ../../reference        # the bundled files: no problem
    fixtures/broken        # errors with file, line and column
    fixtures/mistyped      # a warning and an error
    fixtures/incomplete    # a missing file
    fixtures/broken/suppl.txt  # not a folder: a usage error
    --version
    --help
)
status=0
for folder in "${cases[@]}"; do
    expected=$("$linux" "$folder" 2>&1)
    expected_status=$?
    actual=$("$wine" "$windows" "$folder" 2>&1 | tr -d '\r' | tr '\\' '/')
    actual_status=${PIPESTATUS[0]}
    if [ "$actual" != "$expected" ] || [ "$actual_status" != "$expected_status" ]; then
        echo "velmoran-check $folder differs:"
        echo "--- Linux, status $expected_status"
        echo "$expected"
        echo "--- Windows, status $actual_status"
        echo "$actual"
        status=1
    else
        echo "velmoran-check $folder: status $actual_status, same report"
    fi
done
exit $status
