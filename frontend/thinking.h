// The thinking line, in the notation of the current mode.
#pragma once

void print_thinking(int depth, int score);
