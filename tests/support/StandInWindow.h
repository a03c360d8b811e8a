#ifndef FRAYMARK_TESTS_SUPPORT_STANDINWINDOW_H
#define FRAYMARK_TESTS_SUPPORT_STANDINWINDOW_H

#include "main/Misc.h"

#include <vector>

class MouseAgent;

/// The window behind the UserInterface of programs that open none (the core's tests, the fuzz
/// targets, the bench's actors-file writer): support/UserInterfaceStandIn.cpp defines the four
/// operations the game factory calls, on this record instead of a window. Making a UserInterface
/// starts a fresh record.
struct StandInWindow {
    int width = 800;
    int height = 600;
    /// The view the factory set: origin x and y, zoom in z; (-1, -1, -1) until it sets one.
    Vector4d view{-1, -1, -1};
    /// The mouse agents registered, in order.
    std::vector<MouseAgent*> registered;

    /// The record of the UserInterface made last.
    static StandInWindow& current();
};

#endif
