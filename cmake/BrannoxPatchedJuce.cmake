# JUCE's VST3 client, mended by the patches in cmake/patches/ and compiled from a copy in the build
# tree instead of the installed module. Debian's JUCE stays untouched: the copy is remade at every
# configure, and configure stops when a patch no longer applies to the installed JUCE.
#
# juce_add_plugin links the VST3 wrapper through the interface library juce_audio_plugin_client_VST3,
# whose only source is the module's juce_audio_plugin_client_VST3.cpp; pointing that source at the
# copy is all the redirection needs.

find_program (BRANNOX_PATCH_PROGRAM patch REQUIRED)

set (brannox_client_source "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
set (brannox_client_copy "${CMAKE_BINARY_DIR}/juce-patched/juce_audio_plugin_client")
set (brannox_client_staging "${CMAKE_BINARY_DIR}/juce-patched/staging")
set (brannox_client_patches "${PROJECT_SOURCE_DIR}/cmake/patches/juce-vst3-client-state.patch")

# The patches name files from the modules folder (juce_audio_plugin_client/...).
set (brannox_client_files juce_audio_plugin_client_VST3.cpp VST3/juce_VST3_Wrapper.cpp)

file (REMOVE_RECURSE "${brannox_client_staging}")

foreach (f ${brannox_client_files})
    get_filename_component (dir "${brannox_client_staging}/juce_audio_plugin_client/${f}" DIRECTORY)
    file (COPY "${brannox_client_source}/${f}" DESTINATION "${dir}")
endforeach()

foreach (p ${brannox_client_patches})
    execute_process (
        COMMAND "${BRANNOX_PATCH_PROGRAM}" -p1 --batch --forward --no-backup-if-mismatch -r - -i "${p}"
        WORKING_DIRECTORY "${brannox_client_staging}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)

    if (NOT result EQUAL 0)
        message (FATAL_ERROR
            "The patch ${p} no longer applies to JUCE's VST3 client in ${brannox_client_source} "
            "(JUCE ${JUCE_VERSION}; it was made for Debian's JUCE 7.0.5). Refresh the patch for this "
            "JUCE, or build against JUCE 7.0.5.\n${output}")
    endif()
endforeach()

# Only files that changed are rewritten, so a reconfigure does not rebuild the module.
foreach (f ${brannox_client_files})
    get_filename_component (dir "${brannox_client_copy}/${f}" DIRECTORY)
    file (MAKE_DIRECTORY "${dir}")
    file (COPY_FILE "${brannox_client_staging}/juce_audio_plugin_client/${f}" "${brannox_client_copy}/${f}" ONLY_IF_DIFFERENT)
endforeach()

file (REMOVE_RECURSE "${brannox_client_staging}")

set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${brannox_client_patches} "${brannox_client_source}/VST3/juce_VST3_Wrapper.cpp")

set_property (TARGET juce_audio_plugin_client_VST3
    PROPERTY INTERFACE_SOURCES "${brannox_client_copy}/juce_audio_plugin_client_VST3.cpp")

# The wrapper includes "../utility/..." relative to itself: through this folder those reach the
# installed module's own headers, the same files the module header includes.
target_include_directories (juce_audio_plugin_client_VST3 INTERFACE "${brannox_client_source}/VST3")
