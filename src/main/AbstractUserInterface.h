#ifndef FRAYMARK_MAIN_ABSTRACTUSERINTERFACE_H
#define FRAYMARK_MAIN_ABSTRACTUSERINTERFACE_H

class MouseAgent;

/// What the game factory needs of the user interface, so that building a battle needs no window.
class AbstractUserInterface {
public:
    virtual ~AbstractUserInterface() = default;
    /// The interface steers the last mouse agent registered.
    virtual void registerAgent(MouseAgent* agent) = 0;
    virtual int getHeight() = 0;
    virtual int getWidth() = 0;
    virtual void setOOPoint(double x, double y, double zoom) = 0;
};

#endif
