#!/usr/bin/env bash
# The test command: installs what the build needs, builds everything and runs the whole suite.
#
# The third-party validators join the suite when pointed at: BRANNOX_VALIDATORS_DIR, a folder
# holding `pluginval` and `validator`, or BRANNOX_PLUGINVAL and BRANNOX_VST3_VALIDATOR for each.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${BRANNOX_BUILD_DIR:-build}"
jobs="${BRANNOX_JOBS:-$(nproc)}"

if [ -n "${BRANNOX_VALIDATORS_DIR:-}" ]; then
    : "${BRANNOX_PLUGINVAL:=$BRANNOX_VALIDATORS_DIR/pluginval}"
    : "${BRANNOX_VST3_VALIDATOR:=$BRANNOX_VALIDATORS_DIR/validator}"
fi
validator_options=()
validator_packages=()
for tool in BRANNOX_PLUGINVAL BRANNOX_VST3_VALIDATOR; do
    if [ -n "${!tool:-}" ]; then
        validator_options+=("-D$tool=$(realpath "${!tool}")")
        # The libraries the prebuilt tools load, and a display for pluginval's editor tests.
        validator_packages=(libflac12 libvorbis0a libvorbisenc2 libvorbisfile3 libogg0 libfreetype6
                            libpng16-16 libjpeg62-turbo libasound2 libbrotli1 xvfb xauth)
    fi
done

bash scripts/install-deps.sh "${validator_packages[@]}"
# The Windows cross toolchain, Wine and the Windows module's static image libraries (fetched as
# Debian source packages): all of it here, so the Windows test under CTest only builds and runs.
bash scripts/build-windows-deps.sh "$build_dir/windows"

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "${validator_options[@]}"
cmake --build "$build_dir" -j "$jobs"

# Tests run with a throwaway HOME so nothing touches the user's own presets or settings.
export HOME="$(mktemp -d)"
trap 'rm -rf "$HOME"' EXIT

bash scripts/with-display.sh ctest --test-dir "$build_dir" --output-on-failure -j "$(( jobs > 8 ? 8 : jobs ))"
