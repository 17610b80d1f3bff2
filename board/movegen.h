// The full pseudo-legal move generator with ordering scores.
#pragma once

void generate_moves();
