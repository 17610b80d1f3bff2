// What the engine needs of the operating system below the front end: a
// millisecond clock, memory for the large tables and the name of the null
// device. platform_posix.cpp serves Linux and the other POSIX systems,
// platform_windows.cpp Windows; each compiles to nothing on the other.
#pragma once
#include <cstddef>
#include <cstdint>

// Milliseconds of a clock that runs at the rate of the wall clock from an
// origin of the system's own: only differences between readings mean
// anything.
uint64_t platform_clock_ms();

// Zeroed memory of at least `bytes` for one large table, on large pages
// where the system grants them; nullptr when the system has none to map
// (the caller then takes it from the heap). unmap_table takes it back,
// given the same size.
void* map_table(size_t bytes);
void unmap_table(void* table, size_t bytes);

// The device that swallows what is written to it and gives end of input.
#ifdef _WIN32
constexpr char NULL_DEVICE[] = "NUL";
#else
constexpr char NULL_DEVICE[] = "/dev/null";
#endif

// The format checking of a function that takes printf's formats. On MinGW
// plain `printf` checks the formats of msvcrt.dll, which lack %zu; the
// build uses the C library's own C99 printf (cmake/mingw-w64.cmake).
#ifdef __MINGW_PRINTF_FORMAT
#define PRINTF_FORMAT(format_index, first_argument) \
    __attribute__((format(__MINGW_PRINTF_FORMAT, format_index, first_argument)))
#else
#define PRINTF_FORMAT(format_index, first_argument) __attribute__((format(printf, format_index, first_argument)))
#endif
