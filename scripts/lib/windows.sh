# Shared by the scripts that build the Windows programs and run them under
# Wine: the cross build and a throwaway Wine prefix inside it.
# shellcheck shell=bash
# Needs lib/common.sh first.

VELMORAN_WINDOWS_BUILD="$VELMORAN_ROOT/build/windows"

# configure_and_build_windows [CMAKE_ARGS ...]: the release programs and
# their tests, cross-built with MinGW-w64.
configure_and_build_windows() {
    configure_windows "$@"
    cmake --build "$VELMORAN_WINDOWS_BUILD"
}

configure_windows() {
    cmake -S "$VELMORAN_ROOT" -B "$VELMORAN_WINDOWS_BUILD" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$VELMORAN_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DVELMORAN_BUILD_APP=OFF -DVELMORAN_BUILD_BENCH=OFF "$@" >/dev/null
}

# The 64-bit loader itself: /usr/bin/wine warns on every start that the
# 32-bit half is missing.
velmoran_wine() {
    if [ -x /usr/lib/wine/wine64 ]; then
        echo /usr/lib/wine/wine64
    else
        command -v wine64 || command -v wine
    fi
}

# start_wine [PREFIX] [DPI] [DESKTOP]: exports WINEPREFIX (by default in
# the build folder), creates the prefix once, sets its density (DPI pixels
# per inch, default 96) and its virtual desktop (DESKTOP, default
# 1280x1024, or "none"), and keeps one wineserver running until stop_wine,
# so that each program starts quickly. In a virtual desktop Wine draws the
# frames and manages the windows itself, as Windows does, instead of
# leaving them to an X window manager that Xvfb lacks: showing and hiding a
# window then waits for nobody. Without one, each window is an X window.
start_wine() {
    local dpi=${2:-96} desktop=${3:-1280x1024} settings
    # Wine takes only an absolute prefix.
    export WINEPREFIX
    WINEPREFIX=$(realpath -m "${1:-$VELMORAN_WINDOWS_BUILD/wineprefix}")
    export WINEDEBUG=-all
    # No Mono or Gecko installer dialogs: the programs need neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export VELMORAN_WINE
    VELMORAN_WINE=$(velmoran_wine)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix $WINEPREFIX ..." >&2
        "$VELMORAN_WINE" wineboot -i >/dev/null 2>&1
    fi
    settings="$WINEPREFIX/velmoran-settings"
    if [ "$(cat "$settings" 2>/dev/null)" != "$dpi $desktop" ]; then
        if [ "$desktop" = none ]; then
            "$VELMORAN_WINE" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
        else
            "$VELMORAN_WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
            "$VELMORAN_WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f \
                >/dev/null 2>&1
        fi
        "$VELMORAN_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        # The settings take effect in a new session.
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        echo "$dpi $desktop" >"$settings"
    fi
    wineserver -p 2>/dev/null || true
    # The first program started also starts Wine's services and desktop,
    # which live on and would keep its output open: a test run waiting for
    # that output would wait for ever. They start here, with no output.
    "$VELMORAN_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# Ends every Wine process of the prefix and its server.
stop_wine() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
}

# start_virtual_display [SIZE]: an Xvfb of its own on a free display
# number, SIZE (default 1280x1024) large, exported as DISPLAY, for Wine's
# windows; stop_virtual_display ends it.
start_virtual_display() {
    local size=${1:-1280x1024} number_file tries
    number_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$number_file" 2>/dev/null &
    VELMORAN_XVFB_PID=$!
    for tries in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    [ -s "$number_file" ] || { echo "Xvfb did not start" >&2; rm -f "$number_file"; return 1; }
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
}

stop_virtual_display() {
    if [ -n "${VELMORAN_XVFB_PID:-}" ]; then
        kill "$VELMORAN_XVFB_PID" 2>/dev/null || true
        wait "$VELMORAN_XVFB_PID" 2>/dev/null || true
    fi
}

# Wine on a virtual display of its own, both ended when the script ends.
start_wine_on_virtual_display() {
    start_virtual_display
    start_wine "$@"
    trap 'stop_wine; stop_virtual_display' EXIT
}

# windows_screenshots FOLDER: velmoran.exe on the bundled files under Wine,
# driven by the keyboard and the pointer as a user would, saved in FOLDER:
#   screenshot-windows.png, -120dpi.png     the window at 96 and 120 ppi
#   screenshot-windows-candidates.png       after a search, with View >
#                                           Candidates beside it
#   screenshot-windows-tooltip.png          the pointer resting on "Clump"
#   screenshot-windows-guide.png            Help > Using Velmoran
# the last three at 96 ppi and again at 144 ppi (-144dpi.png), and the
# Candidates window on a 1366 x 768 screen at 144 ppi
# (screenshot-windows-candidates-1366x768-144dpi.png). Wine runs in
# a prefix of its own with a virtual desktop, so that Wine draws the
# windows' frames and titles, and the density is set the way Windows keeps
# it (LogPixels).
windows_screenshots() {
    local out=$1
    configure_windows
    cmake --build "$VELMORAN_WINDOWS_BUILD" --target velmoran_win32 window_probe >/dev/null
    start_virtual_display 2560x1600
    trap 'stop_wine; stop_virtual_display' EXIT
    windows_scenes "$out" 96 1920x1080 "" main candidates tooltip guide
    windows_scenes "$out" 120 1920x1080 -120dpi main
    windows_scenes "$out" 144 2560x1600 -144dpi candidates tooltip guide
    windows_scenes "$out" 144 1366x768 -1366x768-144dpi candidates
}

