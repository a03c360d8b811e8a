#include "main/Game.h"

#include "actions/Action.h"
#include "actions/DieAction.h"
#include "agents/LuaAgent.h"
#include "entities/Actor.h"
#include "entities/Entity.h"
#include "main/AbstractFrontend.h"
#include "main/Configuration.h"
#include "main/Navigation.h"
#include "main/RandomGenerator.h"
#include "main/Saturate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <unordered_map>
#include <vector>

// The map size stays 0 until the map reader sets it; the reader rejects sizes of 0 or less.
Game::Game() : height(0.0), width(0.0), gameTime(0) {}

Game::~Game() {
    // First, while all a script can reach still exists: closing a state runs its finalizers,
    // and they may still hold a fighter's knowledge, an agent, a pack or the graph.
    // They share one bound, in ascending team order.
    std::vector<lua_State*> states;
    for (auto& team : luaTeams)
        states.push_back(team.second);
    LuaAgent::destroyLuaEnvs(states);
    luaTeams.clear();
    for (AbstractFrontend* frontend : frontends)
        delete frontend;
    frontends.clear();
    for (Entity* entity : objects)
        delete entity;
    objects.clear();
    actors.clear();
    solids.clear();
    navigation.reset();
}

void Game::updateWorld() {
    gameTime = gameTime + 1;
    // By index from the end: shells appended during the pass lie behind the index and wait for
    // the next frame, and a removal at the index leaves the rest of the pass intact.
    for (long i = static_cast<long>(objects.size()) - 1; i >= 0; --i) {
        Entity* entity = objects[i];
        if (entity->isValid()) {
            entity->update(gameTime);
        } else {
            objects.erase(objects.begin() + i);
            auto solid = std::find(solids.begin(), solids.end(), entity);
            if (solid != solids.end())
                solids.erase(solid);
            delete entity;
        }
    }
}

void Game::runFrontends() {
    for (AbstractFrontend* frontend : frontends)
        frontend->run(this);
}

double Game::elapsedSeconds() const {
    std::chrono::duration<double> elapsed = std::chrono::system_clock::now() - start_game;
    return elapsed.count();
}

bool Game::isFinished() {
    if (elapsedSeconds() > static_cast<double>(Configuration::getInstance().getInt("time")))
        return true;
    for (std::size_t i = 0; i < actors.size(); ++i) {
        for (std::size_t j = i; j < actors.size(); ++j) {
            if (actors[i]->getTeam() != actors[j]->getTeam() && actors[i]->getHealth() > 0 &&
                actors[j]->getHealth() > 0)
                return false;
        }
    }
    return true;
}

void Game::updateAI() {
    for (Actor* actor : actors) {
        Action* action = actor->getCurrentAction();
        // act refreshes the spotting itself before anything else, so it is done once.
        if (action == nullptr || action->isBreakable())
            actor->act(gameTime);
        else
            actor->updateSpotting();
    }
}

const std::vector<Game::NamedActor>& Game::getActorsByName() {
    if (byNameFrom == actors && byNameChanges == Actor::getNameChanges())
        return byName;
    byNameFrom = actors;
    byNameChanges = Actor::getNameChanges();
    std::vector<std::size_t> order(actors.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return std::strcmp(actors[a]->getName(), actors[b]->getName()) < 0;
    });
    byName.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
        Actor* actor = actors[order[k]];
        bool sameName = k > 0 && std::strcmp(byName.back().actor->getName(), actor->getName()) == 0;
        std::size_t name = k == 0 ? 0 : byName.back().name + (sameName ? 0 : 1);
        byName.push_back(NamedActor{actor, name});
    }
    return byName;
}

const std::vector<Entity*>& Game::getSolidObjects() const {
    return solids;
}

void Game::addFrontend(AbstractFrontend* frontend) {
    frontends.push_back(frontend);
}

