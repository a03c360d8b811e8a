#ifndef FRAYMARK_MAIN_GAMEFACTORY_H
#define FRAYMARK_MAIN_GAMEFACTORY_H

#include <memory>
#include <vector>

class AbstractAgent;
class UserInterface;
class Actor;
class Entity;
class Game;
class Navigation;
class Trigger;

/// Builds the one battle from the map file and the actors file and is the way to it.
class GameFactory {
public:
    static GameFactory& getInstance();
    ~GameFactory();

    /// Builds the battle; a null interface skips the mouse agents' registration and the view.
    /// Throws std::runtime_error naming the file when the map file cannot be used.
    void createGame(UserInterface* ui);
    /// The game, or null before createGame; the factory keeps it.
    Game* getCurrentGame();
    /// Points the entity at the game's graph and hands it to the game's entity list.
    void addObject(Entity* obj);

    /// Tests: replace the game by an empty one (no map, no actors).
    Game* createEmptyGame();
    /// Tests: add an actor as the actors-file reader does.
    void addActorForTest(Actor* actor) { addActor(actor); }

private:
    GameFactory();
    GameFactory(const GameFactory&) = delete;
    GameFactory& operator=(const GameFactory&) = delete;

    /// The map file's reader, defined with createMap.
    class MapFile;

    void createMap();
    /// Reads the fields of one object record of the given type and adds what it describes.
    void createObject(MapFile& map, int type, Navigation& navigation);
    /// Lists the pack among the graph's triggers and adds it to the world.
    void addPack(Navigation& navigation, Trigger* pack);
    void createActors(UserInterface* ui);
    void addActor(Actor* actor);

    /// Agents created by createActors live until the process ends: the factory keeps them (owned)
    /// so that they are released after the game that uses them.
    std::vector<std::unique_ptr<AbstractAgent>> agents;
    std::unique_ptr<Game> game; ///< owned
};

#endif
