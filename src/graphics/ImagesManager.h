#ifndef FRAYMARK_GRAPHICS_IMAGESMANAGER_H
#define FRAYMARK_GRAPHICS_IMAGESMANAGER_H

#include <string>

/// The registry of sprite resources and the cache of their display-ready frames.
class ImagesManager {
public:
    static ImagesManager& getInstance();

    /// Reads one resource description file; a file that cannot be opened registers nothing.
    void loadResourceFile(std::string filename);

private:
    ImagesManager() = default;
    ImagesManager(const ImagesManager&) = delete;
    ImagesManager& operator=(const ImagesManager&) = delete;
};

#endif
