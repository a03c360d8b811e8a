#include "graphics/SDLFrontend.h"

#include "entities/Actor.h"
#include "entities/Entity.h"
#include "entities/Wall.h"
#include "graphics/Graphics.h"
#include "main/Game.h"

#include <SDL_gfxPrimitives.h>

#include <algorithm>

namespace {
Sint16 px(double value) {
    return static_cast<Sint16>(static_cast<int>(value));
}
} // namespace

SDLFrontend::SDLFrontend(Graphics* graphics) : graphics(graphics) {}

void SDLFrontend::run(Game* game) {
    SDL_Surface* screen = graphics->getScreen();
    boxColor(screen, px(graphics->transformXToViewCoordinate(0)),
             px(graphics->transformYToViewCoordinate(0)),
             px(graphics->transformXToViewCoordinate(game->getWidth())),
             px(graphics->transformYToViewCoordinate(game->getHeight())), 0xAAAAAAFF);

    std::vector<Entity*>& objects = game->getObjects();
    // Drawing order, and the next world update's order, follow the entities' positions.
    std::sort(objects.begin(), objects.end(),
              [](Entity* a, Entity* b) { return a->getPosition() < b->getPosition(); });

    for (Entity* entity : objects) {
        if (Wall* wall = dynamic_cast<Wall*>(entity)) {
            Vector4d s = wall->getStartPoint();
            Vector4d e = wall->getEndPoint();
            lineColor(screen, px(graphics->transformXToViewCoordinate(s.val[0])),
                      px(graphics->transformYToViewCoordinate(s.val[1])),
                      px(graphics->transformXToViewCoordinate(e.val[0])),
                      px(graphics->transformYToViewCoordinate(e.val[1])), 0x000000FF);
        } else if (Actor* actor = dynamic_cast<Actor*>(entity)) {
            Vector4d p = actor->getPosition();
            double half = 2.5;
            Uint32 color =
                actor->isDead() ? 0x555555FF : (actor->getTeam() % 2 ? 0x2040E0FF : 0xE04020FF);
            boxColor(screen, px(graphics->transformXToViewCoordinate(p.val[0] - half)),
                     px(graphics->transformYToViewCoordinate(p.val[1] - half)),
                     px(graphics->transformXToViewCoordinate(p.val[0] + half)),
                     px(graphics->transformYToViewCoordinate(p.val[1] + half)), color);
        } else {
            Vector4d p = entity->getPosition();
            circleColor(screen, px(graphics->transformXToViewCoordinate(p.val[0])),
                        px(graphics->transformYToViewCoordinate(p.val[1])),
                        static_cast<Sint16>(2 * graphics->getZoomFactor()), entity->getColor());
        }
    }
}
