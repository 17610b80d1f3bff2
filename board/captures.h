// The capture and queen-promotion generator of the quiescence search.
#pragma once

void generate_captures();
// The same less the captures of men of a type below least_victim (pawn 1 ..
// king 6; 7 leaves out every capture); queen promotions stay whatever they
// take, and the moves left keep their order.
void generate_captures(int least_victim);
