#ifndef FRAYMARK_MAIN_ABSTRACTFRONTEND_H
#define FRAYMARK_MAIN_ABSTRACTFRONTEND_H

class Game;

/// What the game runs once a frame; the game owns its front ends.
class AbstractFrontend {
public:
    virtual void run(Game* game) = 0;
    virtual ~AbstractFrontend() = default;
};

#endif
