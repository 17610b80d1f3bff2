// The xboard/CECP protocol command loop.
#pragma once

void protocol_loop();
