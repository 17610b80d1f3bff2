// The millisecond wall clock and the two non-blocking input polls.
#pragma once

int clock_ms();        // wraps; compare differences only
int input_pending();   // standard input's descriptor is readable at once
int key_pressed();     // a character is waiting; it is pushed back
