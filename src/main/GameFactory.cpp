#include "main/GameFactory.h"

#include "agents/AbstractAgent.h"
#include "agents/LuaAgent.h"
#include "agents/MouseAgent.h"
#include "entities/Actor.h"
#include "entities/ArmourPack.h"
#include "entities/Entity.h"
#include "entities/HealthPack.h"
#include "entities/Trigger.h"
#include "entities/Wall.h"
#include "entities/WeaponPack.h"
#include "graphics/UserInterface.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/Navigation.h"
#include "main/NavigationNode.h"
#include "main/TokenReader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

GameFactory::GameFactory() = default;

GameFactory::~GameFactory() = default;

GameFactory& GameFactory::getInstance() {
    static GameFactory instance;
    return instance;
}

void GameFactory::createGame(UserInterface* ui) {
    game.reset(new Game());
    createMap();
    createActors(ui);
    if (ui == nullptr)
        return;
    double scaleY = static_cast<double>(ui->getHeight()) / game->getHeight();
    double scaleX = static_cast<double>(ui->getWidth()) / game->getWidth();
    double zoom = scaleY > scaleX ? scaleX : scaleY;
    // A vanishingly small map (1e-320 units, say) gives an infinite zoom, which no view can use.
    if (!std::isfinite(zoom)) {
        std::ostringstream what;
        what << "map file \"" << Configuration::getInstance().getString("map.filename")
             << "\": the map size " << game->getWidth() << " by " << game->getHeight()
             << " is too small to be drawn";
        throw std::runtime_error(what.str());
    }
    ui->setOOPoint(0, 0, zoom);
}

Game* GameFactory::getCurrentGame() {
    return game.get();
}

void GameFactory::addObject(Entity* obj) {
    obj->setNavigation(game->navigation.get());
    game->objects.push_back(obj);
    if (obj->solid)
        game->solids.push_back(obj);
}

void GameFactory::addActor(Actor* actor) {
    game->actors.push_back(actor);
    addObject(actor);
}

Game* GameFactory::createEmptyGame() {
    game.reset(new Game());
    // Actors in tests plan their walks on a graph, even an empty one.
    game->navigation.reset(new Navigation(0));
    return game.get();
}

namespace {

/// The object records' types; 1, 2, 3 and any other number carry no fields.
enum MapObjectType {
    WallRecord = 0,
    HealthPackRecord = 4,
    SpawnPointRecord = 5,
    RailgunPackRecord = 6,
    RocketPackRecord = 7,
    ShotgunPackRecord = 8,
    ChaingunPackRecord = 9,
    ArmourPackRecord = 10,
};

/// Types 6 to 9, in this order.
const struct {
    const char* record;
    Enumerations::WeaponType weapon;
} weaponPacks[] = {
    {"railgun pack record", Enumerations::Railgun},
    {"rocket pack record", Enumerations::RocketLuncher},
    {"shotgun pack record", Enumerations::Shotgun},
    {"chaingun pack record", Enumerations::Chaingun},
};

std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

/// Reads the map file record by record; a token that does not fit ends the reading with one
/// message naming the file, the line, the record and what was expected.
class GameFactory::MapFile {
public:
    MapFile(std::istream& in, std::string where) : tokens(in, where), where(std::move(where)) {}

    struct Arc {
        int from;
        int to;
        double cost;
    };
    /// Where a pack or a spawn point stands, and the pack's index.
    struct Placement {
        double x = 0.0;
        double y = 0.0;
        int index = 0;
    };

    int readCount(const std::string& name) {
        int count = 0;
        if (!tokens.readInt(count)) {
            if (tokens.atEndOfInput())
                fail("the file ends where the " + name + " should be");
            std::string found = tokens.describeNext();
            fail("expected the " + name + " (an integer), found " + found);
        }
        if (count < 0)
            fail("the " + name + " " + std::to_string(count) + " is negative");
        return count;
    }

    /// Node record k: word, index, word, x, word, y.
    NavigationNode readNode(int k) {
        const std::string record = "node record " + std::to_string(k);
        skipWord(record);
        int indexNr = readInt(record, "its index");
        // Arcs and paths address nodes by their place in the file.
        if (indexNr != k && indexNr != -1)
            fail(record + " carries the index " + std::to_string(indexNr) + ", but it must be " +
                 std::to_string(k) + " (its place in the file) or -1");
        skipWord(record);
        double x = readDouble(record, "x");
        skipWord(record);
        double y = readDouble(record, "y");
        return NavigationNode(x, y, indexNr);
    }

