// The think driver: iterative deepening at the root, plays the engine's move.
#pragma once

void think();
