# Cross-compiles for Windows x86-64 with Debian's mingw-w64 (posix threads variant).
#
#   cmake -S . -B build-windows \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5
#
# JUCE_DIR is needed because a cross build doesn't search the host's multiarch
# folder for packages; juceaide is built for and run on the host as usual.

set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (BRANNOX_MINGW_TRIPLET x86_64-w64-mingw32)

set (CMAKE_C_COMPILER ${BRANNOX_MINGW_TRIPLET}-gcc-posix)
set (CMAKE_CXX_COMPILER ${BRANNOX_MINGW_TRIPLET}-g++-posix)
set (CMAKE_RC_COMPILER ${BRANNOX_MINGW_TRIPLET}-windres)

set (CMAKE_FIND_ROOT_PATH /usr/${BRANNOX_MINGW_TRIPLET})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the GCC, C++ and winpthread runtimes statically so that the module and
# the host tool import nothing but Windows system DLLs.
set (CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