    /// Arc record j: word, index1, word, index2, word, cost, then two ignored word-int pairs.
    Arc readArc(int j, int nodeCount) {
        const std::string record = "arc record " + std::to_string(j);
        Arc arc;
        skipWord(record);
        arc.from = readInt(record, "index1");
        checkNode(j, arc.from, nodeCount, "leaves");
        skipWord(record);
        arc.to = readInt(record, "index2");
        checkNode(j, arc.to, nodeCount, "leads to");
        skipWord(record);
        arc.cost = readDouble(record, "the cost");
        for (int ignored = 0; ignored < 2; ++ignored) {
            skipWord(record);
            readInt(record, "an integer");
        }
        return arc;
    }

    /// Width, then height; the view's zoom divides by both.
    std::pair<double, double> readSize() {
        double width = readDouble("the map size", "the width");
        if (!(width > 0))
            fail("the map width " + number(width) + " is not greater than zero");
        double height = readDouble("the map size", "the height");
        if (!(height > 0))
            fail("the map height " + number(height) + " is not greater than zero");
        return std::make_pair(width, height);
    }

    /// False, quietly, at the end of the file or at a token that is no integer.
    bool readType(int& type) { return tokens.readInt(type); }

    /// x1, y1, x2, y2, then two ignored numbers.
    Wall* readWall() {
        const std::string record = "wall record";
        double x1 = readDouble(record, "x1");
        double y1 = readDouble(record, "y1");
        double x2 = readDouble(record, "x2");
        double y2 = readDouble(record, "y2");
        readDouble(record, "dim0");
        readDouble(record, "dim1");
        return new Wall(Vector4d(x1, y1, 0, 0), Vector4d(x2, y2, 0, 0));
    }

    /// An ignored int, x, y, `ignored` more ignored ints, then the index when `indexed`.
    Placement readPlacement(const std::string& record, int ignored, bool indexed) {
        Placement placement;
        readInt(record, "an integer");
        placement.x = readDouble(record, "x");
        placement.y = readDouble(record, "y");
        for (int i = 0; i < ignored; ++i)
            readInt(record, "an integer");
        if (indexed)
            placement.index = readInt(record, "its index");
        return placement;
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(where + "line " + std::to_string(tokens.getLine()) + ": " + what);
    }

    /// Called after a failed read: tells a record cut short from a token that does not fit.
    [[noreturn]] void failRead(const std::string& record, const std::string& expected) {
        if (tokens.atEndOfInput())
            fail(record + " is cut short by the end of the file");
        std::string found = tokens.describeNext();
        fail(record + ": expected " + expected + ", found " + found);
    }

    void skipWord(const std::string& record) {
        std::string word;
        if (!tokens.readWord(word))
            failRead(record, "a word");
    }

    int readInt(const std::string& record, const std::string& field) {
        int value = 0;
        if (!tokens.readInt(value))
            failRead(record, field + " (an integer)");
        return value;
    }

    double readDouble(const std::string& record, const std::string& field) {
        double value = 0.0;
        if (!tokens.readDouble(value))
            failRead(record, field + " (a number)");
        return value;
    }

    void checkNode(int arc, int node, int nodeCount, const char* verb) {
        if (node >= 0 && node < nodeCount)
            return;
        std::string what =
            "arc " + std::to_string(arc) + " " + verb + " node " + std::to_string(node);
        if (node < 0)
            fail(what + ", which is not a node position");
        fail(what + ", but there are only " + std::to_string(nodeCount) + " nodes");
    }

