#!/usr/bin/env bash
# Runs a Windows program under wine64, quietly, in a private Wine prefix (created on first use).
#
#   WINEPREFIX=<dir> scripts/wine-run.sh program.exe [args...]
#
# WINEPREFIX must be set: the tests keep theirs inside the build tree.
set -euo pipefail

: "${WINEPREFIX:?set WINEPREFIX to a private folder}"
export WINEPREFIX
export WINEDEBUG=-all
# No .NET or Gecko installers: the prefix stays small and is made in seconds.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64

mkdir -p "$(dirname "$WINEPREFIX")"
(
    # Tests run in parallel; only one of them makes the prefix.
    flock 9
    if [ ! -f "$WINEPREFIX/.brannox-ready" ]; then
        "$wine" wineboot -i > /dev/null 2>&1
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.brannox-ready"
    fi
) 9> "$WINEPREFIX.lock"

exec "$wine" "$@"
