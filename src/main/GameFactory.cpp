#include "main/GameFactory.h"

#include "entities/Actor.h"
#include "entities/Entity.h"
#include "main/AbstractUserInterface.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/Navigation.h"

GameFactory::GameFactory() = default;

GameFactory::~GameFactory() = default;

GameFactory& GameFactory::getInstance() {
    static GameFactory instance;
    return instance;
}

void GameFactory::createGame(AbstractUserInterface* ui) {
    game.reset(new Game());
    createMap();
    createActors(ui);
    if (ui == nullptr)
        return;
    double scaleY = static_cast<double>(ui->getHeight()) / game->getHeight();
    double scaleX = static_cast<double>(ui->getWidth()) / game->getWidth();
    double zoom = scaleY > scaleX ? scaleX : scaleY;
    ui->setOOPoint(0, 0, zoom);
}

Game* GameFactory::getCurrentGame() { return game.get(); }

void GameFactory::addObject(Entity* obj) {
    obj->setNavigation(game->navigation.get());
    game->objects.push_back(obj);
}

void GameFactory::addActor(Actor* actor) {
    game->actors.push_back(actor);
    addObject(actor);
}

Game* GameFactory::createEmptyGame() {
    game.reset(new Game());
    return game.get();
}

void GameFactory::createMap() {
    // Filled in with the map reader.
}

void GameFactory::createActors(AbstractUserInterface* ui) {
    (void)ui;
    // Filled in with the actors-file reader.
}
