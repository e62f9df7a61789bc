# Shared JUCE settings for every target of the project.

set(TOLV_JUCE_DEFINITIONS
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    # Debug builds would print JUCE's version first on every run, making the tools'
    # one-line errors two lines.
    JUCE_DISABLE_JUCE_VERSION_PRINTING=1)

# JUCE's recommended warnings (its list for GCC) apply to our own sources only:
# the module sources that JUCE adds to a target keep their upstream flags.
set(TOLV_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wstrict-aliasing -Wuninitialized
    -Wunused-parameter -Wsign-compare -Wsign-conversion -Wunreachable-code
    -Wcast-align -Wno-implicit-fallthrough -Wno-maybe-uninitialized
    -Wno-ignored-qualifiers -Wswitch-enum
    -Wredundant-decls -Wno-strict-overflow -Wshadow
    -Woverloaded-virtual -Wreorder -Wzero-as-null-pointer-constant)

# CI builds with TOLV_WERROR=ON: a new warning in our own code fails the build.
option(TOLV_WERROR "Treat warnings in the project's own sources as errors" OFF)
if(TOLV_WERROR)
    list(APPEND TOLV_WARNING_FLAGS -Werror)
endif()

function(tolv_own_warnings)
    set_property(SOURCE ${ARGN} DIRECTORY ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
        APPEND PROPERTY COMPILE_OPTIONS ${TOLV_WARNING_FLAGS})
endfunction()

# A static library holding JUCE's modules compiled once, for programs that host
# the built plug-in (the host tool, the host-level tests and benchmarks).
function(tolv_add_juce_static_library target)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${target} STATIC)
    target_link_libraries(${target}
        PRIVATE ${ARG_MODULES}
        PUBLIC juce::juce_recommended_config_flags)
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        # Debian's JUCE decodes images with the system libpng and libjpeg.
        target_link_libraries(${target} PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    # The modules' own debug flags reach only the library (they are linked privately);
    # its users must agree on them, or a Debug build does not link.
    target_compile_definitions(${target} PUBLIC
        ${TOLV_JUCE_DEFINITIONS} ${ARG_DEFINITIONS}
        JUCE_STANDALONE_APPLICATION=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1>)
    set(include_dirs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${include_dirs})
    foreach(module IN LISTS ARG_MODULES)
        string(REPLACE "juce::" "" module_name ${module})
        target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_${module_name}=1)
    endforeach()
endfunction()
