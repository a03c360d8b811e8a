#ifndef FRAYMARK_MAIN_CONFIGURATION_H
#define FRAYMARK_MAIN_CONFIGURATION_H

#include <boost/program_options.hpp>
#include <string>

/// The one store of settings: the command line first, then the configuration file.
class Configuration {
public:
    static Configuration& getInstance();

    /// Parses and stores the command line; a bad option throws std::runtime_error with the option
    /// library's reason, as does a number that is not finite or a window width or height outside
    /// 1 to 16383.
    void addOptions(int argc, const char* const argv[]);
    /// Parses and stores a configuration file; a file that cannot be opened adds nothing.
    /// A bad line, a line longer than BoundedLines::kMaxLength, or a file that is a directory,
    /// throws std::runtime_error naming the file and the reason.
    void addOptions(std::string fileName);

    int getInt(std::string optionName) const;
    double getDouble(std::string optionName) const;
    std::string getString(std::string optionName) const;
    /// True when the option has a value and that value, read as an int, is not 0.
    bool getBool(std::string optionName) const;
    /// True when the option has a value, from a source or from its default.
    bool isSet(std::string optionName) const;

    /// Tests: forget every stored value (the option table stays).
    void reset();

private:
    Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    /// Rejects a number that is not finite and a window size no window can have, in the option
    /// library's words; style says how the source writes option names.
    void checkValues(int style) const;
    const boost::program_options::variable_value& find(const std::string& optionName) const;

    boost::program_options::variables_map vm;
    boost::program_options::options_description cmdline_options;
    boost::program_options::options_description config_file_options;
};

#endif
