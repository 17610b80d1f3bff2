# Cross-compiling for 64-bit Windows with clang 16 and lld, on the run-time
# of Debian's MinGW-w64 GCC, posix flavour (its C++ library has std::thread;
# the C library, the headers and the threads are MinGW-w64's):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-clang.cmake
# The search's state is thread-local. MinGW's GCC emulates thread-local
# variables (a library call finds each record), and its build
# (cmake/mingw-w64.cmake) takes about twice the time. Clang reaches them
# natively, through the thread's block of thread-local data; LLVM 15 and
# later can load the block's address once a function (tls-load-hoist), not
# once a basic block as LLVM 14 does.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER clang-16)
set(CMAKE_C_COMPILER_TARGET ${MINGW_TRIPLET})
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLET})
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# clang looks for a GCC of a plain version number; Debian's is "12-posix".
file(GLOB MINGW_GCC_DIRS /usr/lib/gcc/${MINGW_TRIPLET}/*-posix)
list(SORT MINGW_GCC_DIRS COMPARE NATURAL ORDER DESCENDING)
list(GET MINGW_GCC_DIRS 0 MINGW_GCC_DIR)
if(NOT MINGW_GCC_DIR)
  message(FATAL_ERROR "no MinGW-w64 GCC of the posix flavour under /usr/lib/gcc/${MINGW_TRIPLET}")
endif()
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
  ${MINGW_GCC_DIR}/include/c++ ${MINGW_GCC_DIR}/include/c++/${MINGW_TRIPLET})

# The C library's own printf (C99 formats such as %zu and %lld, the same
# rounding as on Linux) rather than that of the system's msvcrt.dll, which
# older Windows versions ship without them.
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")

# Everything linked in: velmira.exe needs no DLL beside it. Each thread's
# stack reserves 8 MiB, as a Linux thread's does (Windows takes the pages
# only as they are used). The code is generated at the link (link-time
# optimisation): the hoist is asked of the linker.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-fuse-ld=lld-16 -L${MINGW_GCC_DIR} -static -pthread -Wl,--stack,8388608 -Wl,-mllvm,-tls-load-hoist")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
