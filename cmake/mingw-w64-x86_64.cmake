# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads):
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Linked statically, so the programs need no runtime DLL; Wine runs them for
# ctest and for listing the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALVRIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALVRIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALVRIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TALVRIN_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALVRIN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package puts no wine64 on PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
