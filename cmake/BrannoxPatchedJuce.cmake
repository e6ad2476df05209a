# Parts of JUCE mended by the patches in cmake/patches/ and compiled from a copy in the build tree
# instead of the installed modules. Debian's JUCE stays untouched: the copy is remade at every
# configure (only changed files are rewritten), and configure stops when a patch no longer applies
# to the installed JUCE.

find_program (BRANNOX_PATCH_PROGRAM patch REQUIRED)

set (BRANNOX_JUCE_COPY "${CMAKE_BINARY_DIR}/juce-patched")

# Copies the FILES of JUCE's modules folder (paths like juce_core/juce_core.h) into the copy and
# applies the PATCHES in order, whose paths name the same files.
function (brannox_patch_juce)
    cmake_parse_arguments (PARSE_ARGV 0 arg "" "" "PATCHES;FILES")
    set (staging "${CMAKE_BINARY_DIR}/juce-patched-staging")
    file (REMOVE_RECURSE "${staging}")

    foreach (f ${arg_FILES})
        get_filename_component (dir "${staging}/${f}" DIRECTORY)
        file (COPY "${JUCE_MODULES_DIR}/${f}" DESTINATION "${dir}")
    endforeach()

    foreach (patch_file ${arg_PATCHES})
        brannox_apply_juce_patch ("${patch_file}" "${staging}")
    endforeach()

    foreach (f ${arg_FILES})
        get_filename_component (dir "${BRANNOX_JUCE_COPY}/${f}" DIRECTORY)
        file (MAKE_DIRECTORY "${dir}")
        file (COPY_FILE "${staging}/${f}" "${BRANNOX_JUCE_COPY}/${f}" ONLY_IF_DIFFERENT)
    endforeach()

    file (REMOVE_RECURSE "${staging}")
endfunction()

function (brannox_apply_juce_patch patch_file staging)
    execute_process (
        COMMAND "${BRANNOX_PATCH_PROGRAM}" -p1 --batch --forward --no-backup-if-mismatch -r - -i "${patch_file}"
        WORKING_DIRECTORY "${staging}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)

    if (NOT result EQUAL 0)
        message (FATAL_ERROR
            "The patch ${patch_file} no longer applies to JUCE in ${JUCE_MODULES_DIR} (JUCE "
            "${JUCE_VERSION}; it was made for Debian's JUCE 7.0.5). Refresh the patch for this JUCE, "
            "or build against JUCE 7.0.5.\n${output}")
    endif()

    set_property (DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch_file}")
endfunction()

# The VST3 client: juce_add_plugin links the wrapper through the interface library
# juce_audio_plugin_client_VST3, whose only source is the module's juce_audio_plugin_client_VST3.cpp;
# pointing that source at the copy is all the redirection needs. The wrapper includes the buffer
# mapper as <juce_audio_processors/format_types/juce_VST3Common.h>, found in the copy first (the
# plug-in's targets host no VST3, so nothing else there includes the installed one).
brannox_patch_juce (
    PATCHES
        "${PROJECT_SOURCE_DIR}/cmake/patches/juce-vst3-client-state.patch"
        "${PROJECT_SOURCE_DIR}/cmake/patches/juce-vst3-client-careless-host.patch"
    FILES
        juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp
        juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
        juce_audio_processors/format_types/juce_VST3Common.h)

set_property (TARGET juce_audio_plugin_client_VST3
    PROPERTY INTERFACE_SOURCES "${BRANNOX_JUCE_COPY}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")

# The wrapper includes "../utility/..." relative to itself: through this folder those reach the
# installed module's own headers, the same files the module header includes.
target_include_directories (juce_audio_plugin_client_VST3 INTERFACE "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")

# juce_core: its headers include one another relatively, so the whole module is copied. Every
# target then finds <juce_core/...> in the copy first, and the module's source is the copy's.
file (GLOB_RECURSE brannox_core_files RELATIVE "${JUCE_MODULES_DIR}" "${JUCE_MODULES_DIR}/juce_core/*")
brannox_patch_juce (PATCHES "${PROJECT_SOURCE_DIR}/cmake/patches/juce-core-number-exponent.patch" FILES ${brannox_core_files})

get_target_property (brannox_core_sources juce_core INTERFACE_SOURCES)
list (TRANSFORM brannox_core_sources REPLACE "^${JUCE_MODULES_DIR}/" "${BRANNOX_JUCE_COPY}/")
set_property (TARGET juce_core PROPERTY INTERFACE_SOURCES ${brannox_core_sources})
include_directories (BEFORE "${BRANNOX_JUCE_COPY}")
