#ifndef FRAYMARK_MAIN_INPUT_H
#define FRAYMARK_MAIN_INPUT_H

#include "main/Misc.h"

class UserInterface;

/// Polls SDL's event queue once a frame and hands keys and mouse events to the user interface.
class Input {
public:
    Input();
    /// Must be called before the first update.
    void setUserInterface(UserInterface* ui);
    /// Handles every queued event; true when a quit request was polled (later events wait).
    bool update();

private:
    UserInterface* ui; ///< not owned
    Vector4d mouse;    ///< window position of the last button press
};

#endif
