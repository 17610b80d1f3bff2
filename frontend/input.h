// The two non-blocking input polls; the console's and the protocol's
// input test during a search is built from them.
#pragma once

int input_pending();   // standard input's descriptor is readable at once
int key_pressed();     // a character is waiting; it is pushed back
