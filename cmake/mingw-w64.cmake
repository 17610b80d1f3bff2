# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC, the
# posix flavour (its libstdc++ has std::thread):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# This GCC emulates thread-local variables: every function that reaches a
# thread's record calls the library to find it, and bench takes about twice
# the Linux build's time. `make windows` uses clang (mingw-w64-clang.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_AR ${MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "archiver that knows LTO objects")
set(CMAKE_RANLIB ${MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "ranlib that knows LTO objects")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C library's own printf (C99 formats such as %zu and %lld, the same
# rounding as on Linux) rather than the system's msvcrt.dll. Symbols
# addressed directly, not through import pointers: nothing comes from a DLL
# but functions. Everything linked in: velmira.exe needs no DLL beside it.
# Each thread's stack reserves 8 MiB, as a Linux thread's does (Windows
# takes the pages only as they are used).
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1 -mcmodel=small")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--stack,8388608")
