#include "entities/Actor.h"
#include "entities/ArmourPack.h"
#include "entities/HealthPack.h"
#include "entities/Wall.h"
#include "entities/WeaponPack.h"
#include "graphics/UserInterface.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/Navigation.h"
#include "main/RandomGenerator.h"
#include "support/StandInWindow.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
/// Builds the battle from files of tests/data/maps with the real readers.
class MapReader : public testing::Test {
protected:
    Game& read(const std::string& map, const std::string& actors, UserInterface* ui = nullptr) {
        std::string mapPath = TestWorld::dataPath("maps/" + map);
        std::string actorsPath = TestWorld::dataPath("maps/" + actors);
        // Five entries, the program name followed by two option and value pairs, matching the
        // count passed to addOptions.
        const char* argv[] = {"fraymark", "--map.filename", mapPath.c_str(), "--map.actors.file",
                              actorsPath.c_str()};
        Configuration::getInstance().reset();
        Configuration::getInstance().addOptions(5, argv);
        // No configuration file: the file-only options take their defaults.
        Configuration::getInstance().addOptions(TestWorld::dataPath("maps/no-such-file.cfg"));
        // Seeded before the game is built, so anything drawn while the files are read is the same
        // on every run.
        RandomGenerator::getInstance().seed(1);
        GameFactory::getInstance().createGame(ui);
        return *GameFactory::getInstance().getCurrentGame();
    }
    void TearDown() override { GameFactory::getInstance().createEmptyGame(); }
};

typedef std::vector<int> Path;
} // namespace

TEST_F(MapReader, ReadsGraphSizeAndObjectRecordsInFileOrder) {
    Game& game = read("objects.map", "objects.faf");
    Navigation& graph = *game.navigation;

    ASSERT_EQ(graph.getNumberOfPoints(), 3);
    EXPECT_EQ(graph.getNodePosition(0), Vector4d(10, 10));
    EXPECT_EQ(graph.getNodePosition(2), Vector4d(50, 90));
    // Arcs run one way only: 0 -> 1 -> 2 -> 0.
    EXPECT_EQ(graph.searchWay(Vector4d(10, 10), Vector4d(90, 10)), Path({1, 0}));
    // Paths list nodes from the goal back to the start: from (90, 10) to (10, 10) the way runs 1,
    // 2, 0 and is returned reversed.
    EXPECT_EQ(graph.searchWay(Vector4d(90, 10), Vector4d(10, 10)), Path({0, 2, 1}));

    EXPECT_EQ(game.getWidth(), 200);
    EXPECT_EQ(game.getHeight(), 100);

    // Types 1, -1, 11, 2 and 3 carry no fields; "end" stops the records.
    ASSERT_EQ(graph.getNumberOfSpawnPoints(), 2);
    EXPECT_EQ(graph.getSpawnPoint(0), Vector4d(10, 20));
    EXPECT_EQ(graph.getSpawnPoint(1), Vector4d(150, 80));

    std::vector<Entity*>& objects = game.getObjects();
    // The wall comes first, then the packs in file order, then the actor read from the actors
    // file.
    ASSERT_EQ(objects.size(), 8u) << "a wall, six packs, an actor";
    Wall* wall = dynamic_cast<Wall*>(objects[0]);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getStartPoint(), Vector4d(30, 0));
    EXPECT_EQ(wall->getEndPoint(), Vector4d(30, 60));

    EXPECT_NE(dynamic_cast<HealthPack*>(objects[1]), nullptr);
    // Weapon packs show their weapon in their colour.
    const unsigned int colours[] = {0x0000ffff, 0xff0000ff, 0x000000ff, 0x00ff00ff};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(dynamic_cast<WeaponPack*>(objects[2 + i]), nullptr) << i;
        EXPECT_EQ(objects[2 + i]->getColor(), colours[i]) << i;
    }
    EXPECT_NE(dynamic_cast<ArmourPack*>(objects[6]), nullptr);
    EXPECT_NE(dynamic_cast<Actor*>(objects[7]), nullptr) << "actors follow the map's objects";

    ASSERT_EQ(graph.getNumberOfTriggers(), 6);
    for (int i = 0; i < 6; ++i) {
        // The six triggers are the six packs, in object-list order, placed 10 apart along x
        // starting from (40, 50).
        EXPECT_EQ(static_cast<Entity*>(graph.getTrigger(i)), objects[1 + i]) << i;
        EXPECT_EQ(objects[1 + i]->getPosition(), Vector4d(40 + 10 * i, 50)) << i;
    }
}

TEST_F(MapReader, ViewFitsTheWholeMapInTheWindow) {
    // objects.map is 200 wide and 100 high: the smaller of the two ratios wins.
    struct Case {
        int width;
        int height;
        double zoom;
    };
    // 800 x 600 gives ratios 4 and 6, so 4; 400 x 600 gives 2 and 6, so 2; 800 x 100 gives 4 and
    // 1, so 1.
    const Case cases[] = {{800, 600, 4}, {400, 600, 2}, {800, 100, 1}};
    for (const Case& c : cases) {
        UserInterface ui(nullptr);
        StandInWindow::current().width = c.width;
        StandInWindow::current().height = c.height;
        read("objects.map", "objects.faf", &ui);
        EXPECT_EQ(StandInWindow::current().view, Vector4d(0, 0, c.zoom))
            << c.width << " x " << c.height;
    }
}
