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

# start_wine [PREFIX]: exports WINEPREFIX (by default in the build folder),
# creates the prefix once, and keeps one wineserver running until
# stop_wine, so that each program starts quickly.
start_wine() {
    export WINEPREFIX=${1:-$VELMORAN_WINDOWS_BUILD/wineprefix}
    export WINEDEBUG=-all
    # No Mono or Gecko installer dialogs: the programs need neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export VELMORAN_WINE
    VELMORAN_WINE=$(velmoran_wine)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix $WINEPREFIX ..." >&2
        "$VELMORAN_WINE" wineboot -i >/dev/null 2>&1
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

# start_virtual_display: an Xvfb of its own on a free display number,
# exported as DISPLAY, for Wine's windows; stop_virtual_display ends it.
start_virtual_display() {
    local number_file tries
    number_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$number_file" 2>/dev/null &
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
# at 96 and at 120 ppi, saved as FOLDER/screenshot-windows.png and
# FOLDER/screenshot-windows-120dpi.png. Wine runs in a prefix of its own
# with a virtual desktop, so that Wine draws the window's frame and title,
# and the density is set the way Windows keeps it (LogPixels).
windows_screenshots() {
    local out=$1 prefix="$VELMORAN_WINDOWS_BUILD/wineprefix-screenshot"
    local probe="$VELMORAN_WINDOWS_BUILD/tests/windows/window_probe.exe"
    local program="$VELMORAN_WINDOWS_BUILD/win32/velmoran.exe"
    local title="Basic Bacterial Identification" dpi file frame desktop pid
    configure_windows
    cmake --build "$VELMORAN_WINDOWS_BUILD" --target velmoran_win32 window_probe >/dev/null
    start_virtual_display
    trap 'stop_wine; stop_virtual_display' EXIT
    for dpi in 96 120; do
        file="$out/screenshot-windows.png"
        [ "$dpi" = 96 ] || file="$out/screenshot-windows-${dpi}dpi.png"
        start_wine "$prefix"
        "$VELMORAN_WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        "$VELMORAN_WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
        "$VELMORAN_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        # The settings take effect in a new session.
        stop_wine
        start_wine "$prefix"
        (cd "$VELMORAN_ROOT/reference" && exec "$VELMORAN_WINE" "$program") &
        pid=$!
        frame=$("$VELMORAN_WINE" "$probe" wait "$title" 60) || { echo "velmoran.exe showed no window" >&2; return 1; }
        sleep 1  # let it paint
        desktop=$(xwininfo -root -tree | awk '/Wine desktop/ { print $1; exit }')
        read -r left top width height <<<"$frame"
        import -window "$desktop" -crop "${width}x${height}+${left}+${top}" +repage "$file"
        "$VELMORAN_WINE" "$probe" close "$title"
        wait "$pid" 2>/dev/null || true
        stop_wine
        echo "saved $file"
    done
}
