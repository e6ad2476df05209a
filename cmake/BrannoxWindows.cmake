# Windows-only parts of the build, included when cross-building with mingw-w64
# (cmake/mingw-w64-x86_64.cmake). Debian's JUCE has its bundled image libraries
# removed, so JUCE's image loaders link the static libjpeg-turbo and libpng that
# scripts/build-windows-deps.sh builds, and zlib from libz-mingw-w64-dev.

set (BRANNOX_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Prefix holding the static libjpeg and libpng for Windows")

list (APPEND CMAKE_FIND_ROOT_PATH "${BRANNOX_WINDOWS_DEPS}")

# Static archives only, so the module imports no MinGW library DLLs.
set (CMAKE_FIND_LIBRARY_SUFFIXES .a)

find_package (ZLIB REQUIRED)
find_package (PNG REQUIRED)
find_package (JPEG REQUIRED)

target_link_libraries (KelmarundBrannox PRIVATE PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# The shipped DLL carries no symbol table (about half its size).
target_link_options (KelmarundBrannox_VST3 PRIVATE $<$<CONFIG:Release>:-s>)
