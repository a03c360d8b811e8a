/*
 * Process-wide random source built on std::rand. Uniform draws scale rand's result, and normal
 * draws use the polar method. The second value of each normal pair is kept in file-level state
 * until the next normal call. seed resets both the platform generator and that kept value.
 */
#include "main/RandomGenerator.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {
// The spare value of the last normal pair, kept for the whole process.
float y2 = 0.0f;
int use_last = 0;
} // namespace

RandomGenerator::RandomGenerator() {
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

RandomGenerator& RandomGenerator::getInstance() {
    // Never destroyed: it has nothing to release.
    static RandomGenerator* instance = new RandomGenerator();
    return *instance;
}

double RandomGenerator::random() {
    return static_cast<double>(std::rand()) / 2147483647.0;
}

float RandomGenerator::randomNormal(float m, float s) {
    if (use_last) {
        use_last = 0;
        return y2 * s + m;
    }
    float x1;
    float x2;
    float w;
    do {
        x1 = static_cast<float>(2.0 * random() - 1.0);
        x2 = static_cast<float>(2.0 * random() - 1.0);
        w = x1 * x1 + x2 * x2;
    } while (w >= 1.0f);
    // This factor turns the point inside the unit disc into two independent standard normal
    // values, x1 * f and x2 * f.
    float f = static_cast<float>(std::sqrt(-2.0 * std::log(static_cast<double>(w)) / w));
    y2 = x2 * f;
    use_last = 1;
    return (x1 * f) * s + m;
}

void RandomGenerator::seed(unsigned int value) {
    std::srand(value);
    y2 = 0.0f;
    use_last = 0;
}
