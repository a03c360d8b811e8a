#ifndef FRAYMARK_MAIN_RANDOMGENERATOR_H
#define FRAYMARK_MAIN_RANDOMGENERATOR_H

/// The one random source of the process, seeded once from the calendar time.
class RandomGenerator {
public:
    static RandomGenerator& getInstance();

    /// Uniform draw in [0, 1], both ends possible.
    double random();
    /// Normal draw (Marsaglia's polar method); the spare value of a pair is kept for the next
    /// call and scaled by that call's arguments.
    float randomNormal(float m, float s);

    /// Tests: reseed the platform generator and forget the kept normal value.
    void seed(unsigned int value);

private:
    RandomGenerator();
    RandomGenerator(const RandomGenerator&) = delete;
    RandomGenerator& operator=(const RandomGenerator&) = delete;
};

#endif
