/*
 * Keeps one sprite resource's record and turns a frame number into its file name, with the number
 * zero-padded to a width derived from the frame count; any other number throws ResourceException.
 */
#include "graphics/ResourceInfo.h"

#include "graphics/ExceptionReason.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

ResourceException::ResourceException(const char* reason) : pReason(cutExceptionReason(reason)) {}

ResourceInfo::ResourceInfo(std::string resourceName, std::string filenameBase,
                           std::string extension, int frames, bool transparentDefined,
                           Color transparentColor, Rectangle rectangle)
    : resourceName(resourceName), filenameBase(filenameBase), extension(extension), frames(frames),
      transparentDefined(transparentDefined), transparentColor(transparentColor),
      rectangle(rectangle) {}

std::string ResourceInfo::getResourceName() const {
    return resourceName;
}

int ResourceInfo::getFrames() const {
    return frames;
}

bool ResourceInfo::isTransparentDefined() const {
    return transparentDefined;
}

Color ResourceInfo::getTransparentColor() const {
    return transparentColor;
}

Rectangle ResourceInfo::getRectangle() const {
    return rectangle;
}

// Divides while the value exceeds 10: 10 frames give width 1 (0 to 9), 11 give 2 (00 to 10), 100
// give 2; a count of 0 or less gives 1.
int ResourceInfo::frameFieldWidth() const {
    int width = 1;
    int value = frames;
    while (value > 10) {
        value /= 10;
        ++width;
    }
    return width;
}

std::string ResourceInfo::getFilename(int frame_number) const {
    // -1 is accepted whatever the frame count, even 0 or less.
    if (frame_number == -1)
        return filenameBase + "." + extension;
    if (frame_number >= 0 && frame_number < frames) {
        std::ostringstream name;
        name << filenameBase << std::setw(frameFieldWidth()) << std::setfill('0') << frame_number
             << "." << extension;
        return name.str();
    }
    // With a count of 0 or less, every other number ends here.
    char reason[512];
    std::snprintf(reason, sizeof(reason), "Invalid frame number %d of resource %s\n", frame_number,
                  resourceName.c_str());
    throw ResourceException(reason);
}
