#ifndef FRAYMARK_ACTIONS_CHANGEWEAPONACTION_H
#define FRAYMARK_ACTIONS_CHANGEWEAPONACTION_H

#include "actions/Action.h"

/// Takes another weapon in hand after 4 ticks; neither loads nor unloads.
class ChangeWeaponAction : public Action {
public:
    explicit ChangeWeaponAction(Enumerations::WeaponType weapon);

    void onEnter(Actor* actor, GameTime gameTime) override;
    bool execute(Actor* actor, GameTime gameTime) override;
    /// Puts the weapon in hand; a value that is no weapon keeps the current one.
    void onExit(Actor* actor, GameTime gameTime) override;

private:
    /// The weapon to take in hand.
    Enumerations::WeaponType weapon;
};

#endif
