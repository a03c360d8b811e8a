#include "graphics/ImagesManager.h"

ImagesManager& ImagesManager::getInstance() {
    static ImagesManager instance;
    return instance;
}

void ImagesManager::loadResourceFile(std::string filename) {
    // Sprites are not drawn yet: the world is drawn with plain shapes.
    (void)filename;
}
