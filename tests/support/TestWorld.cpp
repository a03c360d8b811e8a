/*
 * Builds one test's battle through the program's singletons. Configuration is reset and given the
 * arguments and an optional configuration file, the random generator is seeded, and GameFactory
 * makes an empty game or one from a map, which is then started. Actors are added to the game with
 * TestAgents that the world owns. The destructor replaces the game with an empty one in its body,
 * before the members and their agents are destroyed.
 */
#include "support/TestWorld.h"

#include "entities/Actor.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/RandomGenerator.h"


TestWorld::TestWorld() : TestWorld(Setup()) {}

TestWorld::TestWorld(const Setup& setup) {
    std::vector<std::string> args = setup.args;
    if (!setup.map.empty()) {
        args.push_back("--map.filename");
        args.push_back(dataPath("maps/" + setup.map));
        args.push_back("--map.actors.file");
        args.push_back(dataPath("maps/no-such-actors-file.faf"));
    }
    // argv[0] is the program name, and the other pointers point into args, which lives until the
    // constructor returns.
    std::vector<const char*> argv{"fraymark"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());

    Configuration& config = Configuration::getInstance();
    config.reset();
    config.addOptions(static_cast<int>(argv.size()), argv.data());
    // The file sits in a separate, unentered directory held as a member so it outlives the
    // constructor; configFile stays empty otherwise.
    if (!setup.config.empty()) {
        configDir.reset(new TempDirectory());
        configDir->write("test.cfg", setup.config);
        configFile = configDir->path() + "/test.cfg";
    }
    // Even without a file this gives the file-only options their defaults.
    config.addOptions(configFile);

    RandomGenerator::getInstance().seed(setup.seed);
    GameFactory& factory = GameFactory::getInstance();
    if (setup.map.empty())
        factory.createEmptyGame();
    else
        factory.createGame(nullptr);
    // The game is started during construction, so a test can step at once.
    factory.getCurrentGame()->startGame();
}

TestWorld::~TestWorld() {
    // The body runs before the agents member is destroyed, so the actors go with the old game
    // while their agents still exist.
    GameFactory::getInstance().createEmptyGame();
}

Game& TestWorld::game() {
    return *GameFactory::getInstance().getCurrentGame();
}

Actor* TestWorld::addActor(Vector4d position, unsigned int team, const std::string& name) {
    // The actor gets only the raw agent pointer; the world keeps ownership in agents.
    std::unique_ptr<TestAgent> testAgent(new TestAgent());
    Actor* actor = new Actor(testAgent.get(), team, position);
    actor->setName(name);
    GameFactory::getInstance().addActorForTest(actor);
    agents.emplace_back(actor, std::move(testAgent));
    return actor;
}

// Actors not made by addActor are not found and throw logic_error.
TestAgent& TestWorld::agent(Actor* actor) {
    for (auto& entry : agents)
        if (entry.first == actor)
            return *entry.second;
    throw std::logic_error("TestWorld: actor not made by addActor");
}

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        game().updateWorld();
        game().updateAI();
    }
}

std::string TestWorld::dataPath(const std::string& relative) {
    // FRAYMARK_TEST_DATA is a build-time macro giving the data root.
    return std::string(FRAYMARK_TEST_DATA) + "/" + relative;
}
