#!/usr/bin/env bash
# Runs the project's host tool on both modules, the Linux one natively and the Windows one under
# Wine, and checks that a host sees the same plug-in: the same description (apart from the
# platform's entry points, the library path and the byte order of the class identifiers) and the
# same rendered audio, sample for sample.
#
#   compare-hosts.sh LINUX_HOST LINUX_BUNDLE WINDOWS_HOST_EXE WINDOWS_DLL WORK_DIR
#
# WINEPREFIX must be set (scripts/wine-run.sh).
set -euo pipefail

linux_host="$1"
linux_module="$2"
windows_host="$3"
windows_module="$4"
work="$5"

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_run="$here/../../scripts/wine-run.sh"

rm -rf "$work"
mkdir -p "$work"
failures=0

fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Windows programs see the build machine's files under drive Z:.
winpath()
{
    echo "Z:${1//\//\\}"
}

run_windows_host()
{
    "$wine_run" "$windows_host" "$@" | tr -d '\r'
}

# The Windows module stores a class identifier in COM order: the first word and the two halves of
# the second little-endian. Put it back into the order the Linux module stores it.
to_linux_cid_order()
{
    sed -E 's/cid (..)(..)(..)(..) (..)(..)(..)(..) /cid \4\3\2\1 \6\5\8\7 /'
}

# -- what a host sees --------------------------------------------------------------------------
"$linux_host" --describe "$linux_module" > "$work/linux.txt"
run_windows_host --describe "$(winpath "$windows_module")" > "$work/windows-raw.txt"

grep -q '^exports: GetPluginFactory yes, InitDll yes, ExitDll yes$' "$work/windows-raw.txt" \
    || fail "Windows entry points: $(grep '^exports:' "$work/windows-raw.txt")"
grep -q '^exports: GetPluginFactory yes, ModuleEntry yes, ModuleExit yes$' "$work/linux.txt" \
    || fail "Linux entry points: $(grep '^exports:' "$work/linux.txt")"

# The class identifiers as the Windows module stores them, before any reordering.
grep -q 'cid 01EFCDAB 8291EBFA 4B4C4D44 62726E78$' "$work/windows-raw.txt" \
    || fail "Windows component class identifier not in COM order"
grep -q 'cid 01EFCDAB 3412CDAB 4B4C4D44 62726E78$' "$work/windows-raw.txt" \
    || fail "Windows controller class identifier not in COM order"

strip_platform()
{
    grep -v -E '^(library|exports): '
}
to_linux_cid_order < "$work/windows-raw.txt" | strip_platform > "$work/windows.txt"
strip_platform < "$work/linux.txt" > "$work/linux-common.txt"

if ! diff -u "$work/linux-common.txt" "$work/windows.txt" > "$work/describe.diff"; then
    fail "the hosts see different plug-ins:"
    cat "$work/describe.diff" >&2
fi
grep -q '^parameters: 19 (bypass: "Bypass")' "$work/windows.txt" \
    || fail "Windows parameters: $(grep '^parameters:' "$work/windows.txt")"

# -- audio -------------------------------------------------------------------------------------
# The C runtimes' maths functions (exp, sin, cos, log10) round differently in the last bit, so the
# modules' outputs agree to a few units in the last place, not bit for bit: the onset and the
# loudest echo (the delay) must fall on the same samples, and every sample within the tolerance.
# Chaos draws from rand, whose sequence and range (32767 on Windows) differ: levels only.
tolerance=1e-5
cases=(
    "defaults|--tolerance $tolerance|--length 48000 --rate 48000"
    "mono-stereo|--tolerance $tolerance|--length 30000 --rate 44100 --layout mono-stereo --block 257"
    "mono-mono|--tolerance $tolerance|--length 30000 --rate 44100 --layout mono-mono --block 100"
    "ideal-short-buffer|--tolerance $tolerance|--length 30000 --set Quality=Ideal --set Buffer=512 --set Time=20"
    "vintage-full-feedback|--tolerance $tolerance|--length 60000 --set Quality=Vintage --set Feedback=200 --set HighPass=200"
    "chaos|--level-db 1|--length 96000 --set ModChaos=100 --set ModDepth=100 --set Feedback=80"
)

