#include "main/StopSignal.h"

#include <gtest/gtest.h>

#include <csignal>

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
