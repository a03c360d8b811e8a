// Draws the fighters' sprite sets and writes their resource description files.
//
// Usage: fraymark_sprites RUN_DIR
// Writes RUN_DIR/images/<set>/<action>_<direction><frame>.bmp and RUN_DIR/images/<set>.txt for
// the sets skel, staff and other. Sizes, colours and frame counts live here only: the
// description files are written from the same tables as the images.
//
// A fighter is seen from above, facing local +x with its right hand side at local +y (y grows
// downward on screen). Each frame is drawn four times larger with SDL_gfx polygons, then
// averaged down, which smooths every edge. The background is pure black, the transparent
// colour; the body, limbs and weapon have dark outlines, so the edge pixels that smoothing
// blends with the background (here and again when the cache scales the frame) only darken the
// outline and never leave a coloured fringe (the muzzle flash and the pool under a body, which
// have none, merely darken toward their rims). No part of the art is black, so nothing inside
// turns transparent.

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// Frame size in pixels; the world position is drawn at (width / 2, 17/24 of the height).
const int kWidth = 80;
const int kHeight = 136;
const double kAnchorX = kWidth / 2.0;
const double kAnchorY = kHeight * 17.0 / 24.0;
const int kSuper = 4;             // drawn this many times larger, then averaged down
const double kFigureScale = 1.12; // about 11 map units across where images show at their size
const double kOutline = 1.5;

struct Rgb {
    Uint8 r, g, b;
};

/// The colour mixed with white by the fraction f.
Rgb tint(Rgb c, double f) {
    auto channel = [f](Uint8 v) { return static_cast<Uint8>(v + (255 - v) * f); };
    return Rgb{channel(c.r), channel(c.g), channel(c.b)};
}

Rgb shade(Rgb c, double f) {
    auto channel = [f](Uint8 v) { return static_cast<Uint8>(std::min(255.0, v * f)); };
    return Rgb{channel(c.r), channel(c.g), channel(c.b)};
}

const Rgb kTransparent = {0, 0, 0};
const Rgb kOutlineColour = {30, 30, 34};
const Rgb kGunColour = {84, 86, 96};
const Rgb kGunStripe = {150, 152, 162};
const Rgb kVisor = {44, 48, 60};
const Rgb kFlashOuter = {255, 150, 40};
const Rgb kFlashInner = {255, 244, 170};
const Rgb kPool = {118, 26, 24};
const Rgb kMagazine = {60, 62, 70};
const Rgb kGlove = {72, 58, 46};

struct CharacterSet {
    const char* name;
    Rgb body; // armour on the torso; arms and legs are shades of it, the helmet a tint
};

const CharacterSet kSets[] = {
    {"skel", {214, 56, 46}},
    {"staff", {50, 112, 224}},
    {"other", {234, 188, 36}},
};

struct Direction {
    const char* postfix;
    double degrees; // screen angle from +x toward +y
};

const Direction kDirections[] = {{"n", -90}, {"nw", -135}, {"w", 180}, {"sw", 135},
                                 {"s", 90},  {"se", 45},   {"e", 0},   {"ne", -45}};

struct Vec {
    double x, y;
};

