#include "main/StopSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/time.h>

namespace {

using std::chrono::milliseconds;

/// What is left of the timer that ends the program.
milliseconds timerLeft() {
    itimerval timer{};
    getitimer(ITIMER_REAL, &timer);
    return milliseconds(timer.it_value.tv_sec * 1000 + timer.it_value.tv_usec / 1000);
}

/// The milliseconds gone since `since`, rounded up.
milliseconds goneSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::ceil<milliseconds>(std::chrono::steady_clock::now() - since);
}

/// Holds the timer's alarm back while a test looks at the timer: a busy machine may pause the
/// test past a short bound, and the alarm would end the test binary. One that came is dropped.
class AlarmHeld {
public:
    AlarmHeld() {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        sigprocmask(SIG_BLOCK, &alarm, &before);
    }
    ~AlarmHeld() {
        std::signal(SIGALRM, SIG_IGN);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        std::signal(SIGALRM, SIG_DFL);
    }
    AlarmHeld(const AlarmHeld&) = delete;
    AlarmHeld& operator=(const AlarmHeld&) = delete;

private:
    sigset_t before;
};

} // namespace

TEST(StopSignal, TheFirstSignalAsksToStop) {
    AlarmHeld held;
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
// signal near the end's bound does not lengthen the end. The timer was set to the time that
// holds: it is no longer, and short of it by no more than the case took (read to the
// millisecond), however long a busy machine made that.
TEST(StopSignal, TheEndsBoundAndTheGraceTimeEndWhicheverComesFirst) {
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
        AlarmHeld held;
        auto start = std::chrono::steady_clock::now();
        StopSignal::install();
        if (c.signalFirst)
            std::raise(SIGTERM);
        StopSignal::limitTheEnd(c.bound, "the test", 0);
        if (!c.signalFirst)
            std::raise(SIGTERM);
        milliseconds running = timerLeft();
        milliseconds gone = goneSince(start);
        StopSignal::reset();
        EXPECT_LE(running.count(), c.most.count());
        EXPECT_GE((running + gone).count(), c.most.count() - 1) << gone.count() << " ms gone";
    }
}

// The end is limited once: a later call while the program ends (a bot's os.exit in a finalizer
// at the close) changes the status only, and neither lengthens nor shortens the bound.
TEST(StopSignal, TheEndsBoundIsSetOnce) {
    AlarmHeld held;
    StopSignal::install();
    EXPECT_FALSE(StopSignal::ending());
    auto start = std::chrono::steady_clock::now();
    StopSignal::limitTheEnd(milliseconds(1000), "the results", 0);
    EXPECT_TRUE(StopSignal::ending());
    StopSignal::limitTheEnd(milliseconds(5000), "os.exit(6)", 6);
    EXPECT_LE(timerLeft().count(), 1000);
    StopSignal::limitTheEnd(milliseconds(100), "os.exit(7)", 7);
    milliseconds left = timerLeft();
    milliseconds gone = goneSince(start);
    StopSignal::reset();
    EXPECT_GE((left + gone).count(), 999) << gone.count() << " ms gone";
    EXPECT_FALSE(StopSignal::ending());
}
