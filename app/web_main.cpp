// The program's entry in a browser page (the WebAssembly build): the engine
// speaks UCI from the first line. It runs on a thread of its own; the
// worker's own thread receives the page's messages and hands each one to
// velmira_input, so that a running search hears "stop" and "isready" at its
// next look at the input, as it does natively with the reader thread.
// Everything the engine prints goes, line by line, back to the page.
#include <cstdio>
#include <cstring>
#include <emscripten/emscripten.h>

#include "board/board.h"
#include "frontend/input_reader.h"
#include "frontend/uci.h"

namespace {

// The queue must exist before the first message can be handed on: the
// constructors run on the worker's thread before the engine's thread starts.
const bool input_queue_started = (input_reader_start_fed(), true);

}   // namespace

// Input as the worker hands it on: any part of the page's lines, in order
// (the worker adds the line end of each message).
extern "C" EMSCRIPTEN_KEEPALIVE void velmira_input(const char* text) { input_feed(text, std::strlen(text)); }

int main() {
    (void)input_queue_started;
    new_game();
    uci_serve();
}
