#!/usr/bin/env bash
# The main job: installs what the build needs, builds the VST3 module in Release, installs it and
# the factory presets where Linux hosts and the plug-in look for them, then loads the installed
# module with the project's own host and prints what a host sees.
set -euo pipefail
cd "$(dirname "$0")/.."

usage()
{
    echo "usage: scripts/build-install.sh [--screenshot FILE.png] [--windows]"
}

screenshot=""
windows=0
while [ "$#" -gt 0 ]; do
    case "$1" in
        --screenshot) screenshot="${2:?}"; shift 2 ;;
        --windows) windows=1; shift ;;
        -h|--help) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done

bash scripts/install-deps.sh

build_dir="${BRANNOX_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$(nproc)" --target KelmarundBrannox_VST3 brannox-host

bundle="$build_dir/plugin/KelmarundBrannox_artefacts/Release/VST3/Brannox.vst3"
host="$(find "$build_dir/tools" -type f -name brannox-host -perm -u+x | head -n 1)"

vst3_dir="$HOME/.vst3"
mkdir -p "$vst3_dir"
rm -rf "$vst3_dir/Brannox.vst3"
cp -R "$bundle" "$vst3_dir/"
echo "Installed $vst3_dir/Brannox.vst3"

preset_dir="$HOME/.local/share/Kelmarund/Brannox/Presets/Factory"
if [ -d resources/presets/Factory ]; then
    mkdir -p "$preset_dir"
    cp resources/presets/Factory/*.kmd "$preset_dir/"
    echo "Installed factory presets in $preset_dir"
fi

"$host" --describe "$vst3_dir/Brannox.vst3"

if [ -n "$screenshot" ]; then
    bash scripts/with-display.sh "$host" --editor-snapshot "$screenshot" "$vst3_dir/Brannox.vst3"
    echo "Saved $screenshot"
fi

if [ "$windows" -eq 1 ]; then
    bash scripts/build-windows.sh
fi
