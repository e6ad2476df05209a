# Windows-only parts of the build, included from the top level when cross-building with mingw-w64
# (cmake/mingw-w64-x86_64.cmake). Debian's JUCE has its bundled image libraries removed, so every
# target that compiles JUCE's graphics links brannox_windows_image_libs: the static libjpeg-turbo
# and libpng that scripts/build-windows-deps.sh builds, and zlib from libz-mingw-w64-dev. The same
# script builds the static expat that the plug-in's core links.

set (BRANNOX_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Prefix holding the static libjpeg, libpng and expat for Windows")

list (APPEND CMAKE_FIND_ROOT_PATH "${BRANNOX_WINDOWS_DEPS}")

# Static archives only, so nothing imports a MinGW library DLL.
set (CMAKE_FIND_LIBRARY_SUFFIXES .a)

find_package (ZLIB REQUIRED)
find_package (PNG REQUIRED)
find_package (JPEG REQUIRED)

add_library (brannox_windows_image_libs INTERFACE)
target_link_libraries (brannox_windows_image_libs INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# Found here, in the prefix, before the top level looks for it. Without XML_STATIC, expat's header
# declares its functions as imported from a DLL.
find_package (EXPAT REQUIRED)
set_property (TARGET EXPAT::EXPAT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS XML_STATIC)
