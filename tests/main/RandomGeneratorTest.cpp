/*
 * Checks the game's random source against the C library generator: uniform draws are rand() over
 * its maximum after the same seed, normal draws follow the polar method with the spare value kept
 * for the next call, and many normal draws show the requested mean and spread.
 */
#include "main/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

TEST(RandomGenerator, UniformDrawIsRandOverItsMaximum) {
    RandomGenerator& random = RandomGenerator::getInstance();
    random.seed(7);
    int first = std::rand();
    int second = std::rand();
    // Reseeding with 7 replays the same two rand() values, so each uniform draw must match them
    // exactly.
    random.seed(7);
    EXPECT_EQ(random.random(), first / 2147483647.0);
    EXPECT_EQ(random.random(), second / 2147483647.0);
}

namespace {
struct Pair {
    float first;
    float kept;
};

// The polar method replayed on the generator's uniform draws.
Pair replayPair(RandomGenerator& random) {
    float x1, x2, w;
    do {
        // Each coordinate maps a draw in [0, 1] to [-1, 1]; pairs on or outside the unit circle
        // are drawn again.
        x1 = static_cast<float>(2.0 * random.random() - 1.0);
        x2 = static_cast<float>(2.0 * random.random() - 1.0);
        w = x1 * x1 + x2 * x2;
    } while (w >= 1.0f);
    // The scale sqrt(-2 ln w / w) turns both coordinates into standard normal values; it is
    // computed in double and cast back to float.
    float f = static_cast<float>(std::sqrt(-2.0 * std::log(static_cast<double>(w)) / w));
    return Pair{x1 * f, x2 * f};
}
} // namespace

TEST(RandomGenerator, NormalDrawKeepsTheSecondValueUnscaled) {
    RandomGenerator& random = RandomGenerator::getInstance();
    random.seed(1234);
    Pair firstPair = replayPair(random);
    Pair secondPair = replayPair(random);

    // Reseeded so the generator meets the same uniform draws the replay used.
    random.seed(1234);
    EXPECT_EQ(random.randomNormal(0, 1), firstPair.first);
    // The kept value is scaled by the arguments of the call that returns it, and draws nothing.
    EXPECT_EQ(random.randomNormal(10, 2), firstPair.kept * 2 + 10);
    EXPECT_EQ(random.randomNormal(0, 1), secondPair.first);
}

TEST(RandomGenerator, NormalDrawsHaveTheRightSpread) {
    RandomGenerator& random = RandomGenerator::getInstance();
    random.seed(99);
    double sum = 0;
    double squares = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double v = random.randomNormal(5, 2);
        sum += v;
        squares += v * v;
    }
    double mean = sum / n;
    // The spread is the mean of the squares minus the squared mean; over 20000 draws both figures
    // must lie within 0.1 of 5 and 2.
    double deviation = std::sqrt(squares / n - mean * mean);
    EXPECT_NEAR(mean, 5.0, 0.1);
    EXPECT_NEAR(deviation, 2.0, 0.1);
}
