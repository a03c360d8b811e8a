#include "graphics/SDLFrontend.h"

#include "actions/Action.h"
#include "entities/Actor.h"
#include "entities/CustomShell.h"
#include "entities/Entity.h"
#include "entities/Trigger.h"
#include "entities/Wall.h"
#include "graphics/Graphics.h"
#include "graphics/ImagesManager.h"
#include "graphics/ResourceInfo.h"
#include "main/Configuration.h"
#include "main/Game.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {
const std::uint32_t kMapColor = 0xAAAAAAFF;
const std::uint32_t kBodyColor = 0xDDDDDDFF;
const std::uint32_t kWallColor = 0x000000FF;
const std::uint32_t kHealthy = 0x00FF00FF;
const std::uint32_t kHurt = 0xFF8850FF;
const std::uint32_t kDying = 0xFF0000FF;
/// Cosine of 22.5 degrees: each compass postfix covers the facings this close to it.
const double cosOfPiBy8 = 0.9238795325112867;
} // namespace

SDLFrontend::SDLFrontend(Graphics* graphics) : graphics(graphics) {}

SDLFrontend::~SDLFrontend() = default;

bool SDLFrontend::lower(Entity* first, Entity* second) {
    return first->getPosition() < second->getPosition();
}

std::string SDLFrontend::getDirectionPostfix(Vector4d direction) {
    static const struct {
        const char* postfix;
        Vector4d direction;
    } compass[] = {
        {"n", Vector4d(0, -1)}, {"nw", Vector4d(-1, -1).normal()},
        {"w", Vector4d(-1, 0)}, {"sw", Vector4d(-1, 1).normal()},
        {"s", Vector4d(0, 1)},  {"se", Vector4d(1, 1).normal()},
        {"e", Vector4d(1, 0)},  {"ne", Vector4d(1, -1).normal()},
    };
    Vector4d dir(direction.val[0], direction.val[1], 0, 0);
    dir.normalize();
    if (dir.val[0] == 0 && dir.val[1] == 0)
        dir = Vector4d(0, -1);
    for (const auto& point : compass)
        if (point.direction.dot(dir) >= cosOfPiBy8)
            return point.postfix;
    return "error";
}

int SDLFrontend::frameNumber(GameTime now, GameTime started, bool repeatable, int frames) {
    if (frames <= 0)
        return frames;
    GameTime half = (now - started) >> 1;
    if (repeatable)
        return static_cast<int>(half % static_cast<GameTime>(frames));
    // Compared unsigned, so that an action older than 2^32 ticks still ends on its last image.
    GameTime last = static_cast<GameTime>(frames - 1);
    return static_cast<int>(std::min(half, last));
}

SDLFrontend::HealthBar SDLFrontend::healthBar(int health, int maxHealth, int fullWidth) {
    // A maximum of 0 or less has no meaningful ratio: no bar rather than an infinite one.
    if (maxHealth <= 0)
        return HealthBar{false, 0, 0};
    float ratio = static_cast<float>(health) / static_cast<float>(maxHealth);
    int width = Graphics::truncate(ratio * static_cast<float>(fullWidth));
    std::uint32_t color = ratio < 0.2f ? kDying : ratio < 0.5f ? kHurt : kHealthy;
    return HealthBar{true, width, color};
}

void SDLFrontend::run(Game* game) {
    box(Vector4d(0, 0),
        Vector4d(Graphics::truncate(game->getWidth()), Graphics::truncate(game->getHeight())),
        kMapColor);

    // The list itself is sorted: the next world update visits the entities in this order too.
    std::vector<Entity*>& objects = game->getObjects();
    std::sort(objects.begin(), objects.end(), lower);

    GameTime time = game->getGameTime();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Entity* entity = objects[i];
        // The sprite's anchor: the position cut to whole world units, then to whole pixels.
        // std::trunc keeps a far-off position defined where a cast to int would not be.
        Vector4d position = entity->getPosition();
        double anchorX =
            Graphics::truncate(graphics->transformXToViewCoordinate(std::trunc(position.val[0])));
        double anchorY =
            Graphics::truncate(graphics->transformYToViewCoordinate(std::trunc(position.val[1])));

        if (Actor* actor = dynamic_cast<Actor*>(entity))
            drawActor(actor, anchorX, anchorY, time);
        if (Trigger* pack = dynamic_cast<Trigger*>(entity))
            drawPack(pack);
        if (Wall* wall = dynamic_cast<Wall*>(entity))
            drawWall(wall);
        if (CustomShell* shell = dynamic_cast<CustomShell*>(entity))
            drawShell(shell, time);
    }
}

