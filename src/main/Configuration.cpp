#include "main/Configuration.h"

#include "main/BoundedLines.h"
#include "main/TokenReader.h"

#include <cassert>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace po = boost::program_options;

namespace {

// SDL 1.2 keeps a surface's row length in bytes in 16 bits, so a row of 4-byte pixels holds at
// most 16383 of them; SDL_gfx draws at 16-bit signed coordinates; and a 16383 by 16383 frame of
// 4-byte pixels still counts its bytes in an int, as SDL's video drivers do.
const int kMaxWindowSide = 16383;

/// An option value rejected in the option library's own words, naming the option as its source
/// writes it (style 0 for the configuration file).
[[noreturn]] void reject(const std::string& option, const std::string& value,
                         const std::string& why, int style) {
    po::error_with_option_name error(
        "the argument ('%value%') for option '%canonical_option%' " + why, option, option, style);
    error.set_substitute("value", value);
    throw error;
}

/// Replaces every `from` in text by `to`, never looking into what it put in.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

/// The option library's message. Its own what() fills the placeholders of its template again and
/// again, also inside what it inserted: an option name or value that holds one, such as
/// "%canonical_option%", never ends. This fills them in one pass.
std::string messageOf(const po::error& error) {
    const auto* named = dynamic_cast<const po::error_with_option_name*>(&error);
    if (named == nullptr)
        return error.what();
    // The library keeps the values protected; a derived class may name them.
    struct Access : po::error_with_option_name {
        static std::map<std::string, std::string> values(const po::error_with_option_name& e) {
            std::map<std::string, std::string> values = e.*(&Access::m_substitutions);
            values["canonical_option"] = e.get_option_name();
            values["prefix"] = (e.*(&Access::get_canonical_option_prefix))();
            return values;
        }
        static const std::map<std::string, string_pair>&
        defaults(const po::error_with_option_name& e) {
            return e.*(&Access::m_substitution_defaults);
        }
    };
    std::map<std::string, std::string> values = Access::values(*named);
    std::string text = named->m_error_template;
    for (const auto& fallback : Access::defaults(*named))
        if (values[fallback.first].empty())
            replaceAll(text, fallback.second.first, fallback.second.second);
    std::string message;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find('%', pos);
        std::size_t close = open == std::string::npos ? open : text.find('%', open + 1);
        if (close == std::string::npos) {
            message += text.substr(pos);
            break;
        }
        auto value = values.find(text.substr(open + 1, close - open - 1));
        if (value == values.end()) {
            message += text.substr(pos, close - pos);
            pos = close;
            continue;
        }
        message += text.substr(pos, open - pos) + value->second;
        pos = close + 1;
    }
    return message;
}

} // namespace

Configuration::Configuration() {
    po::options_description generic("Generic options");
    generic.add_options()                                                                 //
        ("height,h", po::value<int>()->default_value(600), "window height")               //
        ("width,w", po::value<int>()->default_value(800), "window width")                 //
        ("map.actors.file", po::value<std::string>()->default_value("actors.faf"),        //
         "file with actors definition")                                                   //
        ("map.filename", po::value<std::string>()->default_value("random"), "map to use") //
        ("respawns", "do agents respawn")                                                 //
        ("time", po::value<int>()->default_value(300), "battle time in seconds");

    po::options_description configFile("Configuration file options");
    configFile.add_options()                                              //
        ("actor.speed", po::value<double>()->default_value(10.0))         //
        ("actor.maxHealth", po::value<int>()->default_value(100))         //
        ("actor.maxArmour", po::value<int>()->default_value(100))         //
        ("weapon.chaingun.ammo", po::value<int>()->default_value(50))     //
        ("weapon.railgun.ammo", po::value<int>()->default_value(3))       //
        ("weapon.rocket.ammo", po::value<int>()->default_value(5))        //
        ("weapon.shotgun.ammo", po::value<int>()->default_value(4))       //
        ("trigger.addHealth", po::value<int>()->default_value(25))        //
        ("graphics.showHealthNumber", po::value<int>()->default_value(0)) //
        ("graphics.showHealthBar", po::value<int>()->default_value(1));

    po::options_description cmdline("Command line options");
    cmdline.add_options() //
        ("config-file", po::value<std::string>()->default_value("Fraymark.cfg"),
         "configuration file");

    cmdline_options.add(generic).add(cmdline);
    config_file_options.add(generic).add(configFile);
}

Configuration& Configuration::getInstance() {
    static Configuration instance;
    return instance;
}

void Configuration::addOptions(int argc, const char* const argv[]) {
    try {
        po::store(po::parse_command_line(argc, argv, cmdline_options), vm);
        checkValues(po::command_line_style::allow_long);
        po::notify(vm);
    } catch (const po::error& e) {
        throw std::runtime_error(messageOf(e));
    }
}

void Configuration::addOptions(std::string fileName) {
    const std::string where = "configuration file \"" + fileName + "\": ";
    std::ifstream file(fileName.c_str());
    // One that cannot be opened is allowed (below); one that opens must be readable.
    if (file.is_open())
        TokenReader::checkReadable(file, where);
    // A file that cannot be opened reads as empty: it adds no values, but the file-only options
    // still get their defaults.
    BoundedLines lines(file.rdbuf());
    std::istream input(&lines);
    // A line too long for any real file is the fault, whatever the library made of its start.
    auto checkLength = [&] {
        if (lines.cutShort())
            throw std::runtime_error(where + "line " + std::to_string(lines.getLine()) +
                                     " is longer than " + std::to_string(BoundedLines::kMaxLength) +
                                     " characters");
    };
    try {
        po::parsed_options parsed = po::parse_config_file(input, config_file_options, false);
        checkLength();
        po::store(parsed, vm);
        checkValues(0);
        po::notify(vm);
    } catch (const po::error& e) {
        checkLength();
        throw std::runtime_error(where + messageOf(e));
    }
}

void Configuration::checkValues(int style) const {
    // The library reads "nan" and "inf" as numbers; no setting means either.
    for (const auto& entry : vm) {
        const double* value = boost::any_cast<double>(&entry.second.value());
        if (value != nullptr && !std::isfinite(*value)) {
            std::ostringstream text;
            text << *value;
            reject(entry.first, text.str(), "is invalid", style);
        }
    }
    for (const char* side : {"width", "height"}) {
        auto it = vm.find(side);
        if (it == vm.end())
            continue;
        int value = it->second.as<int>();
        if (value < 1 || value > kMaxWindowSide)
            reject(side, std::to_string(value),
                   "is out of range: a window " + std::string(side) + " runs from 1 to " +
                       std::to_string(kMaxWindowSide) + " pixels",
                   style);
    }
}

const po::variable_value& Configuration::find(const std::string& optionName) const {
    auto it = vm.find(optionName);
    assert(it != vm.end() && "option looked up without a value");
    return it->second;
}

int Configuration::getInt(std::string optionName) const {
    return find(optionName).as<int>();
}

double Configuration::getDouble(std::string optionName) const {
    return find(optionName).as<double>();
}

std::string Configuration::getString(std::string optionName) const {
    return find(optionName).as<std::string>();
}

bool Configuration::getBool(std::string optionName) const {
    return isSet(optionName) && getInt(optionName) != 0;
}

bool Configuration::isSet(std::string optionName) const {
    return vm.count(optionName) > 0;
}

void Configuration::reset() {
    vm = po::variables_map();
}
