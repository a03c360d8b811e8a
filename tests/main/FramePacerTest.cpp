/*
 * Checks the frame pacer, which is asked at the start of each frame how long to wait and reports
 * when a one-second window of frames has closed and how many frames it held. runFrames drives it
 * with a simulated millisecond clock, so no real time passes. A window closes on the first call
 * made more than 1000 ms after it began, and frames lost to a late start are run without delay
 * until the schedule catches up.
 */
#include "main/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Runs frames that each take `work` ms after their start; returns the start times.
std::vector<std::uint32_t> runFrames(FramePacer& pacer, std::uint32_t& now, int count,
                                     std::uint32_t work, std::vector<std::uint32_t>* closed) {
    std::vector<std::uint32_t> starts;
    for (int i = 0; i < count; ++i) {
        // The clock moves by the delay to the frame's start and then by the work, so each call
        // comes work ms after the previous start; window counts are collected only when a vector
        // is passed.
        FramePacer::Step step = pacer.startFrame(now);
        if (step.windowClosed && closed)
            closed->push_back(step.closedFrames);
        now += step.delay;
        starts.push_back(now);
        now += work;
    }
    return starts;
}
} // namespace

TEST(FramePacer, ScheduleOfOneWindow) {
    FramePacer pacer;
    std::uint32_t now = 0;
    std::vector<std::uint32_t> starts = runFrames(pacer, now, 32, 0, nullptr);
    // Frame k is expected at k * 1000 / 30 rounded down: 33, 66, 100 and so on.
    const std::uint32_t expected[] = {0, 33, 66, 100, 133, 166, 200};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(starts[k], expected[k]);
    EXPECT_EQ(starts[29], 966u);
    EXPECT_EQ(starts[30], 1000u);
    EXPECT_EQ(starts[31], 1033u); // 1000 ms is not more than 1000: the window stays open
}

TEST(FramePacer, WindowHolds31Or32Frames) {
    // With no work the call for frame 31 comes at exactly 1000 and the window stays open until
    // frame 32's call at 1033, holding 32 frames; with 1 or 5 ms of work that call comes just
    // after 1000, so the window holds 31.
    for (std::uint32_t work : {0u, 1u, 5u}) {
        FramePacer pacer;
        std::uint32_t now = 0;
        std::vector<std::uint32_t> closed;
        runFrames(pacer, now, 200, work, &closed);
        // 200 frames span over six seconds, so at least four windows must have closed.
        ASSERT_GE(closed.size(), 4u);
        for (std::uint32_t frames : closed)
            EXPECT_EQ(frames, work == 0 ? 32u : 31u) << "work " << work;
    }
}

TEST(FramePacer, LateStartClosesAnEmptyWindow) {
    FramePacer pacer;
    // The first call comes 1500 ms after tick 0, past the first window's end, so that window
    // closes with no frames and the frame runs at once.
    FramePacer::Step first = pacer.startFrame(1500);
    EXPECT_TRUE(first.windowClosed);
    EXPECT_EQ(first.closedFrames, 0u);
    EXPECT_EQ(first.delay, 0u);
    // A second call at the same moment waits the regular 33 ms.
    EXPECT_EQ(pacer.startFrame(1500).delay, 33u);
}

TEST(FramePacer, LostTimeIsMadeUpWithinTheWindow) {
    FramePacer pacer;
    // Frames 1 to 6 are due at 33 to 200, all no later than a call at 200, so none waits; frame 7
    // is due at 233.
    EXPECT_EQ(pacer.startFrame(0).delay, 0u);
    // Frame 1 starts 200 ms late: frames 1 to 6 run at once, frame 7 waits for 233.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(pacer.startFrame(200).delay, 0u) << k;
    EXPECT_EQ(pacer.startFrame(200).delay, 33u);
}

TEST(FramePacer, StartWithinASecondCountsFromTickZero) {
    FramePacer pacer;
    // A first call at 400 runs at once, and so does a second at 400 because frame 1 was due at 33;
    // the window is still timed from 0, so 1000 keeps it open and 1001 closes it.
    EXPECT_EQ(pacer.startFrame(400).delay, 0u);
    EXPECT_EQ(pacer.startFrame(400).delay, 0u);
    EXPECT_FALSE(pacer.startFrame(1000).windowClosed);
    EXPECT_TRUE(pacer.startFrame(1001).windowClosed);
}
