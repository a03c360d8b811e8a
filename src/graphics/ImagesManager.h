#ifndef FRAYMARK_GRAPHICS_IMAGESMANAGER_H
#define FRAYMARK_GRAPHICS_IMAGESMANAGER_H

#include "graphics/ResourceInfo.h"
#include "main/Misc.h"

#include <boost/tuple/tuple.hpp>
#include <boost/tuple/tuple_comparison.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Surface;

/// Cache key: resource handle, frame number, scale; ordered lexicographically by handle, then
/// frame, then scale (Vector4d's own order).
typedef boost::tuple<int, int, Vector4d> IntPair;

/// The cache: owns its surfaces, which are freed when evicted or when the manager goes.
typedef std::map<IntPair, SDL_Surface*> IntPair2SDL_SurfaceMap;

/// The registry of sprite resources read from the resource description files, and the cache
/// of their frames, scaled and converted to the display format, within a fixed budget.
class ImagesManager {
public:
    static ImagesManager& getInstance();
    /// Frees every cached surface; it runs at process exit, before the video system shuts down.
    ~ImagesManager();

    /// Reads one resource description file up to its end or its first empty line; a file that
    /// cannot be opened registers nothing and says nothing.
    void loadResourceFile(std::string filename);
    /// Parses one resource description line and registers its resource; true when accepted.
    /// Needs no video system.
    bool parse_line(const char* str);
    /// Registers a resource and returns its handle; a name already known keeps its first record.
    int addResourceInfo(std::string resourceName, std::string filenameBase, std::string extension,
                        int frames, bool transparent, Color color, Rectangle rectangle);

    /// One frame of a resource at a scale, or null (with a message on standard output) when the
    /// name is unknown or the image cannot be loaded. The surface belongs to the cache and stays
    /// valid until a later request evicts it. Throws ResourceException for an invalid frame
    /// number and for a frame larger than the whole budget.
    const SDL_Surface* getSurface(std::string resource_name, Vector4d scale, int frame_number);
    const SDL_Surface* getSurface(int resource_handler, Vector4d scale, int frame_number);
    /// The name's handle, or -1 when no description file defines it.
    int getResourceHandler(std::string resource_name) const;
    /// The name's record, or null when no description file defines it.
    const ResourceInfo* getResourceInfo(std::string resource_name) const;

    /// Bytes held by the cached surfaces (height times pitch each).
    std::uint32_t getMemory() const { return memory; }
    /// Number of cached surfaces.
    std::size_t getCachedCount() const { return surfaces.size(); }
    bool isCached(int resource_handler, Vector4d scale, int frame_number) const;
    /// Frees every cached surface and forgets every resource, as at start-up (for tests).
    void reset();

private:
    ImagesManager();
    ImagesManager(const ImagesManager&) = delete;
    ImagesManager& operator=(const ImagesManager&) = delete;

    /// Loads, scales, converts and keys one frame; null after a message when SDL fails.
    SDL_Surface* loadFrame(const ResourceInfo& info, Vector4d scale, int frame_number);

    std::uint32_t memory;
    std::uint32_t maxMemory;
    std::unordered_map<std::string, int> resourceNames;
    IntPair2SDL_SurfaceMap surfaces;
    std::unordered_map<int, ResourceInfo> resources;
};

#endif