render_both()
{
    local name="$1"
    shift
    "$linux_host" "$linux_module" --impulse "$work/$name-linux.wav" "$@" > "$work/$name-linux.log" 2>&1 \
        || { fail "$name: Linux render failed"; cat "$work/$name-linux.log" >&2; return 1; }
    run_windows_host "$(winpath "$windows_module")" --impulse "$(winpath "$work/$name-windows.wav")" "$@" \
        > "$work/$name-windows.log" 2>&1 \
        || { fail "$name: Windows render failed"; cat "$work/$name-windows.log" >&2; return 1; }
}

for entry in "${cases[@]}"; do
    IFS='|' read -r name check options <<< "$entry"
    read -r -a options <<< "$options"
    read -r -a check <<< "$check"
    render_both "$name" "${options[@]}" || continue
    if result="$(python3 "$here/compare-wav.py" "$work/$name-linux.wav" "$work/$name-windows.wav" "${check[@]}" 2>&1)"; then
        echo "audio $name: $result"
    else
        fail "audio $name: $result"
    fi
done

# -- state -------------------------------------------------------------------------------------
# A state block saved by either module restores the same settings in both: the render after the
# restore equals, bit for bit, the same platform's render with the settings applied directly.
settings=(--set Time=100 --set Feedback=-50 --set Quality=Ideal --set Mix=80)
render=(--impulse --length 30000)
"$linux_host" "$linux_module" "${settings[@]}" --save-state "$work/linux.state" \
    "${render[0]}" "$work/direct-linux.wav" "${render[@]:1}" > "$work/state-linux.log" 2>&1 \
    || fail "Linux state save failed: $(cat "$work/state-linux.log")"
run_windows_host "$(winpath "$windows_module")" "${settings[@]}" --save-state "$(winpath "$work/windows.state")" \
    "${render[0]}" "$(winpath "$work/direct-windows.wav")" "${render[@]:1}" > "$work/state-windows.log" 2>&1 \
    || fail "Windows state save failed: $(cat "$work/state-windows.log")"

grep -a -q 'presetPath="C:/Program Files/Common Files/Kelmarund/Brannox/Presets/Factory/Default.kmd"' \
    "$work/windows.state" || fail "the Windows state names no default preset under Common Files"

state_failures=$failures
for saved in linux windows; do
    "$linux_host" "$linux_module" --load-state "$work/$saved.state" \
        "${render[0]}" "$work/from-$saved-linux.wav" "${render[@]:1}" > /dev/null 2>&1 \
        && cmp -s "$work/from-$saved-linux.wav" "$work/direct-linux.wav" \
        || fail "the Linux module restores the $saved state differently"
    run_windows_host "$(winpath "$windows_module")" --load-state "$(winpath "$work/$saved.state")" \
        "${render[0]}" "$(winpath "$work/from-$saved-windows.wav")" "${render[@]:1}" > /dev/null 2>&1 \
        && cmp -s "$work/from-$saved-windows.wav" "$work/direct-windows.wav" \
        || fail "the Windows module restores the $saved state differently"
done
[ $failures -ne $state_failures ] || echo "state: both modules restore both modules' states alike"

