/*
 * Turns one tick reading into a frame step, closing the window first when due and then computing
 * the sleep.
 */
#include "main/FramePacer.h"

FramePacer::Step FramePacer::startFrame(std::uint32_t currTicks) {
    Step step{false, 0, 0};
    if (currTicks - ticks > 1000) {
        step.windowClosed = true;
        step.closedFrames = frames;
        frames = 0;
        ticks = currTicks;
    }
    // With maxFrames 60 and 30 frames started, earliest is 500 ms; with 420 ms gone the delay is
    // 80.
    std::uint32_t earliest = frames * 1000 / maxFrames;
    if (currTicks - ticks < earliest)
        step.delay = ticks + earliest - currTicks;
    frames = frames + 1;
    return step;
}
