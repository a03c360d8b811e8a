#include "agents/LuaAgent.h"
#include "entities/Actor.h"
#include "entities/HealthPack.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

// luabind still includes the old boost/bind header.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <lua.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/luabind.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// docs/scripting.md, the bot authors' reference, has one section per Lua class ("### `Name`")
// with a table whose first column names each member. These tests hold that list against what
// createLuaEnv registers, both ways.

namespace {

const char* const kPage = FRAYMARK_DOCS "/scripting.md";

/// Members by class. A member reads "Class:method", "Class(...)" (the constructor),
/// "Class operator *" or "Class.Constant"; a constant maps to its value, the rest to "".
typedef std::map<std::string, std::map<std::string, std::string>> Interface;

std::string readPage() {
    std::ifstream file(kPage);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> result;
    std::stringstream stream(row.substr(1));
    std::string cell;
    while (std::getline(stream, cell, '|'))
        result.push_back(trim(cell));
    return result;
}

/// The members the page lists; a first cell it cannot read lands in `unreadable`.
Interface pageInterface(const std::string& page, std::vector<std::string>& unreadable) {
    static const std::regex classHeading("### `(\\w+)`\\s*");
    static const std::regex constant("(\\w+)\\.(\\w+)");
    static const std::regex call("(\\w+)\\(.*\\)");
    static const std::regex binary("\\w+ (\\*|/|\\+|-|==) \\w+");
    Interface result;
    std::string current;
    std::istringstream lines(page);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, classHeading)) {
            current = match[1];
            result[current];
            continue;
        }
        if (line.rfind("#", 0) == 0)
            current.clear();
        if (current.empty() || line.rfind("|", 0) != 0)
            continue;
        std::vector<std::string> row = cells(line);
        if (row.empty() || row[0] == "member" || row[0].rfind("---", 0) == 0)
            continue;
        std::size_t open = row[0].find('`');
        std::size_t close = row[0].find('`', open + 1);
        std::string code = open == std::string::npos || close == std::string::npos
                               ? row[0]
                               : row[0].substr(open + 1, close - open - 1);
        if (std::regex_match(code, match, constant) && match[1] == current)
            result[current][current + "." + match[2].str()] = row.size() > 2 ? row[2] : "";
        else if (std::regex_match(code, match, call))
            result[current]
                  [match[1] == current ? current + "(...)" : current + ":" + match[1].str()] = "";
        else if (std::regex_match(code, match, binary))
            result[current][current + " operator " + match[1].str()] = "";
        else
            unreadable.push_back(current + ": " + row[0]);
    }
    return result;
}

// luabind keeps a class's constants private. Access checks do not apply to the names in an
// explicit instantiation, so this reads them without touching luabind.
typedef std::map<const char*, int, luabind::detail::ltstr> Constants;
struct ConstantsOfClass {
    typedef Constants luabind::detail::class_rep::*type;
    friend type constantsMember(ConstantsOfClass);
};
template <typename Tag, typename Tag::type member> struct Expose {
    friend typename Tag::type constantsMember(Tag) { return member; }
};
template struct Expose<ConstantsOfClass, &luabind::detail::class_rep::m_static_constants>;

/// What a script of a fresh team state sees: every registered class that is a global, with its
/// methods, constructor, operators and constants.
Interface registeredInterface() {
    static const std::map<std::string, std::string> operators = {
        {"__mul", "*"}, {"__div", "/"}, {"__add", "+"}, {"__sub", "-"}, {"__eq", "=="}};
    lua_State* state = LuaAgent::createLuaEnv();
    Interface result;
    for (const auto& entry : luabind::detail::class_registry::get_registry(state)->get_classes()) {
        luabind::detail::class_rep* rep = entry.second;
        std::string name = rep->name();
        lua_getglobal(state, name.c_str());
        bool visible = lua_touserdata(state, -1) == rep;
        lua_pop(state, 1);
        if (!visible)
            continue;
        std::map<std::string, std::string>& members = result[name];
        rep->get_table(state);
        lua_pushnil(state);
        while (lua_next(state, -2) != 0) {
            lua_pop(state, 1);
            std::string key = lua_tostring(state, -1);
            if (key == "__init")
                members[name + "(...)"] = "";
            else if (key.rfind("__", 0) == 0)
                members[name + " operator " + (operators.count(key) ? operators.at(key) : key)] =
                    "";
            else
                members[name + ":" + key] = "";
        }
        lua_pop(state, 1);
        for (const auto& constant : rep->*constantsMember(ConstantsOfClass()))
            members[name + "." + constant.first] = std::to_string(constant.second);
    }
    LuaAgent::destroyLuaEnv(state);
    return result;
}

/// One line per difference, naming the class or member.
std::vector<std::string> differences(const Interface& page, const Interface& registered) {
    std::vector<std::string> result;
    for (const auto& cls : registered) {
        auto onPage = page.find(cls.first);
        if (onPage == page.end()) {
            result.push_back("class " + cls.first +
                             " is registered but has no section on the page");
            continue;
        }
        for (const auto& member : cls.second) {
            auto listed = onPage->second.find(member.first);
            if (listed == onPage->second.end())
                result.push_back(member.first + " is registered but not on the page");
            else if (listed->second != member.second)
                result.push_back(member.first + " is " + member.second + ", the page says " +
                                 listed->second);
        }
    }
    for (const auto& cls : page) {
        auto inCode = registered.find(cls.first);
        if (inCode == registered.end()) {
            result.push_back("class " + cls.first + " is on the page but not registered");
            continue;
        }
        for (const auto& member : cls.second)
            if (!inCode->second.count(member.first))
                result.push_back(member.first + " is on the page but not registered");
    }
    return result;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

/// The page with one line replaced; the line must be there.
std::string replaceLine(std::string page, const std::string& from, const std::string& to) {
    std::size_t at = page.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        page.replace(at, from.size(), to);
    return page;
}

} // namespace

