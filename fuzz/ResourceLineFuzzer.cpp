// The resource description line parser, and the frame file names of what it registers.
#include "graphics/ImagesManager.h"
#include "graphics/ResourceInfo.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
/// The resource name an accepted line registers: what stands before the first quote, without
/// the blanks around it (blanks inside stay, as the parser keeps them).
std::string nameOf(const std::string& line) {
    std::string name = line.substr(0, line.find('"'));
    std::size_t first = 0;
    while (first < name.size() && std::isspace(static_cast<unsigned char>(name[first])))
        ++first;
    std::size_t last = name.size();
    while (last > first && std::isspace(static_cast<unsigned char>(name[last - 1])))
        --last;
    return name.substr(first, last - first);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    ImagesManager& images = ImagesManager::getInstance();
    images.reset();
    if (!images.parse_line(line.c_str()))
        return 0;
    const ResourceInfo* info = images.getResourceInfo(nameOf(line));
    if (info == nullptr)
        return 0;
    // The whole image, the first and the last frame, and one past the end.
    // The last frame taken in 64 bits: a count of INT_MIN has no last frame to subtract to.
    const long long last = static_cast<long long>(info->getFrames()) - 1;
    const int lastFrame = last < INT_MIN ? INT_MIN : static_cast<int>(last);
    for (int frame : {-1, 0, lastFrame, info->getFrames()}) {
        try {
            info->getFilename(frame);
        } catch (const ResourceException&) {
        }
    }
    return 0;
}
