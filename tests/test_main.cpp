// Entry of every test program. Each skipped case is held to the one list of
// skips a run may take: a skip whose message does not begin with a reason of
// the list fails the case, and so does a case skipped without a message (its
// suite's set-up failed), so that neither counts as skipped. A skip that may
// stand is printed as "Skip allowed: <case>: <message>", the line from which
// make test-run lists the skips of the whole run.
//
// Compiled with ZVK_TEST_REGISTER_SUBSYSTEMS for the programs that use the
// whole store: the subsystems plug into the store first, as the program's
// start-up does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#ifdef ZVK_TEST_REGISTER_SUBSYSTEMS
#include "exe/config/register_subsystems.h"
#endif

namespace {

struct AllowedSkip {
    const char* reason;  // the skip's message begins with it, alone or before ": "
    const char* why;     // why the case may go without running
};

// The skips a run may take. Add a reason only for cases that some run cannot
// hold by its nature; CI runs as root.
constexpr AllowedSkip kAllowedSkips[] = {
    {"needs root",
     "files of other owners, groups and marks, and runs dropped to an ordinary user: only root can set them up"},
    {"listed on request", "a listing to help write tests, not a check: it prints only when its variable is set"},
};

bool IsAllowed(const std::string& message)
{
    for (const AllowedSkip& allowed : kAllowedSkips) {
        const size_t length = std::strlen(allowed.reason);
        if (message.compare(0, length, allowed.reason) == 0 &&
            (message.size() == length || message.compare(length, 2, ": ") == 0))
            return true;
    }
    return false;
}

// The message of a case's skip; empty for a case skipped without one.
std::string SkipMessage(const testing::TestResult& result)
{
    for (int i = 0; i < result.total_part_count(); ++i)
        if (result.GetTestPartResult(i).skipped())
            return result.GetTestPartResult(i).message();
    return "";
}

// Told of a case's end before GoogleTest's printer: a failure added here
// makes the printer and the result show the case as failed.
class SkipCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (!info.result()->Skipped())
            return;
        const std::string message = SkipMessage(*info.result());
        if (message.empty())
            ADD_FAILURE() << "Skip not allowed: skipped without a reason (its suite's set-up failed)";
        else if (!IsAllowed(message))
            ADD_FAILURE() << "Skip not allowed: \"" << message
                          << "\" begins with no reason of the allowed skips (tests/test_main.cpp)";
        else
            std::printf("Skip allowed: %s.%s: %s\n", info.test_suite_name(), info.name(), message.c_str());
    }
};

}  // namespace

int main(int argc, char** argv)
{
#ifdef ZVK_TEST_REGISTER_SUBSYSTEMS
    RegisterSubsystems();
#endif
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SkipCheck);
    return RUN_ALL_TESTS();
}
