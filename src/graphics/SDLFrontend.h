#ifndef FRAYMARK_GRAPHICS_SDLFRONTEND_H
#define FRAYMARK_GRAPHICS_SDLFRONTEND_H

#include "graphics/GraphicsFrontend.h"

class Graphics;

/// Draws the world into the window once a frame.
class SDLFrontend : public GraphicsFrontend {
public:
    explicit SDLFrontend(Graphics* graphics);
    void run(Game* game) override;
    /// Touches nothing of the window: the game deletes its front end after the window is gone.
    ~SDLFrontend() override = default;

private:
    Graphics* graphics; ///< not owned
};

#endif
