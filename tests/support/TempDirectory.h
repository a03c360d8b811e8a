#ifndef FRAYMARK_TESTS_SUPPORT_TEMPDIRECTORY_H
#define FRAYMARK_TESTS_SUPPORT_TEMPDIRECTORY_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

/// A fresh temporary directory, removed with its contents when the object goes away. With
/// `enter` set it is also the working directory while the object lives, so that files the
/// engine names relative to the working directory (scripts, data files, result.txt) land there.
class TempDirectory {
public:
    explicit TempDirectory(bool enter = false) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fraymark-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary directory");
        dir = name.data();
        if (enter) {
            before = std::filesystem::current_path();
            std::filesystem::current_path(dir);
        }
    }
    virtual ~TempDirectory() {
        std::error_code ignored;
        if (!before.empty())
            std::filesystem::current_path(before, ignored);
        std::filesystem::remove_all(dir, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return dir; }

    /// Writes a file relative to the directory, creating its folders.
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(dir) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    /// The whole file, or "" when it does not exist.
    std::string read(const std::string& relative) const {
        std::ifstream file(std::filesystem::path(dir) / relative);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    bool exists(const std::string& relative) const {
        return std::filesystem::exists(std::filesystem::path(dir) / relative);
    }

private:
    std::string dir;
    std::filesystem::path before; ///< the working directory to go back to, when entered
};

#endif