void SDLFrontend::box(Vector4d corner, Vector4d opposite, std::uint32_t color) {
    graphics->box(graphics->transformXToViewCoordinate(corner.val[0]),
                  graphics->transformYToViewCoordinate(corner.val[1]),
                  graphics->transformXToViewCoordinate(opposite.val[0]),
                  graphics->transformYToViewCoordinate(opposite.val[1]), color);
}

void SDLFrontend::line(Vector4d from, Vector4d to, std::uint32_t color) {
    graphics->line(graphics->transformXToViewCoordinate(from.val[0]),
                   graphics->transformYToViewCoordinate(from.val[1]),
                   graphics->transformXToViewCoordinate(to.val[0]),
                   graphics->transformYToViewCoordinate(to.val[1]), color);
}

void SDLFrontend::circle(Vector4d centre, double radius, std::uint32_t color) {
    graphics->circle(graphics->transformXToViewCoordinate(centre.val[0]),
                     graphics->transformYToViewCoordinate(centre.val[1]), radius, color);
}

void SDLFrontend::drawActor(Actor* actor, double anchorX, double anchorY, GameTime time) {
    Vector4d p = actor->getPosition();
    Vector4d d = actor->getBoundingPoints()[0];
    Configuration& config = Configuration::getInstance();

    if (config.getBool("graphics.showHealthBar")) {
        Vector4d left = p + d * 2 - Vector4d(0, 12);
        Vector4d right = p - d * 2 - Vector4d(0, 20);
        HealthBar bar = healthBar(actor->getHealth(), config.getInt("actor.maxHealth"),
                                  Graphics::truncate(right.val[0] - left.val[0]));
        if (bar.drawn) {
            right.val[0] = left.val[0] + bar.width;
            box(left, right, bar.color);
        }
    }

    box(p - d, p + d, kBodyColor);

    if (!actor->getResourceName().empty())
        drawSprite(actor, anchorX, anchorY, time);
}

void SDLFrontend::drawSprite(Actor* actor, double anchorX, double anchorY, GameTime time) {
    Action* action = actor->getCurrentAction();
    if (action == nullptr)
        return;
    std::string name = actor->getResourceName() + action->getActionCode() + "." +
                       getDirectionPostfix(actor->getDirection());
    ImagesManager& images = ImagesManager::getInstance();

    // A sprite that cannot be drawn leaves the bar and the body box alone in its place, and is
    // reported once rather than in every frame.
    const ResourceInfo* info = images.getResourceInfo(name);
    if (info == nullptr) {
        if (reported.insert(name).second)
            std::printf("Could not load resource with given name: %s\n", name.c_str());
        return;
    }
    int frames = info->getFrames();
    // Such a count names no drawable frame: asking for it would end the battle.
    if (frames == 0 || frames < -1) {
        if (reported.insert(name).second)
            std::cerr << "Resource " << name << " has no frame to draw (frame count " << frames
                      << ")" << std::endl;
        return;
    }
    int frame = frameNumber(time, action->getActionStarted(), action->isRepeatable(), frames);
    double zoom = graphics->getZoomFactor();
    const SDL_Surface* cached = images.getSurface(name, Vector4d(0.25 * zoom, 0.25 * zoom), frame);
    if (cached == nullptr)
        return; // the cache has said why
    // The cache lends its surface for this one blit, alpha setting included.
    SDL_Surface* surface = const_cast<SDL_Surface*>(cached);
    SDL_SetAlpha(surface, SDL_SRCALPHA, 255);
    // The anchor falls at the middle of the image's width, 17/24 of the way down.
    graphics->blit(surface, anchorX - 0.5 * surface->w, anchorY - 0.7083333333333334 * surface->h);
}

void SDLFrontend::drawPack(Trigger* pack) {
    Vector4d p = pack->getPosition();
    circle(p, pack->getBoundingRadius() * 1.5 * graphics->getZoomFactor(), pack->getColor());
    if (pack->isActive()) {
        Vector4d d = pack->getBoundingPoints()[0];
        box(p - d, p + d, pack->getColor());
    }
}

void SDLFrontend::drawWall(Wall* wall) {
    line(wall->getStartPoint(), wall->getEndPoint(), kWallColor);
}

void SDLFrontend::drawShell(CustomShell* shell, GameTime time) {
    Vector4d p = shell->getPosition();
    // Its last frame: a rocket shows its blast, any other shell a point.
    if (static_cast<double>(time + 1) == shell->getInvalidateTime()) {
        circle(p, shell->getRadius() * graphics->getZoomFactor(), shell->getColor());
        return;
    }
    line(p, shell->getPrevPosition(), shell->getColor());
}
