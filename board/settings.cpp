/*
 * Defines the engine's settings globals and puts three back to their defaults.
 */
#include "board/settings.h"

int protocol_mode = 0;
int force_mode = 0;
int engine_side = DEFAULT_ENGINE_SIDE;
int test_suite_active = 0;

void reset_settings() {
    force_mode = 0;
    engine_side = DEFAULT_ENGINE_SIDE;
    test_suite_active = 0;
}
