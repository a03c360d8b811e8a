// The actors-file reader, with the shipped bots at hand, then a short battle.
#include "FuzzBattle.h"

#include <sstream>
#include <string>

namespace {
/// Scripts only from the working directory: an absolute path or one that climbs out could name
/// any file of the machine (a device that never ends, say), which is no reader's fault.
bool scriptsStayInside(const std::string& text) {
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        if (token.compare(0, 2, "sc") != 0 || token.size() <= 3)
            continue;
        std::string path = token.substr(3);
        if (path[0] == '/' || path.find("..") != std::string::npos)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBattle::setUp();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!scriptsStayInside(text))
        return 0;
    std::string actors = FuzzBattle::writeFile("fuzz.faf", text);
    std::string map = FuzzBattle::writeFile("fuzz.map", FuzzBattle::kTwoRooms);
    if (FuzzBattle::configure(map, actors, ""))
        FuzzBattle::runBattle(1, 10);
    return 0;
}
