#ifndef FRAYMARK_TESTS_AGENTS_SCRATCHDIRECTORY_H
#define FRAYMARK_TESTS_AGENTS_SCRATCHDIRECTORY_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

/// A fresh temporary directory that is the working directory while the object lives (scripts
/// and data files are named relative to it); removed with its contents afterwards.
class ScratchDirectory {
public:
    ScratchDirectory() : before(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fraymark-agents-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch directory");
        dir = name.data();
        std::filesystem::current_path(dir);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(before, ignored);
        std::filesystem::remove_all(dir, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    /// Writes a file relative to the directory, creating its folders.
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(dir) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path before;
    std::string dir;
};

#endif