    TokenReader tokens;
    const std::string where; ///< "map file \"<name>\": "
};

void GameFactory::createMap() {
    const std::string fileName = Configuration::getInstance().getString("map.filename");
    const std::string where = "map file \"" + fileName + "\": ";
    std::ifstream file(fileName.c_str());
    if (!file.is_open())
        throw std::runtime_error(where + "cannot be opened: " + std::strerror(errno));
    TokenReader::checkReadable(file, where);
    MapFile map(file, where);

    int nodeCount = map.readCount("node count");
    Navigation* navigation = new Navigation(nodeCount);
    game->navigation.reset(navigation);
    for (int k = 0; k < nodeCount; ++k)
        navigation->nodes.push_back(map.readNode(k));

    int arcCount = map.readCount("arc count");
    for (int j = 0; j < arcCount; ++j) {
        MapFile::Arc arc = map.readArc(j, nodeCount);
        navigation->nodes[arc.from].arcs.push_back(std::make_pair(arc.to, arc.cost));
    }

    std::pair<double, double> size = map.readSize();
    game->width = size.first;
    game->height = size.second;

    int type = 0;
    while (map.readType(type))
        createObject(map, type, *navigation);
}

void GameFactory::createObject(MapFile& map, int type, Navigation& navigation) {
    switch (type) {
    case WallRecord:
        addObject(map.readWall());
        break;
    case HealthPackRecord: {
        MapFile::Placement at = map.readPlacement("health pack record", 2, true);
        addPack(navigation, new HealthPack(at.x, at.y, at.index, 25));
        break;
    }
    case SpawnPointRecord: {
        MapFile::Placement at = map.readPlacement("spawn point record", 2, false);
        navigation.spawns.push_back(Vector4d(at.x, at.y, 0, 0));
        break;
    }
    case RailgunPackRecord:
    case RocketPackRecord:
    case ShotgunPackRecord:
    case ChaingunPackRecord: {
        const auto& kind = weaponPacks[type - RailgunPackRecord];
        MapFile::Placement at = map.readPlacement(kind.record, 1, true);
        addPack(navigation, new WeaponPack(at.x, at.y, kind.weapon, at.index));
        break;
    }
    case ArmourPackRecord: {
        MapFile::Placement at = map.readPlacement("armour pack record", 1, true);
        addPack(navigation, new ArmourPack(at.x, at.y, at.index, 50));
        break;
    }
    default:
        // Types 1, 2, 3 and any other number carry no fields.
        break;
    }
}

void GameFactory::addPack(Navigation& navigation, Trigger* pack) {
    navigation.triggers.push_back(pack);
    addObject(pack);
}

void GameFactory::createActors(UserInterface* ui) {
    const std::string fileName = Configuration::getInstance().getString("map.actors.file");
    const std::string where = "actors file \"" + fileName + "\": ";
    std::ifstream file(fileName.c_str());
    if (!file.is_open()) {
        std::cerr << where << "cannot be opened: " << std::strerror(errno) << "; no actors"
                  << std::endl;
        return;
    }
    // A directory is refused as the map is; a file that cannot be opened leaves no actors.
    TokenReader::checkReadable(file, where);
    TokenReader tokens(file, where);
    for (;;) {
        std::string name;
        // The end of the file before a record is the normal end.
        if (!tokens.readWord(name))
            break;
        std::string control;
        int team = 0;
        double x = 0.0;
        double y = 0.0;
        std::string resourceName;
        const char* missing = nullptr;
        if (!tokens.readWord(control))
            missing = "the control";
        else if (!tokens.readInt(team))
            missing = "the team (an integer)";
        else if (!tokens.readDouble(x))
            missing = "x (a number)";
        else if (!tokens.readDouble(y))
            missing = "y (a number)";
        else if (!tokens.readWord(resourceName))
            missing = "the resource name";
        if (missing != nullptr) {
            // A record that cannot be read whole ends the file's actors.
            std::cerr << where << "line " << tokens.getLine() << ": actor \"" << name << "\": ";
            if (tokens.atEndOfInput())
                std::cerr << "the record is cut short by the end of the file";
            else
                std::cerr << "expected " << missing << ", found " << tokens.describeNext();
            std::cerr << "; no more actors are read" << std::endl;
            break;
        }

        AbstractAgent* agent = nullptr;
        if (control.compare(0, 2, "ms") == 0) {
            MouseAgent* mouseAgent = new MouseAgent();
            agents.emplace_back(mouseAgent);
            if (ui != nullptr)
                ui->registerAgent(mouseAgent);
            agent = mouseAgent;
        } else if (control.compare(0, 2, "sc") == 0 && control.size() > 2) {
            // "sc", one separator character, then the script's path. An empty path ("sc:") is a
            // script like any other that cannot be loaded; "sc" alone names no script at all.
            std::string script = control.substr(3);
            // Stored only once made, so the game never holds a state that failed to come up.
            auto found = game->luaTeams.find(team);
            if (found == game->luaTeams.end())
                found = game->luaTeams.emplace(team, LuaAgent::createLuaEnv()).first;
            agent = new LuaAgent(script, found->second);
            agents.emplace_back(agent);
        } else {
            std::cerr << where << "actor \"" << name << "\": unknown control \"" << control
                      << "\" (use \"ms\" or \"sc:<script>\"); skipped" << std::endl;
            continue;
        }

        Actor* actor = new Actor(agent, static_cast<unsigned int>(team), Vector4d(x, y, 0, 0));
        actor->name = name;
        actor->setResourceName(resourceName);
        addActor(actor);
    }
}
