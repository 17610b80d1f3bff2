#include "frontend/input.h"

#include "search/timing.h"

int console_input_ended = 0;

namespace {

constexpr int KEY_POLL_TURNS = 8;   // the keys are read at every 8th time test
int key_poll_turn;

}   // namespace

int console_stops_search(int with_key_poll) {
    if (!with_key_poll || ++key_poll_turn % KEY_POLL_TURNS != 0) return SEARCH_GOES_ON;
    // at the end of input nobody waits for more: the move, then the loop's end
    return key_pressed() || console_input_ended ? SEARCH_STOP_AND_PLAY : SEARCH_GOES_ON;
}

int (*input_stops_search)(int with_key_poll) = console_stops_search;
