#ifndef FRAYMARK_GRAPHICS_GRAPHICSFRONTEND_H
#define FRAYMARK_GRAPHICS_GRAPHICSFRONTEND_H

#include "main/AbstractFrontend.h"

/// A front end that draws the world.
class GraphicsFrontend : public AbstractFrontend {
public:
    void run(Game* game) override = 0;
    ~GraphicsFrontend() override = default;
};

#endif
