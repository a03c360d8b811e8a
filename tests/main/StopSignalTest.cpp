#include "main/StopSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/time.h>

namespace {

/// What is left of the timer that ends the program.
std::chrono::milliseconds timerLeft() {
    itimerval timer{};
    getitimer(ITIMER_REAL, &timer);
    return std::chrono::milliseconds(timer.it_value.tv_sec * 1000 + timer.it_value.tv_usec / 1000);
}

} // namespace

TEST(StopSignal, TheFirstSignalAsksToStop) {
    StopSignal::install();
    EXPECT_EQ(StopSignal::received(), 0);
    std::raise(SIGTERM);
    EXPECT_EQ(StopSignal::received(), SIGTERM);
    // A second one (timeout also signals the program's group) changes nothing.
    std::raise(SIGINT);
    EXPECT_EQ(StopSignal::received(), SIGTERM);
    EXPECT_EQ(StopSignal::statusFor(SIGTERM), 143);
    // Before the grace time ends the program.
    StopSignal::reset();
    EXPECT_EQ(StopSignal::received(), 0);
}

// The end's bound and a signal's grace time share one timer: whichever ends first holds, so a
// signal near the end's bound does not lengthen the end.
TEST(StopSignal, TheEndsBoundAndTheGraceTimeEndWhicheverComesFirst) {
    using std::chrono::milliseconds;
    struct Case {
        const char* what;
        milliseconds bound;
        bool signalFirst;
        milliseconds most; // the timer's time left at the most
    };
    const milliseconds grace(StopSignal::kGraceSeconds * 1000);
    const Case cases[] = {
        {"a bound shorter than the grace", milliseconds(300), false, milliseconds(300)},
        {"a bound longer than the grace", milliseconds(5000), false, grace},
        {"a signal before the bound", milliseconds(5000), true, grace},
        {"a signal before a shorter bound", milliseconds(300), true, milliseconds(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StopSignal::install();
        if (c.signalFirst)
            std::raise(SIGTERM);
        StopSignal::limitTheEnd(c.bound, "the test", 0);
        if (!c.signalFirst)
            std::raise(SIGTERM);
        milliseconds running = timerLeft();
        StopSignal::reset();
        EXPECT_GT(running, milliseconds(0));
        EXPECT_LE(running, c.most);
        EXPECT_GT(running, c.most - milliseconds(200));
    }
}

// The end is limited once: a later call while the program ends (a bot's os.exit in a finalizer
// at the close) changes the status only, and neither lengthens nor shortens the bound.
TEST(StopSignal, TheEndsBoundIsSetOnce) {
    using std::chrono::milliseconds;
    StopSignal::install();
    EXPECT_FALSE(StopSignal::ending());
    StopSignal::limitTheEnd(milliseconds(1000), "the results", 0);
    EXPECT_TRUE(StopSignal::ending());
    StopSignal::limitTheEnd(milliseconds(5000), "os.exit(6)", 6);
    EXPECT_LE(timerLeft(), milliseconds(1000));
    StopSignal::limitTheEnd(milliseconds(100), "os.exit(7)", 7);
    EXPECT_GT(timerLeft(), milliseconds(800));
    StopSignal::reset();
    EXPECT_FALSE(StopSignal::ending());
}