Vec operator+(Vec a, Vec b) {
    return Vec{a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return Vec{a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double f) {
    return Vec{a.x * f, a.y * f};
}
Vec lerp(Vec a, Vec b, double t) {
    return a + (b - a) * t;
}
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
Vec rotate(Vec v, double degrees) {
    double a = degrees * kPi / 180.0;
    return Vec{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

/// A limb or a weapon: a segment with round ends; a circle when both ends meet.
struct Capsule {
    Vec a, b;
    double r;
};

Capsule lerp(const Capsule& p, const Capsule& q, double t) {
    return Capsule{lerp(p.a, q.a, t), lerp(p.b, q.b, t), lerp(p.r, q.r, t)};
}

/// Everything that moves in an animation, in the fighter's own frame.
struct Pose {
    Vec torso;
    double torsoDepth; // half extent along the facing
    double torsoWidth; // half extent across it
    Capsule head, leftArm, rightArm, leftLeg, rightLeg, weapon;
    double flash;  // muzzle flash radius, 0 for none
    double pool;   // radius of the pool under a body, 0 for none
    bool magazine; // a fresh magazine in the left hand
};

Pose lerp(const Pose& p, const Pose& q, double t) {
    Pose r = p;
    r.torso = lerp(p.torso, q.torso, t);
    r.torsoDepth = lerp(p.torsoDepth, q.torsoDepth, t);
    r.torsoWidth = lerp(p.torsoWidth, q.torsoWidth, t);
    r.head = lerp(p.head, q.head, t);
    r.leftArm = lerp(p.leftArm, q.leftArm, t);
    r.rightArm = lerp(p.rightArm, q.rightArm, t);
    r.leftLeg = lerp(p.leftLeg, q.leftLeg, t);
    r.rightLeg = lerp(p.rightLeg, q.rightLeg, t);
    r.weapon = lerp(p.weapon, q.weapon, t);
    r.flash = lerp(p.flash, q.flash, t);
    r.pool = lerp(p.pool, q.pool, t);
    return r;
}

double smoothstep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Pose standing() {
    Pose p;
    p.torso = {-1, 0};
    p.torsoDepth = 8;
    p.torsoWidth = 17;
    p.head = {{0, 0}, {0, 0}, 6.5};
    p.leftArm = {{1, -12}, {17, 3}, 3};
    p.rightArm = {{1, 12}, {7, 5}, 3};
    p.leftLeg = {{-2, -6}, {-2, -6}, 4.5}; // under the torso while standing
    p.rightLeg = {{-2, 6}, {-2, 6}, 4.5};
    p.weapon = {{3, 4}, {29, 4}, 2.6};
    p.flash = 0;
    p.pool = 0;
    p.magazine = false;
    return p;
}

/// On its back where it fell, feet toward where it faced, the weapon dropped at its side.
Pose lying() {
    Pose p = standing();
    p.torso = {-5, 0};
    p.torsoDepth = 10.5;
    p.torsoWidth = 12.5;
    p.head = {{-20, 0}, {-20, 0}, 7};
    p.leftArm = {{-9, -11}, {-15, -23}, 3.4};
    p.rightArm = {{-9, 11}, {-3, 24}, 3.4};
    p.leftLeg = {{3, -5}, {19, -9}, 4.6};
    p.rightLeg = {{3, 5}, {19, 9}, 4.6};
    p.weapon = {{-2, 17}, {16, 23}, 2.4};
    return p;
}

/// Turns the weapon and both hands about the right hand's grip.
void turnWeapon(Pose& p, double degrees) {
    Vec pivot = p.weapon.a;
    auto turn = [&](Vec v) { return pivot + rotate(v - pivot, degrees); };
    p.weapon.b = turn(p.weapon.b);
    p.leftArm.b = turn(p.leftArm.b);
    p.rightArm.b = turn(p.rightArm.b);
}

/// Moves the weapon and both hands along the facing.
void pushWeapon(Pose& p, double dx) {
    Vec d{dx, 0};
    p.weapon.a = p.weapon.a + d;
    p.weapon.b = p.weapon.b + d;
    p.leftArm.b = p.leftArm.b + d;
    p.rightArm.b = p.rightArm.b + d;
}

/// A gentle breath and a slow sway of the weapon.
Pose stopped(int frame, int frames) {
    double phase = 2 * kPi * frame / frames;
    Pose p = standing();
    p.torsoWidth += 0.7 * std::sin(phase);
    p.head.a.x += 0.5 * std::sin(phase + 1);
    p.head.b = p.head.a;
    turnWeapon(p, 2.5 * std::sin(phase));
    return p;
}

/// Aim, then the recoil with the muzzle flash, which the last image keeps.
Pose shooting(int frame, int frames) {
    Pose p = standing();
    double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1;
    pushWeapon(p, -4 * t);
    p.torso.x -= 0.8 * t;
    p.flash = frame == 0 ? 0 : lerp(3.5, 5.5, t);
    return p;
}

/// The weapon tilted aside while the left hand fetches a magazine from the belt and back.
Pose reload(int frame, int frames) {
    Pose p = standing();
    pushWeapon(p, -3);
    turnWeapon(p, 35);
    double t = 0.5 - 0.5 * std::cos(2 * kPi * frame / frames);
    Vec well = lerp(p.weapon.a, p.weapon.b, 0.45);
    p.leftArm.b = lerp(well, Vec{3, -9}, t);
    p.magazine = true;
    return p;
}

/// A stagger, the weapon falling away, then a collapse onto the back.
Pose dying(int frame, int frames) {
    double s = static_cast<double>(frame) / (frames - 1);
    Pose from = standing();
    Pose to = lying();
    Pose p = lerp(from, to, smoothstep(s * 1.15 - 0.1));
    p.weapon = lerp(from.weapon, to.weapon, smoothstep(s * 2));
    p.pool = 13 * smoothstep((s - 0.55) / 0.45);
    return p;
}

struct Action {
    const char* code;
    int frames;
    std::function<Pose(int, int)> pose;
};

const Action kActions[] = {
    {"stopped", 12, stopped},
    {"dying", 10, dying},
    {"reload", 8, reload},
    {"shooting", 3, shooting},
};

Uint32 gfxColour(Rgb c) {
    return (static_cast<Uint32>(c.r) << 24) | (static_cast<Uint32>(c.g) << 16) |
           (static_cast<Uint32>(c.b) << 8) | 0xFF;
}

/// One frame, drawn large; local points are turned to the facing and put at the anchor.
class Canvas {
public:
    explicit Canvas(double facing) : facing(facing) {
        big = SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth * kSuper, kHeight * kSuper, 32, 0xFF000000,
                                   0x00FF0000, 0x0000FF00, 0x000000FF);
        SDL_FillRect(big, nullptr,
                     SDL_MapRGBA(big->format, kTransparent.r, kTransparent.g, kTransparent.b, 255));
    }
    ~Canvas() { SDL_FreeSurface(big); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void polygon(const std::vector<Vec>& local, Rgb colour) {
        std::vector<Sint16> xs, ys;
        for (Vec v : local) {
            Vec s = rotate(v * kFigureScale, facing);
            xs.push_back(static_cast<Sint16>(std::lround((kAnchorX + s.x) * kSuper)));
            ys.push_back(static_cast<Sint16>(std::lround((kAnchorY + s.y) * kSuper)));
        }
        filledPolygonColor(big, xs.data(), ys.data(), static_cast<int>(xs.size()),
                           gfxColour(colour));
    }

    void ellipse(Vec c, double depth, double width, Rgb colour, bool outline = true) {
        if (outline)
            ellipse(c, depth + kOutline, width + kOutline, kOutlineColour, false);
        std::vector<Vec> points;
        for (int i = 0; i < 64; ++i) {
            double a = 2 * kPi * i / 64;
            points.push_back(Vec{c.x + depth * std::cos(a), c.y + width * std::sin(a)});
        }
        polygon(points, colour);
    }

    void capsule(const Capsule& c, Rgb colour, bool outline = true) {
        if (outline)
            capsule(Capsule{c.a, c.b, c.r + kOutline}, kOutlineColour, false);
        Vec d = c.b - c.a;
        double base = std::atan2(d.y, d.x);
        std::vector<Vec> points;
        for (int i = 0; i <= 24; ++i) { // round end at b, then at a
            double a = base - kPi / 2 + kPi * i / 24;
            points.push_back(c.b + Vec{std::cos(a), std::sin(a)} * c.r);
        }
        for (int i = 0; i <= 24; ++i) {
            double a = base + kPi / 2 + kPi * i / 24;
            points.push_back(c.a + Vec{std::cos(a), std::sin(a)} * c.r);
        }
        polygon(points, colour);
    }

    void star(Vec c, double outer, double inner, int points, Rgb colour) {
        std::vector<Vec> v;
        for (int i = 0; i < 2 * points; ++i) {
            double a = kPi * i / points;
            double r = i % 2 == 0 ? outer : inner;
            v.push_back(c + Vec{std::cos(a), std::sin(a)} * r);
        }
        polygon(v, colour);
    }

    /// The frame at its own size; the caller frees it.
    SDL_Surface* finish() { return shrinkSurface(big, kSuper, kSuper); }

private:
    double facing;
    SDL_Surface* big; // owned
};

void drawFighter(Canvas& canvas, const Pose& p, const CharacterSet& set) {
    Rgb limbs = shade(set.body, 0.8);
    Rgb legs = shade(set.body, 0.55);
    if (p.pool > 0)
        canvas.ellipse(p.torso + Vec{-3, 0}, p.pool * 1.2, p.pool, kPool, false);
    canvas.capsule(p.leftLeg, legs);
    canvas.capsule(p.rightLeg, legs);
    canvas.ellipse(p.torso, p.torsoDepth, p.torsoWidth, set.body);
    // A lighter plate on the chest, so the torso reads as armour.
    canvas.ellipse(p.torso + Vec{1.5, 0}, p.torsoDepth * 0.45, p.torsoWidth * 0.55,
                   shade(set.body, 1.18), false);
    canvas.capsule(p.rightArm, limbs);
    canvas.capsule(p.leftArm, limbs);
    canvas.capsule(p.weapon, kGunColour);
    canvas.capsule(Capsule{lerp(p.weapon.a, p.weapon.b, 0.15), lerp(p.weapon.a, p.weapon.b, 0.9),
                           p.weapon.r * 0.35},
                   kGunStripe, false);
    // Gloved hands on the weapon.
    canvas.capsule(Capsule{p.rightArm.b, p.rightArm.b, 2.3}, kGlove);
    canvas.capsule(Capsule{p.leftArm.b, p.leftArm.b, 2.3}, kGlove);
    if (p.magazine)
        canvas.capsule(Capsule{p.leftArm.b + Vec{-1.5, -1}, p.leftArm.b + Vec{2.5, -1}, 1.6},
                       kMagazine);
    canvas.capsule(p.head, tint(set.body, 0.45));
    // The goggles show where the head looks.
    Vec forward = p.head.a + Vec{p.head.r * 0.55, 0};
    if (p.head.a.x > p.torso.x - 8) // still standing: a lying head shows its visor upward
        canvas.ellipse(forward, p.head.r * 0.3, p.head.r * 0.6, kVisor, false);
    if (p.flash > 0) {
        Vec d = p.weapon.b - p.weapon.a;
        double length = std::sqrt(d.x * d.x + d.y * d.y);
        Vec muzzle = p.weapon.b + d * (p.flash * 0.5 / length);
        canvas.star(muzzle, p.flash, p.flash * 0.45, 7, kFlashOuter);
        canvas.star(muzzle, p.flash * 0.6, p.flash * 0.3, 7, kFlashInner);
    }
}

/// True when the frame's border is pure background: nothing of the figure is cut off.
bool borderIsClear(SDL_Surface* frame) {
    SDL_LockSurface(frame);
    bool clear = true;
    for (int y = 0; y < frame->h && clear; ++y) {
        for (int x = 0; x < frame->w && clear; ++x) {
            if (x != 0 && y != 0 && x != frame->w - 1 && y != frame->h - 1)
                continue;
            Uint8* row = static_cast<Uint8*>(frame->pixels) + y * frame->pitch;
            Uint32 pixel = *reinterpret_cast<Uint32*>(row + x * 4);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, frame->format, &r, &g, &b);
            clear = r == kTransparent.r && g == kTransparent.g && b == kTransparent.b;
        }
    }
    SDL_UnlockSurface(frame);
    return clear;
}

bool makeDirectory(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

int frameWidth(int frames) {
    int width = 1;
    for (int value = frames; value > 10; value /= 10)
        ++width;
    return width;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RUN_DIR\n", argv[0]);
        return 2;
    }
    std::string images = std::string(argv[1]) + "/images";
    if (!makeDirectory(argv[1]) || !makeDirectory(images)) {
        std::fprintf(stderr, "fraymark_sprites: cannot create %s\n", images.c_str());
        return 1;
    }
    for (const CharacterSet& set : kSets) {
        std::string folder = images + "/" + set.name;
        if (!makeDirectory(folder)) {
            std::fprintf(stderr, "fraymark_sprites: cannot create %s\n", folder.c_str());
            return 1;
        }
        std::ofstream description(images + "/" + set.name + ".txt");
        for (const Action& action : kActions) {
            for (const Direction& direction : kDirections) {
                std::string base =
                    std::string("images/") + set.name + "/" + action.code + "_" + direction.postfix;
                for (int frame = 0; frame < action.frames; ++frame) {
                    Canvas canvas(direction.degrees);
                    drawFighter(canvas, action.pose(frame, action.frames), set);
                    SDL_Surface* image = canvas.finish();
                    std::string number = std::to_string(frame);
                    while (static_cast<int>(number.size()) < frameWidth(action.frames))
                        number.insert(0, 1, '0');
                    std::string file = std::string(argv[1]) + "/" + base + number + ".bmp";
                    bool clear = image != nullptr && borderIsClear(image);
                    bool saved = clear && SDL_SaveBMP(image, file.c_str()) == 0;
                    SDL_FreeSurface(image);
                    if (!saved) {
                        std::fprintf(stderr, "fraymark_sprites: %s: %s\n", file.c_str(),
                                     clear ? SDL_GetError() : "the figure reaches the border");
                        return 1;
                    }
                }
                description << set.name << action.code << "." << direction.postfix << " \"" << base
                            << "\" bmp " << action.frames << " T " << int(kTransparent.r) << " "
                            << int(kTransparent.g) << " " << int(kTransparent.b) << "\n";
            }
        }
        if (!description) {
            std::fprintf(stderr, "fraymark_sprites: cannot write %s.txt\n", set.name);
            return 1;
        }
    }
    return 0;
}
