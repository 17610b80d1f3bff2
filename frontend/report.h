// The search's output at the console and under the protocol: the thinking
// line, the progress line, the reply, the statistics and the announcements,
// in the notation of the current mode. They fill search_output.
#pragma once

void print_thinking(int depth, int score);
