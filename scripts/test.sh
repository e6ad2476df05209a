#!/usr/bin/env bash
# The test command: installs what the build needs, builds everything and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The Windows cross toolchain and Wine: with them the suite also builds and tests the Windows module.
bash scripts/build-windows-deps.sh --toolchain-only

build_dir="${BRANNOX_BUILD_DIR:-build}"
jobs="${BRANNOX_JOBS:-$(nproc)}"

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$jobs"

# Tests run with a throwaway HOME so nothing touches the user's own presets or settings.
export HOME="$(mktemp -d)"
trap 'rm -rf "$HOME"' EXIT

bash scripts/with-display.sh ctest --test-dir "$build_dir" --output-on-failure -j "$(( jobs > 8 ? 8 : jobs ))"

# The fuzz targets in their sanitizer build: the corpus, then a bounded number of new inputs.
BRANNOX_JOBS="$jobs" bash scripts/fuzz.sh
