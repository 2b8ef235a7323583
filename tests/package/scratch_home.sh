# Sourced by the tests that check what a program writes: a scratch folder
# with an empty HOME and a working folder holding a copy of the reference
# files in REFERENCE (removed on exit), and the checks of what changed there.
# shellcheck shell=bash

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/work"
cp "$reference"/bacteria.txt "$reference"/infections.txt "$reference"/suppl.txt "$scratch/work/"

# Every file of a folder with its size and time.
snapshot() { (cd "$1" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y' 2>/dev/null); }
before_work=$(snapshot "$scratch/work")

# Fails when the working folder is not as it was at the start.
expect_work_unchanged() {
    local after_work
    after_work=$(snapshot "$scratch/work")
    if [ "$before_work" != "$after_work" ]; then
        echo "FAIL: the working folder changed:" >&2
        diff <(echo "$before_work") <(echo "$after_work") >&2 || true
        exit 1
    fi
}

# What was written under HOME, beyond the font cache that the platform's
# font library keeps for every program.
written_under_home() {
    (cd "$scratch/home" && find . -mindepth 1 -not -path './.cache' -not -path './.cache/fontconfig' \
        -not -path './.cache/fontconfig/*' -print | sort)
}
