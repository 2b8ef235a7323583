#!/usr/bin/env bash
# Usage: system_dlls_only.sh OBJDUMP PROGRAM.exe ...
# Fails when a program imports a DLL that a bare 64-bit Windows lacks.
set -euo pipefail
objdump=$1
shift
windows_dlls=' kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll advapi32.dll shell32.dll
 shlwapi.dll ole32.dll oleaut32.dll oleacc.dll uxtheme.dll dwmapi.dll shcore.dll msvcrt.dll ntdll.dll
 imm32.dll version.dll '
status=0
for program in "$@"; do
    dlls=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }')
    [ -n "$dlls" ] || { echo "$program: no imported DLL found; is it a Windows program?"; status=1; }
    for dll in $dlls; do
        case "$windows_dlls" in
        *" $dll "*) ;;
        *) echo "$program needs $dll, which Windows does not have"; status=1 ;;
        esac
    done
    echo "$(basename "$program"):" $dlls
done
exit $status
