#ifndef FRAYMARK_MAIN_FRAMEPACER_H
#define FRAYMARK_MAIN_FRAMEPACER_H

#include "main/Misc.h"

#include <cstdint>

/// The frame schedule of the main loop, kept apart from SDL so that it can be checked with
/// made-up tick counts. Frame k of a pacing window starts no earlier than k * 1000 / maxFrames
/// ms after the window began; a window closes at the first frame that finds more than 1000 ms
/// gone, so time lost in a slow frame is made up within the window.
class FramePacer {
public:
    struct Step {
        bool windowClosed;          ///< a pacing window closed at this frame
        std::uint32_t closedFrames; ///< frames of the window that closed (the caption's number)
        std::uint32_t delay;        ///< milliseconds to sleep before the frame starts
    };

    explicit FramePacer(std::uint32_t maxFrames = kTicksPerSecond) : maxFrames(maxFrames) {}

    /// One call at the start of every frame, with the tick count read then.
    Step startFrame(std::uint32_t currTicks);

    std::uint32_t getFrames() const { return frames; }

private:
    std::uint32_t maxFrames;
    std::uint32_t ticks = 0;  ///< tick count at which the current window began
    std::uint32_t frames = 0; ///< frames started in the current window
};

#endif
