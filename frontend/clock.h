// The millisecond wall clock and the two non-blocking input polls.
#pragma once
#include <cstdint>

int clock_ms();        // wraps; compare differences only
int input_pending();   // standard input's descriptor is readable at once
int key_pressed();     // a character is waiting; it is pushed back

// Milliseconds from reading `earlier` to reading `later`, right across a
// wrap of the 32-bit clock (readings less than 49 days apart).
inline int64_t clock_difference(int earlier, int later) {
    return static_cast<uint32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
