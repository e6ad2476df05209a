#!/usr/bin/env bash
# Checks that the Windows module exports exactly the VST3 entry points and imports nothing but
# Windows system DLLs (no MinGW runtime, no image or zlib DLLs).
set -euo pipefail

module="$1"
objdump="${OBJDUMP:-x86_64-w64-mingw32-objdump}"

dump="$("$objdump" -p "$module")"

exports="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<< "$dump" \
    | awk '/\[ *[0-9]+\]/ { print $NF }' | sort | tr '\n' ' ')"
if [ "$exports" != "ExitDll GetPluginFactory InitDll " ]; then
    echo "unexpected exports: $exports" >&2
    exit 1
fi

system_dlls="advapi32 comctl32 comdlg32 crypt32 d2d1 dwrite dxgi gdi32 imm32 kernel32 msvcrt
              ole32 oleaut32 opengl32 rpcrt4 setupapi shell32 shlwapi user32 uxtheme version
              wininet winmm ws2_32 wsock32"
system_dlls=" $(tr -s ' \n' '  ' <<< "$system_dlls") "
status=0
imports="$(awk '/DLL Name:/ { print $3 }' <<< "$dump")"
[ -n "$imports" ] || { echo "no imports found" >&2; exit 1; }
for dll in $imports; do
    name="$(tr '[:upper:]' '[:lower:]' <<< "${dll%.*}")"
    if [[ "$system_dlls" != *" $name "* ]]; then
        echo "imports a non-system DLL: $dll" >&2
        status=1
    fi
done
echo "exports: $exports"
echo "imports: $(tr '\n' ' ' <<< "$imports")"
exit $status
