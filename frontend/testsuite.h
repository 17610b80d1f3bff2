// The built-in suite of test positions ("TEST").
#pragma once

void run_test_suite();
