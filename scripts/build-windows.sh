#!/usr/bin/env bash
# Cross-builds the Windows x86-64 VST3 module (and the Windows host tool and
# tests) with mingw-w64, installing the toolchain and the static image
# libraries first (scripts/build-windows-deps.sh).
#
#   scripts/build-windows.sh [--no-deps] [build-dir]          (default: build-windows)
#
# --no-deps uses the toolchain and libraries already there and installs or fetches nothing (the
# test suite's way: scripts/test.sh prepares them before the tests).
#
# The bundle ends up at
#   <build-dir>/plugin/KelmarundBrannox_artefacts/Release/VST3/Brannox.vst3
# ready to copy to C:\Program Files\Common Files\VST3\ on a Windows machine;
# the DLL itself is Brannox.vst3/Contents/x86_64-win/Brannox.vst3.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps=1
if [ "${1:-}" = "--no-deps" ]; then
    deps=0
    shift
fi
build="$(realpath -m "${1:-$repo/build-windows}")"
jobs="${BRANNOX_JOBS:-6}"

if [ $deps -eq 1 ]; then
    "$repo/scripts/build-windows-deps.sh" "$build"
elif [ ! -d "$build/deps/prefix/lib" ]; then
    echo "No Windows libraries in $build/deps/prefix: scripts/build-windows-deps.sh $build builds them" >&2
    exit 1
fi

echo "== configuring $build"
cmake -S "$repo" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    -DCMAKE_BUILD_TYPE=Release \
    -DBRANNOX_BUILD_BENCHMARKS=OFF -DBRANNOX_BUILD_TESTS=ON \
    > "$build/configure.log" 2>&1 \
    || { cat "$build/configure.log" >&2; exit 1; }

echo "== building (log: $build/build.log)"
start=$(date +%s)
if ! cmake --build "$build" -j "$jobs" > "$build/build.log" 2>&1; then
    grep -E -A5 'error|Error' "$build/build.log" | head -n 80 >&2
    exit 1
fi
echo "== built in $(( $(date +%s) - start )) s"

module="$build/plugin/KelmarundBrannox_artefacts/Release/VST3/Brannox.vst3/Contents/x86_64-win/Brannox.vst3"
[ -f "$module" ] || { echo "missing $module" >&2; exit 1; }
echo "== $module"
echo "On Windows: copy $(dirname "$(dirname "$(dirname "$module")")")"
echo "  to C:\\Program Files\\Common Files\\VST3\\"
if [ -d "$repo/resources/presets/Factory" ]; then
    echo "  and $repo/resources/presets/Factory/*.kmd"
    echo "  to C:\\Program Files\\Common Files\\Kelmarund\\Brannox\\Presets\\Factory\\"
fi
