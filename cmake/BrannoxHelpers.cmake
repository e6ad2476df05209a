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

# The shared-code library KelmarundBrannox is created by juce_add_plugin in plugin/, but each layer
# (core/, editor/) names its own sources and libraries here. They are collected and attached once,
# at the end of the top-level CMakeLists, so no layer depends on the order of add_subdirectory.
#   brannox_add_to_shared_code (SOURCES a.cpp ... [LIBRARIES lib...] [PUBLIC_LIBRARIES lib...])
# PUBLIC_LIBRARIES are those whose headers the layer's own headers include.
function (brannox_add_to_shared_code)
    cmake_parse_arguments (arg "" "" "SOURCES;LIBRARIES;PUBLIC_LIBRARIES" ${ARGN})
    foreach (f ${arg_SOURCES})
        get_filename_component (abs "${f}" ABSOLUTE)
        set_property (GLOBAL APPEND PROPERTY BRANNOX_SHARED_CODE_SOURCES "${abs}")
    endforeach()
    set_property (GLOBAL APPEND PROPERTY BRANNOX_SHARED_CODE_LIBRARIES ${arg_LIBRARIES})
    set_property (GLOBAL APPEND PROPERTY BRANNOX_SHARED_CODE_PUBLIC_LIBRARIES ${arg_PUBLIC_LIBRARIES})

    get_property (scheduled GLOBAL PROPERTY BRANNOX_SHARED_CODE_SCHEDULED)
    if (NOT scheduled)
        set_property (GLOBAL PROPERTY BRANNOX_SHARED_CODE_SCHEDULED TRUE)
        cmake_language (DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL brannox_attach_shared_code)
    endif()
endfunction()

function (brannox_attach_shared_code)
    get_property (sources GLOBAL PROPERTY BRANNOX_SHARED_CODE_SOURCES)
    get_property (libraries GLOBAL PROPERTY BRANNOX_SHARED_CODE_LIBRARIES)
    get_property (public_libraries GLOBAL PROPERTY BRANNOX_SHARED_CODE_PUBLIC_LIBRARIES)
    brannox_add_sources (KelmarundBrannox ${sources})
    target_link_libraries (KelmarundBrannox PRIVATE ${libraries} PUBLIC ${public_libraries})
endfunction()

# Lets a test, benchmark or tool link a library that compiles the JUCE modules once (the plug-in's
# shared code, KelmarundBrannox, by default; or the test host's brannox_hostlib) and see its headers
# and configuration, without compiling any JUCE module again.
#   brannox_use_shared_code (target [library])
function (brannox_use_shared_code target)
    set (library KelmarundBrannox)
    if (ARGC GREATER 1)
        set (library "${ARGV1}")
    endif()
    target_include_directories (${target} PRIVATE
        $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions (${target} PRIVATE
        $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_link_libraries (${target} PRIVATE ${library} brannox_flags)
    target_compile_options (${target} PRIVATE ${BRANNOX_WARNINGS})
endfunction()
