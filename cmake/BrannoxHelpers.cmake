# Adds the project's own sources to a target, with the project's warnings on them alone.
function (brannox_add_sources target)
    set (files)
    foreach (f ${ARGN})
        get_filename_component (abs "${f}" ABSOLUTE)
        list (APPEND files "${abs}")
    endforeach()
    target_sources (${target} PRIVATE ${files})
    set_source_files_properties (${files} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${BRANNOX_WARNINGS}")
endfunction()

# Lets a test, benchmark or tool link the plug-in's shared-code library (compiled once, JUCE modules
# included) and see its headers and configuration, without recompiling any JUCE module.
function (brannox_use_shared_code target)
    target_include_directories (${target} PRIVATE
        $<TARGET_PROPERTY:KelmarundBrannox,INCLUDE_DIRECTORIES>)
    target_compile_definitions (${target} PRIVATE
        $<TARGET_PROPERTY:KelmarundBrannox,COMPILE_DEFINITIONS>)
    target_link_libraries (${target} PRIVATE KelmarundBrannox brannox_flags)
    target_compile_options (${target} PRIVATE ${BRANNOX_WARNINGS})
endfunction()
