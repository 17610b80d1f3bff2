// The capture and queen-promotion generator of the quiescence search.
#pragma once

void generate_captures();
