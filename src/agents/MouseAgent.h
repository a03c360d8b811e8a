#ifndef FRAYMARK_AGENTS_MOUSEAGENT_H
#define FRAYMARK_AGENTS_MOUSEAGENT_H

#include "agents/PlayerAgent.h"
#include "main/Misc.h"

class ActorKnowledge;

/// The agent of the actor the viewer steers: its decisions are what the last events chose.
class MouseAgent : public PlayerAgent {
public:
    MouseAgent();
    ~MouseAgent() override;

    /// Button 1 walks to the point at once; any other button chooses a shot at it.
    /// Button numbers are SDL's (Uint8), taken here without the SDL header.
    void mouseButtonPressed(Vector4d coordinates, unsigned char button);
    /// Points the wanted facing at the pointer.
    void mouseMoved(Vector4d coordinates);
    /// Keys 1 to 4 choose a weapon, r a reload; key codes are SDL's key symbols (SDLKey).
    void keyPressed(int key);
    /// Null until the agent's first start.
    ActorKnowledge* getCurrent();

protected:
    void whatToDo(ActorKnowledge* actorKnowledge, GameTime time) override;
    void onStart(ActorKnowledge* actorKnowledge, GameTime time) override;
};

#endif