# Project blocks whose VST3 client trailer is hostile (tests/corpus/state/trailer-*): both modules,
# each built with the mended client, load them without crashing and play alike afterwards, which
# also shows the bypass taken the same way.
hostile_failures=$failures
for hostile in "$here/../corpus/state"/trailer-*.state; do
    name="$(basename "$hostile" .state)"
    "$linux_host" "$linux_module" --load-state "$hostile" \
        "${render[0]}" "$work/$name-linux.wav" "${render[@]:1}" > "$work/$name-linux.log" 2>&1 \
        || { fail "$name: the Linux module fails on it"; continue; }
    timeout 120 "$wine_run" "$windows_host" "$(winpath "$windows_module")" --load-state "$(winpath "$hostile")" \
        "${render[0]}" "$(winpath "$work/$name-windows.wav")" "${render[@]:1}" > "$work/$name-windows.log" 2>&1 \
        || { fail "$name: the Windows module fails on it"; continue; }
    python3 "$here/compare-wav.py" "$work/$name-linux.wav" "$work/$name-windows.wav" --tolerance "$tolerance" > /dev/null 2>&1 \
        || fail "$name: the modules play differently after loading it"
done
[ $failures -ne $hostile_failures ] || echo "state: both modules load the hostile client trailers alike"

# -- editor ------------------------------------------------------------------------------------
# Both editors open under the display the suite runs with (Wine draws into it through X) and
# their pictures are kept side by side; text is drawn by FreeType on Linux and GDI on Windows, so
# only the window sizes must agree.
with_display="$here/../../scripts/with-display.sh"
# The Wine prefix outlives the run: start without a stored editor scale, as the Linux side does.
appdata_settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kelmarund/Brannox/Brannox.settings"
rm -f "$appdata_settings"
if bash "$with_display" "$linux_host" --editor-snapshot "$work/editor-linux.png" "$linux_module" \
        > "$work/editor-linux.log" 2>&1 \
    && bash "$with_display" "$wine_run" "$windows_host" --editor-snapshot "$(winpath "$work/editor-windows.png")" \
        "$(winpath "$windows_module")" 2>&1 | tr -d '\r' > "$work/editor-windows.log"; then
    linux_size="$(grep -o -E '^editor [0-9]+ x [0-9]+' "$work/editor-linux.log" || true)"
    windows_size="$(grep -o -E '^editor [0-9]+ x [0-9]+' "$work/editor-windows.log" || true)"
    if [ -z "$windows_size" ] || [ "$linux_size" != "$windows_size" ] || [ ! -s "$work/editor-windows.png" ]; then
        fail "editor: Linux '$linux_size', Windows '$windows_size'"
    else
        echo "$windows_size on both: $work/editor-linux.png, $work/editor-windows.png"
    fi
else
    fail "editor snapshot failed:"
    cat "$work/editor-linux.log" "$work/editor-windows.log" >&2 || true
fi

# The scale the host stores in the user's settings file (on Windows under the roaming application
# data in Wine's profile) is the scale the editor opens at, on both platforms.
bash "$with_display" "$linux_host" --scale 1.4 --editor-snapshot "$work/editor-linux-1.4.png" "$linux_module" \
    > "$work/editor-linux-1.4.log" 2>&1 || true
bash "$with_display" "$wine_run" "$windows_host" --scale 1.4 --editor-snapshot "$(winpath "$work/editor-windows-1.4.png")" \
    "$(winpath "$windows_module")" 2>&1 | tr -d '\r' > "$work/editor-windows-1.4.log" || true
linux_size="$(grep -o -E '^editor [0-9]+ x [0-9]+' "$work/editor-linux-1.4.log" || true)"
windows_size="$(grep -o -E '^editor [0-9]+ x [0-9]+' "$work/editor-windows-1.4.log" || true)"
if [ ! -f "$appdata_settings" ]; then
    fail "no Windows settings file at $appdata_settings"
elif [ -z "$windows_size" ] || [ "$linux_size" != "$windows_size" ] || [ "$windows_size" = "editor 589 x 430" ]; then
    fail "editor at scale 1.4: Linux '$linux_size', Windows '$windows_size'"
else
    echo "$windows_size at scale 1.4 on both, the Windows setting in the roaming application data"
fi
rm -f "$appdata_settings"

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed; outputs in $work" >&2
    exit 1
fi
echo "the Windows module matches the Linux module"
