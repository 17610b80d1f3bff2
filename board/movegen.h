// The full pseudo-legal move generator with ordering scores.
#pragma once

void generate_moves();

// After a generator, with the side to move in check: the moves of this ply
// that certainly leave the king attacked (every move of another man that
// neither takes the only checker nor steps between it and the king) are
// marked as tried, so that no pick returns them.
void drop_moves_left_in_check();