void Game::inflictDamage(Actor* actor, int damage, GameTime time, Actor* attacker) {
    int armour = actor->getArmour();
    int absorb = 0;
    if (armour > 0) {
        absorb = std::min(damage / 2, armour);
        armour -= absorb;
    }
    // Health may start anywhere in the int range (the configured maximum): it saturates there.
    actor->setHealth(saturateToInt(static_cast<long long>(actor->getHealth()) - (damage - absorb)));
    actor->setArmour(armour);
    if (actor->getHealth() > 0)
        return;

    if (Configuration::getInstance().isSet("respawns")) {
        RandomGenerator& random = RandomGenerator::getInstance();
        double yOffset = 40 * random.random() - 20;
        double xOffset = 40 * random.random() - 20;
        double draw = random.random();
        int spawns = navigation ? navigation->getNumberOfSpawnPoints() : 0;
        // A draw of exactly 1 would index one past the list: it takes the last spawn point. A map
        // without spawn points respawns the actor where it fell.
        Vector4d spawn = actor->getPosition();
        if (spawns > 0) {
            int index = static_cast<int>(draw * spawns);
            if (index >= spawns)
                index = spawns - 1;
            spawn = navigation->getSpawnPoint(index);
        }
        actor->reset(spawn + Vector4d(xOffset, yOffset, 0, 0), time);
    } else {
        if (actor->isDead())
            return;
        actor->resetCurrentAction(new DieAction());
        actor->getCurrentAction()->onEnter(actor, time);
    }

    if (actor->getTeam() != attacker->getTeam())
        attacker->incrementKills();
    else
        actor->incrementFriendsKilled();
    actor->incrementKilled();
}

std::vector<Entity*>& Game::getObjects() {
    return objects;
}

std::vector<Actor*>& Game::getActors() {
    return actors;
}

void Game::printResults() {
    std::chrono::duration<double> length = end_game - start_game;
    std::ofstream file("result.txt", std::ios::out | std::ios::trunc);
    // Why the file failed, once, whether it could not be opened or a write to it failed (a full
    // disk): the standard output gets every line all the same.
    auto failure = [] { return errno != 0 ? errno : EIO; };
    int fileError = file ? 0 : failure();
    auto toFile = [&](const std::string& line) {
        if (fileError != 0)
            return;
        file << line << std::endl;
        if (!file)
            fileError = failure();
    };

    std::ostringstream timeLine;
    timeLine << "TIME: " << length.count() << " s.";
    std::cout << timeLine.str() << std::endl;
    toFile(timeLine.str());

    std::unordered_map<int, int> living;
    for (Actor* actor : actors) {
        std::cout << actor->getName() << " Kills: " << actor->getKills()
                  << " Killed: " << actor->getKilled()
                  << " Friend kills: " << actor->getFriendKills() << std::endl;
        int team = static_cast<int>(actor->getTeam());
        living.emplace(team, 0);
        if (!actor->isDead())
            ++living[team];
    }

    std::ostringstream resultLine;
    resultLine << "RESULT: ";
    for (const auto& entry : living)
        resultLine << entry.first << " ";
    for (const auto& entry : living)
        resultLine << entry.second << " ";
    std::cout << resultLine.str() << std::endl;
    toFile(resultLine.str());
    if (fileError == 0) {
        file.close();
        if (!file)
            fileError = failure();
    }
    if (fileError != 0)
        std::cerr << "Could not write result.txt: " << std::strerror(fileError) << std::endl;
}

GameTime Game::getGameTime() {
    return gameTime;
}

double Game::getHeight() {
    return height;
}

double Game::getWidth() {
    return width;
}

void Game::startGame() {
    start_game = std::chrono::system_clock::now();
}

void Game::startGame(std::chrono::system_clock::time_point at) {
    start_game = at;
}

void Game::endGame() {
    end_game = std::chrono::system_clock::now();
}

void Game::endGame(std::chrono::system_clock::time_point at) {
    end_game = at;
}

int Game::getTimeToEnd() {
    // Whole seconds gone are taken from the battle time: 12.9 s into 300 leaves 288. Worked in
    // doubles and held to the int range, so that every battle time and clock reading has one.
    double left = Configuration::getInstance().getInt("time") - std::trunc(elapsedSeconds());
    left = std::max(left, static_cast<double>(std::numeric_limits<int>::min()));
    return static_cast<int>(std::min(left, static_cast<double>(std::numeric_limits<int>::max())));
}