# windows_scenes FOLDER DPI DESKTOP SUFFIX SCENE...: one run of velmoran.exe
# at DPI on a DESKTOP large virtual desktop, shown in each SCENE in turn.
windows_scenes() {
    local out=$1 dpi=$2 desktop=$3 suffix=$4
    shift 4
    local probe="$VELMORAN_WINDOWS_BUILD/tests/windows/window_probe.exe"
    local program="$VELMORAN_WINDOWS_BUILD/win32/velmoran.exe"
    local title="Basic Bacterial Identification" main scene pid screen
    start_wine "$VELMORAN_WINDOWS_BUILD/wineprefix-screenshot" "$dpi" "$desktop"
    (cd "$VELMORAN_ROOT/reference" && exec "$VELMORAN_WINE" "$program") &
    pid=$!
    main=$("$VELMORAN_WINE" "$probe" wait "$title" 60) || { echo "velmoran.exe showed no window" >&2; return 1; }
    screen=$(xwininfo -root -tree | awk '/Wine desktop/ { print $1; exit }')
    sleep 1  # let it paint
    local x y
    for scene in "$@"; do
        case $scene in
        main)
            windows_shot "$screen" "$out/screenshot-windows$suffix.png" "$main"
            ;;
        tooltip)
            local tip
            read -r x y < <("$VELMORAN_WINE" "$probe" center "$title" 213 | tr -d '\r')  # rgShape's "Clump"
            xdotool mousemove "$x" "$y"
            tip=$("$VELMORAN_WINE" "$probe" tooltip 10) || { echo "no tooltip showed" >&2; return 1; }
            sleep 0.5
            windows_shot "$screen" "$out/screenshot-windows-tooltip$suffix.png" "$main" "$tip"
            xdotool mousemove 0 0
            sleep 0.5
            ;;
        candidates)
            # Gram-negative rods in community-acquired pneumonia: several
            # candidates match, and the window says what tells them apart.
            "$VELMORAN_WINE" "$probe" keys "$title" alt+t down return
            local candidates
            candidates=$(windows_open "$title" ctrl+k Candidates) || { echo "no Candidates window" >&2; return 1; }
            sleep 1
            # Opening it may move the main window to make room beside it.
            local moved
            moved=$("$VELMORAN_WINE" "$probe" wait "$title" 10)
            windows_shot "$screen" "$out/screenshot-windows-candidates$suffix.png" "$moved" "$candidates"
            "$VELMORAN_WINE" "$probe" keys Candidates escape
            ;;
        guide)
            local guide
            guide=$(windows_open "$title" f1 "Using Velmoran") || { echo "no guide window" >&2; return 1; }
            sleep 1
            windows_shot "$screen" "$out/screenshot-windows-guide$suffix.png" "$guide"
            "$VELMORAN_WINE" "$probe" keys "Using Velmoran" escape
            ;;
        esac
    done
    "$VELMORAN_WINE" "$probe" close "$title"
    wait "$pid" 2>/dev/null || true
    stop_wine
}

# windows_open TITLE KEY OPENED: types KEY into the window TITLE until a
# window OPENED shows, and prints its frame. A window that has just started
# may not take the first key.
windows_open() {
    local title=$1 key=$2 opened=$3 probe="$VELMORAN_WINDOWS_BUILD/tests/windows/window_probe.exe" try
    for try in 1 2 3; do
        "$VELMORAN_WINE" "$probe" keys "$title" "$key"
        "$VELMORAN_WINE" "$probe" wait "$opened" 10 2>/dev/null && return 0
    done
    return 1
}

# windows_shot SCREEN FILE FRAME...: the part of the virtual desktop SCREEN
# that holds every FRAME ("left top width height"), saved as FILE.
windows_shot() {
    local screen=$1 file=$2 left=999999 top=999999 right=0 bottom=0 frame x y w h
    shift 2
    for frame in "$@"; do
        # Wine's programs end their lines with CR LF.
        read -r x y w h <<<"${frame//$'\r'/}"
        ((x < left)) && left=$x
        ((y < top)) && top=$y
        ((x + w > right)) && right=$((x + w))
        ((y + h > bottom)) && bottom=$((y + h))
    done
    ((left < 0)) && left=0
    ((top < 0)) && top=0
    import -window "$screen" -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage "$file"
    echo "saved $file"
}
