# The sanitizer build for fuzzing (scripts/fuzz.sh): everything, JUCE and the module included, is
# compiled by clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage
# instrumentation; the targets in tests/fuzz link libFuzzer itself. Any sanitizer report aborts.

if (NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message (FATAL_ERROR "BRANNOX_BUILD_FUZZERS needs clang (libFuzzer); configure with "
                         "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++, as scripts/fuzz.sh does")
endif()

add_compile_options (-fsanitize=address,undefined -fno-sanitize-recover=all
    -fsanitize=fuzzer-no-link -fno-omit-frame-pointer -g)
add_link_options (-fsanitize=address,undefined)