TEST(ScriptingPage, ListsExactlyWhatTheRegistrationExposes) {
    std::string page = readPage();
    ASSERT_FALSE(page.empty()) << "cannot read " << kPage;
    std::vector<std::string> unreadable;
    Interface listed = pageInterface(page, unreadable);
    EXPECT_TRUE(unreadable.empty()) << "member cells the test cannot read:" << joined(unreadable);

    Interface registered = registeredInterface();
    // The ten classes, Vector4d with its constructor and five operators.
    EXPECT_EQ(registered.size(), 10u);
    EXPECT_EQ(registered["Vector4d"].count("Vector4d operator =="), 1u);
    EXPECT_EQ(registered["Enumerations"]["Enumerations.WeaponSize"], "4");

    std::vector<std::string> found = differences(listed, registered);
    EXPECT_TRUE(found.empty()) << kPage << " and the registration differ:" << joined(found);
}

TEST(ScriptingPage, DriftIsNamed) {
    std::string page = readPage();
    ASSERT_FALSE(page.empty()) << "cannot read " << kPage;
    // A member taken off the page, one the code lacks, a wrong constant and a lost section.
    std::string row = "| `dot(v)` |";
    std::size_t at = page.find(row);
    ASSERT_NE(at, std::string::npos);
    page.erase(at, page.find('\n', at) + 1 - at);
    page = replaceLine(page, "| `randomDouble()` |",
                       "| `fly()` | none | none | |\n| `randomDouble()` |");
    page = replaceLine(page, "| `Trigger.Health` | | 2 |", "| `Trigger.Health` | | 7 |");
    page = replaceLine(page, "### `ObjectInfo`", "### ObjectInfo");

    std::vector<std::string> unreadable;
    std::vector<std::string> found =
        differences(pageInterface(page, unreadable), registeredInterface());
    std::vector<std::string> expected = {
        "class ObjectInfo is registered but has no section on the page",
        "Trigger.Health is 2, the page says 7",
        "Vector4d:dot is registered but not on the page",
        "LuaAgent:fly is on the page but not registered",
    };
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << joined(found);
}

// The page's table of offsets at which a fighter takes a pack, each tried in the engine: a
// wounded fighter at that offset from a health pack, one tick.
TEST(ScriptingPage, PickUpOffsetsHoldInTheEngine) {
    std::string page = readPage();
    ASSERT_FALSE(page.empty()) << "cannot read " << kPage;
    static const std::regex row("\\s*\\| \\((-?[0-9.]+), (-?[0-9.]+)\\) \\| (yes|no)\\b.*");
    std::istringstream lines(page);
    std::string line;
    int rows = 0, taken = 0;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, row))
            continue;
        ++rows;
        double dx = std::stod(match[1]);
        double dy = std::stod(match[2]);
        bool pageSaysTaken = match[3] == "yes";
        taken += pageSaysTaken;

        TestWorld world;
        HealthPack* pack = new HealthPack(200, 100, 0, 25);
        GameFactory::getInstance().addObject(pack);
        Actor* fighter = world.addActor(Vector4d(200 + dx, 100 + dy), 1);
        fighter->setHealth(50);
        world.step();
        EXPECT_EQ(!pack->isActive(), pageSaysTaken) << line;
        EXPECT_EQ(fighter->getHealth(), pageSaysTaken ? 75 : 50) << line;
    }
    // Both answers are on the page.
    EXPECT_GE(rows, 8) << "the page's table of pick-up offsets is gone";
    EXPECT_GE(taken, 3);
    EXPECT_GE(rows - taken, 3);
}

namespace {

/// The names of a state's globals.
std::set<std::string> globalNames(lua_State* state) {
    std::set<std::string> names;
    lua_pushglobaltable(state);
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        lua_pop(state, 1);
        if (lua_type(state, -1) == LUA_TSTRING)
            names.insert(lua_tostring(state, -1));
    }
    lua_pop(state, 1);
    return names;
}

} // namespace

// The globals that the binding adds, beyond Lua's libraries and the registered classes, are the
// ones the page's table of them lists.
TEST(ScriptingPage, NamesTheGlobalsOfTheBinding) {
    std::string page = readPage();
    ASSERT_FALSE(page.empty()) << "cannot read " << kPage;
    std::size_t at = page.find("### Globals of the binding");
    ASSERT_NE(at, std::string::npos) << "the page has no section on the binding's globals";
    std::set<std::string> listed;
    static const std::regex row("\\| `(\\w+)` \\|.*");
    std::istringstream lines(page.substr(at));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.rfind("#", 0) != 0) {
        std::smatch match;
        if (std::regex_match(line, match, row))
            listed.insert(match[1]);
    }

    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    std::set<std::string> standard = globalNames(plain);
    lua_close(plain);
    Interface classes = registeredInterface();
    lua_State* team = LuaAgent::createLuaEnv();
    std::set<std::string> added;
    for (const std::string& name : globalNames(team))
        if (!standard.count(name) && !classes.count(name))
            added.insert(name);
    LuaAgent::destroyLuaEnv(team);

    EXPECT_EQ(listed, added);
    EXPECT_EQ(added, (std::set<std::string>{"class", "property", "super"}));
}
