#ifndef FRAYMARK_GRAPHICS_RESOURCEINFO_H
#define FRAYMARK_GRAPHICS_RESOURCEINFO_H

#include <cstdint>
#include <string>

/// A resource's transparent colour.
struct Color {
    std::uint16_t r;
    std::uint16_t g;
    std::uint16_t b;
};

/// A resource's rectangle; (-1, -1, -1, -1) when none is given.
struct Rectangle {
    Rectangle() : x(-1), y(-1), w(-1), h(-1) {}
    std::int32_t x;
    std::int32_t y;
    std::int32_t w;
    std::int32_t h;
};

/// A sprite resource or its frame cannot be used. The reason is cut to its first 49 characters.
class ResourceException {
public:
    explicit ResourceException(const char* reason);
    const char* getReason() const { return pReason.c_str(); }

private:
    std::string pReason; ///< owned copy of the reason
};

/// One sprite resource: an animation of numbered frame files or a single image.
class ResourceInfo {
public:
    ResourceInfo(std::string resourceName, std::string filenameBase, std::string extension,
                 int frames, bool transparentDefined, Color transparentColor, Rectangle rectangle);

    /// The file of a frame: -1 gives the unnumbered name; 0..frames-1 a zero-padded number.
    std::string getFilename(int frame_number) const;
    int frameFieldWidth() const;
    std::string getResourceName() const;
    int getFrames() const;
    bool isTransparentDefined() const;
    Color getTransparentColor() const;
    Rectangle getRectangle() const;

private:
    std::string resourceName;
    std::string filenameBase;
    std::string extension;
    int frames;
    bool transparentDefined;
    Color transparentColor;
    Rectangle rectangle;
};

#endif
