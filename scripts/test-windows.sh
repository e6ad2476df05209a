#!/usr/bin/env bash
# Builds the Windows module with its tests (scripts/build-windows.sh) and runs them under Wine.
#
#   scripts/test-windows.sh [build-dir]           (default: build-windows)
#
# The Linux suite runs this as its test "windows.module_under_wine", with a build folder inside
# the Linux build tree.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$repo/build-windows}")"

"$repo/scripts/build-windows.sh" "$build"

# Wine's own files (the prefix and the user profile in it) stay inside the build tree.
export WINEPREFIX="$build/wineprefix"

ctest --test-dir "$build" --output-on-failure -j 4
