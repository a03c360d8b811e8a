#include "graphics/ImagesManager.h"

#include "main/BoundedLines.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_rotozoom.h>
// GCC's flow analysis sees an unset optional inside spirit's failed character match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/spirit/include/classic_core.hpp>
#pragma GCC diagnostic pop

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {
const std::uint32_t kBudget = 0xA00000; // 10 MiB of display-format pixels

// A line without a colour, or with an incomplete one, keys its frames with magenta for the
// channels it leaves out: art rarely uses it, so no colour of the image vanishes by surprise.
const Color kUnsetColor = {255, 0, 255};

// Truncates toward zero to the low 16 bits, as SDL's rectangle fields hold a coordinate. A
// value no int can hold (a zero or non-finite scale) gives 0 rather than undefined behaviour.
std::uint16_t rectangleField(double value) {
    if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0))
        return 0;
    return static_cast<std::uint16_t>(static_cast<int>(value));
}

std::uint64_t surfaceSize(const SDL_Surface* surface) {
    return static_cast<std::uint64_t>(surface->h) * surface->pitch;
}

void reportBitmapFailure() {
    std::printf("Unable to load bitmap: %s\n", SDL_GetError());
}

[[noreturn]] void throwTooBig(const ResourceInfo& info) {
    char reason[512];
    std::snprintf(reason, sizeof(reason), "Resource %s is to big to be loaded\n",
                  info.getResourceName().c_str());
    throw ResourceException(reason);
}
} // namespace

ImagesManager::ImagesManager() : memory(0), maxMemory(kBudget) {}

ImagesManager::~ImagesManager() {
    reset();
}

ImagesManager& ImagesManager::getInstance() {
    // Created on the first call, which the window makes after registering SDL_Quit: the
    // destructor therefore runs at process exit before the video system shuts down.
    static ImagesManager instance;
    return instance;
}

void ImagesManager::reset() {
    resourceNames.clear();
    resources.clear();
    for (auto& entry : surfaces)
        SDL_FreeSurface(entry.second);
    surfaces.clear();
    memory = 0;
}

void ImagesManager::loadResourceFile(std::string filename) {
    std::ifstream file(filename);
    BoundedLines lines(file.rdbuf());
    std::istream input(&lines);
    std::string line;
    // Reading stops at the end or at the first empty line; a line of blanks is not empty.
    while (std::getline(input, line) && !line.empty()) {
        if (lines.cutShort()) {
            // Its start is no resource: the file is no resource description file.
            std::cerr << "Parsing failed at line " << lines.getLine() << " of " << filename
                      << ": it is longer than " << BoundedLines::kMaxLength
                      << " characters; the rest of the file is not read\n";
            return;
        }
        if (!parse_line(line.c_str()))
            std::cerr << "Parsing failed at line: " << line << "\n";
    }
}

bool ImagesManager::parse_line(const char* str) {
    using namespace boost::spirit::classic;
    typedef rule<phrase_scanner_t> Rule;
    static const bool kTrue = true;
    static const bool kFalse = false;

    std::string name;
    std::string base;
    std::string ext;
    int frames = 0;
    bool transparent = false;
    Color color = kUnsetColor;
    Rectangle rectangle;

    // White space is skipped before every character of a name or path, so a captured range
    // keeps the blanks between its characters; the extension and the numbers are contiguous.
    Rule resource_name = alnum_p >> *(alnum_p | ch_p('.') | ch_p('_'));
    Rule filename = alnum_p >> *(alnum_p | ch_p('_'));
    Rule filename_base = filename >> *(ch_p('/') >> filename);
    Rule extension_p = lexeme_d[+alnum_p];
    Rule color_p =
        uint_p[assign_a(color.r)] >> uint_p[assign_a(color.g)] >> uint_p[assign_a(color.b)];
    Rule rect_p = uint_p[assign_a(rectangle.x)] >> uint_p[assign_a(rectangle.y)] >>
                  uint_p[assign_a(rectangle.w)] >> uint_p[assign_a(rectangle.h)];
    Rule line =
        resource_name[assign_a(name)] >> ch_p('"') >> filename_base[assign_a(base)] >> ch_p('"') >>
        extension_p[assign_a(ext)] >> int_p[assign_a(frames)] >>
        (ch_p('T')[assign_a(transparent, kTrue)] | ch_p('F')[assign_a(transparent, kFalse)]) >>
        !(color_p >> !rect_p);

    // Accepted when the fields up to the flag match; the rest of the line is ignored.
    if (str == nullptr || !parse(str, line, space_p).hit)
        return false;
    addResourceInfo(name, base, ext, frames, transparent, color, rectangle);
    return true;
}

