#!/usr/bin/env bash
# Builds the Windows module with its tests (scripts/build-windows.sh) and runs them under Wine.
#
#   scripts/test-windows.sh [--no-deps] [build-dir [linux-host linux-module]]   (default: build-windows)
#
# Given the Linux build's host tool and module, it also checks that the Windows host tool sees the
# same plug-in in the Windows module as the Linux one does in the Linux module. The Linux suite
# runs this as its test "windows.module_under_wine", with a build folder inside its build tree and
# --no-deps (scripts/build-windows.sh): a test installs and fetches nothing.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_options=()
if [ "${1:-}" = "--no-deps" ]; then
    build_options=(--no-deps)
    shift
fi
build="$(realpath -m "${1:-$repo/build-windows}")"

"$repo/scripts/build-windows.sh" "${build_options[@]}" "$build"

# Wine's own files (the prefix and the user profile in it) stay inside the build tree.
export WINEPREFIX="$build/wineprefix"

# The editor tests open windows: Wine draws them on the caller's display or a private Xvfb.
bash "$repo/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure -j 4

if [ $# -ge 3 ]; then
    echo "== comparing with the Linux module"
    bash "$repo/scripts/with-display.sh" "$repo/tests/windows/compare-hosts.sh" "$2" "$3" \
        "$build/tools/brannox-host.exe" \
        "$build/plugin/KelmarundBrannox_artefacts/Release/VST3/Brannox.vst3/Contents/x86_64-win/Brannox.vst3" \
        "$build/compare"
fi
