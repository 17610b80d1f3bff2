// A unit test that lets the engine end the process (a command loop that
// reaches the end of its input exits with status 0) would be counted as
// passed. While a test runs, any exit of the process becomes a failure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int EXIT_INSIDE_TEST_STATUS = 3;
std::string running_test;   // "Suite.Name" of the test in progress, empty between tests

void refuse_exit_inside_test() {
    if (running_test.empty()) return;
    std::printf("\n%s ended the process while it ran\n", running_test.c_str());
    std::fflush(stdout);
    _exit(EXIT_INSIDE_TEST_STATUS);
}

class ExitGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        running_test = std::string(info.test_suite_name()) + "." + info.name();
    }
    void OnTestEnd(const testing::TestInfo&) override { running_test.clear(); }
};

[[maybe_unused]] const bool guard_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ExitGuard);
    std::atexit(refuse_exit_inside_test);
    return true;
}();

}   // namespace