int ImagesManager::addResourceInfo(std::string resourceName, std::string filenameBase,
                                   std::string extension, int frames, bool transparent, Color color,
                                   Rectangle rectangle) {
    auto known = resourceNames.find(resourceName);
    if (known != resourceNames.end())
        return known->second;
    int handle = static_cast<int>(resourceNames.size());
    resourceNames.emplace(resourceName, handle);
    resources.emplace(handle, ResourceInfo(resourceName, filenameBase, extension, frames,
                                           transparent, color, rectangle));
    return handle;
}

int ImagesManager::getResourceHandler(std::string resource_name) const {
    auto known = resourceNames.find(resource_name);
    return known == resourceNames.end() ? -1 : known->second;
}

const ResourceInfo* ImagesManager::getResourceInfo(std::string resource_name) const {
    auto known = resourceNames.find(resource_name);
    if (known == resourceNames.end())
        return nullptr;
    auto record = resources.find(known->second);
    return record == resources.end() ? nullptr : &record->second;
}

bool ImagesManager::isCached(int resource_handler, Vector4d scale, int frame_number) const {
    return surfaces.count(IntPair(resource_handler, frame_number, scale)) != 0;
}

const SDL_Surface* ImagesManager::getSurface(std::string resource_name, Vector4d scale,
                                             int frame_number) {
    int handle = getResourceHandler(resource_name);
    if (handle == -1) {
        std::printf("Could not load resource with given name: %s\n", resource_name.c_str());
        return nullptr;
    }
    return getSurface(handle, scale, frame_number);
}

const SDL_Surface* ImagesManager::getSurface(int resource_handler, Vector4d scale,
                                             int frame_number) {
    IntPair key(resource_handler, frame_number, scale);
    auto cached = surfaces.find(key);
    if (cached != surfaces.end())
        return cached->second;

    auto record = resources.find(resource_handler);
    if (record == resources.end()) {
        std::printf("Could not load resource with given handler: %d\n", resource_handler);
        return nullptr;
    }
    const ResourceInfo& info = record->second;
    SDL_Surface* surface = loadFrame(info, scale, frame_number);
    if (surface == nullptr)
        return nullptr;

    std::uint64_t size = surfaceSize(surface);
    if (size > maxMemory) {
        SDL_FreeSurface(surface);
        throwTooBig(info);
    }
    // Eviction takes the smallest keys first, however recently they were drawn.
    while (memory + size > maxMemory) {
        auto first = surfaces.begin();
        memory -= static_cast<std::uint32_t>(surfaceSize(first->second));
        SDL_FreeSurface(first->second);
        surfaces.erase(first);
    }
    surfaces.emplace(key, surface);
    memory += static_cast<std::uint32_t>(size);
    return surface;
}

SDL_Surface* ImagesManager::loadFrame(const ResourceInfo& info, Vector4d scale, int frame_number) {
    std::string filename = info.getFilename(frame_number);
    SDL_Surface* image = IMG_Load(filename.c_str());
    if (image == nullptr) {
        reportBitmapFailure();
        return nullptr;
    }

    // A frame that cannot fit the budget even at the display's bytes per pixel is refused
    // before it is scaled, so that a huge zoom never allocates gigabytes only to be dropped.
    const SDL_Surface* display = SDL_GetVideoSurface();
    if (display != nullptr) {
        int width = 0;
        int height = 0;
        zoomSurfaceSize(image->w, image->h, std::fabs(scale.val[0]), std::fabs(scale.val[1]),
                        &width, &height);
        double least = static_cast<double>(width) * height * display->format->BytesPerPixel;
        if (least > maxMemory) {
            SDL_FreeSurface(image);
            throwTooBig(info);
        }
    }

    SDL_Surface* scaled = zoomSurface(image, scale.val[0], scale.val[1], SMOOTHING_ON);
    SDL_FreeSurface(image);
    if (scaled == nullptr) {
        reportBitmapFailure();
        return nullptr;
    }
    SDL_Surface* surface = SDL_DisplayFormat(scaled);
    SDL_FreeSurface(scaled);
    if (surface == nullptr) {
        reportBitmapFailure();
        return nullptr;
    }

    // Every resource is keyed, whatever its transparency flag says.
    Color key = info.getTransparentColor();
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                    SDL_MapRGB(surface->format, static_cast<Uint8>(key.r),
                               static_cast<Uint8>(key.g), static_cast<Uint8>(key.b)));

    Rectangle rectangle = info.getRectangle();
    SDL_Rect clip;
    clip.x = static_cast<Sint16>(rectangleField(rectangle.x * (1 / scale.val[0])));
    clip.y = static_cast<Sint16>(rectangleField(rectangle.y * (1 / scale.val[1])));
    clip.w = rectangleField(rectangle.w * (1 / scale.val[0]));
    clip.h = rectangleField(rectangle.h * (1 / scale.val[1]));
    SDL_SetClipRect(surface, &clip);
    return surface;
}
