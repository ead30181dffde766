#pragma once
#include <cstdint>

namespace kw {

// A small deterministic generator (xoshiro128**): the same seed gives the same run on every
// platform, which the headless replays rely on.
class randomGenerator {
public:
    explicit randomGenerator(std::uint32_t seed = 1);
    std::uint32_t next();
    float value();                          // uniform in [0, 1]
    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);

private:
    std::uint32_t s_[4];
};

// The global generator, seedable from the command line.
namespace random {
float value();
int range(int minInclusive, int maxExclusive);
float range(float minInclusive, float maxInclusive);
void seed(std::uint32_t seed);
}  // namespace random

}  // namespace kw
