#include "main/Configuration.h"

#include <cassert>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace po = boost::program_options;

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
    po::store(po::parse_command_line(argc, argv, cmdline_options), vm);
    po::notify(vm);
}

void Configuration::addOptions(std::string fileName) {
    std::ifstream file(fileName.c_str());
    std::istringstream nothing;
    // A file that cannot be opened adds no values, but the file-only options still get their
    // defaults.
    std::istream& input = file ? static_cast<std::istream&>(file) : nothing;
    try {
        po::store(po::parse_config_file(input, config_file_options, false), vm);
        po::notify(vm);
    } catch (const po::error& e) {
        throw std::runtime_error("configuration file \"" + fileName + "\": " + e.what());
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
