#!/usr/bin/env bash
# Fails when a C++ file of the project differs from .clang-format (clang-format 14, Debian's).
#   scripts/check-format.sh          check every tracked C++ file
#   scripts/check-format.sh --fix    rewrite them in place
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')

if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${files[@]}"
    exit 0
fi

bad=()
for f in "${files[@]}"; do
    if ! clang-format-14 --dry-run --Werror "$f" > /dev/null 2>&1; then
        bad+=("$f")
    fi
done

if [ "${#bad[@]}" -gt 0 ]; then
    echo "These files differ from .clang-format (fix with scripts/check-format.sh --fix):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "Format: ${#files[@]} files match .clang-format"
