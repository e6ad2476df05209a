#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) in a sanitizer build of their own (clang, ASan + UBSan,
# the VST3 module included) and runs each one over its corpus in tests/corpus/, then on new inputs
# for a bounded number of runs. Fails on any crash, sanitizer report, leak or input slower than 2 s.
#
#   scripts/fuzz.sh [--runs N] [--seconds S] [target...]
#
#   --runs N      new inputs per target after the corpus (default 50000; 0: the corpus only)
#   --seconds S   at most this long per target for the new inputs (default 90)
#   target        state, preset, settings, module, process (default: all five)
#
# Build folder: BRANNOX_FUZZ_BUILD_DIR (default build-fuzz). New inputs collect in
# <build>/fuzz-corpus/<target>/, anything that fails in <build>/fuzz-findings/<target>/ (add it to
# tests/corpus/ once mended), the figures of the last run in <build>/fuzz-summary.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=50000
seconds=90
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        state|preset|settings|module|process) targets+=("$1"); shift ;;
        *) echo "fuzz.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(state preset settings module process)

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev llvm-14

build="${BRANNOX_FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${BRANNOX_JOBS:-$(nproc)}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DBRANNOX_BUILD_FUZZERS=ON -DBRANNOX_BUILD_TESTS=OFF -DBRANNOX_BUILD_BENCHMARKS=OFF \
    -DBRANNOX_BUILD_TOOLS=OFF > "$build.configure.log" 2>&1 \
    || { cat "$build.configure.log" >&2; exit 1; }
rm -f "$build.configure.log"
echo "== building the fuzz targets (log: $build/fuzz-build.log)"
if ! cmake --build "$build" -j "$jobs" --target $(printf 'brannox_fuzz_%s ' "${targets[@]}") > "$build/fuzz-build.log" 2>&1; then
    grep -E -A5 'error|Error' "$build/fuzz-build.log" | head -n 80 >&2
    exit 1
fi

# Reports name files and lines; any report ends the run with a failure.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:symbolize=1:external_symbolizer_path=$(command -v llvm-symbolizer-14)"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# No X server: JUCE would otherwise connect to :0 when there is one, and exit with it when it goes.
export DISPLAY=none
# Files the targets write (presets, settings) go to a throwaway HOME.
export HOME="$(mktemp -d)"
trap 'rm -rf "$HOME"' EXIT

corpus_of()
{
    case "$1" in
        state|module) echo tests/corpus/state ;;
        preset) echo tests/corpus/preset ;;
        settings) echo tests/corpus/settings ;;
        process) echo tests/corpus/process ;;
    esac
}

summary="$build/fuzz-summary.txt"
: > "$summary"
failed=()

for target in "${targets[@]}"; do
    binary="$build/tests/fuzz/brannox_fuzz_$target"
    corpus="$(corpus_of "$target")"
    work="$build/fuzz-corpus/$target"
    findings="$build/fuzz-findings/$target"
    log="$build/fuzz-$target.log"
    mkdir -p "$corpus" "$work" "$findings"
    options=(-timeout=2 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/")

    # Every committed input once, each on its own: a crash, report, leak or slow input fails.
    mapfile -t files < <(find "$corpus" -type f | sort)
    if [ ${#files[@]} -gt 0 ]; then
        echo "== $target: ${#files[@]} corpus inputs"
        if ! "$binary" "${options[@]}" "${files[@]}" > "$log" 2>&1; then
            echo "FAIL: $target on its corpus (log: $log)" >&2
            grep -E -A30 'ERROR|SUMMARY|runtime error|timeout' "$log" | head -n 60 >&2 || true
            failed+=("$target")
            continue
        fi
    fi

    # New inputs, from the committed corpus and what earlier runs kept.
    if [ "$runs" -gt 0 ]; then
        echo "== $target: up to $runs new runs (at most $seconds s)"
        if ! "$binary" "${options[@]}" -runs="$runs" -max_total_time="$seconds" "$work" "$corpus" >> "$log" 2>&1; then
            echo "FAIL: $target while fuzzing (log: $log, input in $findings)" >&2
            grep -E -A30 'ERROR|SUMMARY|runtime error|timeout' "$log" | head -n 60 >&2 || true
            failed+=("$target")
            continue
        fi
        done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)"
        executed="$(grep -E 'stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}')"
        echo "$target: $executed runs, ${done_line:-no DONE line}" | tee -a "$summary"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing passed: ${targets[*]}"
