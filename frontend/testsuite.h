// The built-in suite of test positions ("TEST").
#pragma once

struct TestPosition {
    const char* heading;   // printed unchanged before the position's search
    const char* fen;
};

constexpr int TEST_SUITE_SIZE = 35;
constexpr int UNSEARCHED_TEST_ENTRY = 13;   // counted from 1; set up but not searched

extern const TestPosition test_suite[TEST_SUITE_SIZE];

// The budget of each search of the suite, ms; one minute as shipped.
extern int test_suite_move_time;

void run_test_suite();
