// UserInterface for programs without a window. Only the operations the game factory calls are
// here, so a test that reaches for drawing or input fails to link rather than drawing nothing.
#include "StandInWindow.h"

#include "graphics/UserInterface.h"

StandInWindow& StandInWindow::current() {
    static StandInWindow window;
    return window;
}

UserInterface::UserInterface(Graphics* graphics)
    : graphics(graphics), agent(nullptr), defaultFont(nullptr), smallFont(nullptr), zooming(0),
      movingVertical(0), movingHorizontal(0) {
    StandInWindow::current() = StandInWindow();
}

UserInterface::~UserInterface() = default;

void UserInterface::setOOPoint(double x, double y, double scale) {
    StandInWindow::current().view = Vector4d(x, y, scale);
}

int UserInterface::getHeight() {
    return StandInWindow::current().height;
}

int UserInterface::getWidth() {
    return StandInWindow::current().width;
}

void UserInterface::registerAgent(MouseAgent* mouseAgent) {
    agent = mouseAgent;
    StandInWindow::current().registered.push_back(mouseAgent);
}
