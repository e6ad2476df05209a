#!/usr/bin/env bash
# Runs a third-party validator on the built module for CTest, keeping its whole output in a log.
# Passes when the tool exits 0, prints every --pass line and no --fail line; otherwise prints the
# failing lines (each under the section it belongs to) and the log's path.
#
#   run-validator.sh --log FILE --module LIBRARY [--pass REGEX]... [--fail REGEX] [--section REGEX]
#                    [--display] -- TOOL [ARGS...]
#
# The bundle folder of LIBRARY (<bundle>/Contents/<arch>/<library>) is appended to the tool's
# arguments. The tool runs with a fresh HOME beside the log, so its settings and the plug-in's
# files stay in the build tree.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
log="" module="" fail="" section="" display=0
pass=()

while [ $# -gt 0 ]; do
    case "$1" in
        --log) log="$2"; shift 2 ;;
        --module) module="$2"; shift 2 ;;
        --pass) pass+=("$2"); shift 2 ;;
        --fail) fail="$2"; shift 2 ;;
        --section) section="$2"; shift 2 ;;
        --display) display=1; shift ;;
        --) shift; break ;;
        *) echo "run-validator.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -n "$log" ] && [ -n "$module" ] && [ $# -gt 0 ] || { echo "run-validator.sh: missing arguments" >&2; exit 2; }

bundle="$(cd "$(dirname "$module")/../.." && pwd)"
mkdir -p "$(dirname "$log")"
home="${log%.log}.home"
rm -rf "$home"
mkdir -p "$home"

runner=()
if [ $display -eq 1 ]; then
    runner=(bash "$here/../../scripts/with-display.sh")
fi

status=0
HOME="$home" "${runner[@]}" "$@" "$bundle" > "$log" 2>&1 || status=$?

problems=()
[ $status -eq 0 ] || problems+=("exit status $status")
for line in "${pass[@]}"; do
    grep -Eq -- "$line" "$log" || problems+=("no line matching '$line'")
done
if [ -n "$fail" ] && grep -Eq -- "$fail" "$log"; then
    problems+=("failing lines")
fi

if [ ${#problems[@]} -eq 0 ]; then
    [ ${#pass[@]} -eq 0 ] || grep -E -- "$(IFS='|'; echo "${pass[*]}")" "$log"
    echo "PASSED: $(basename "$1") on $bundle, exit status 0 (log: $log)"
    exit 0
fi

printf 'FAILED: %s on %s:' "$(basename "$1")" "$bundle"
printf ' %s;' "${problems[@]}"
echo
if [ -n "$fail" ] && grep -Eq -- "$fail" "$log"; then
    awk -v fail="$fail" -v section="$section" '
        section != "" && $0 ~ section { current = $0; shown = 0; next }
        $0 ~ fail { if (current != "" && ! shown) { print current; shown = 1 } print "    " $0 }
    ' "$log" | head -n 100
else
    tail -n 40 "$log"
fi
echo "Log: $log"
exit 1
