#pragma once
#include <cstdint>

namespace kw {

// A small deterministic generator (xoshiro128**): the same seed gives the same run on every
// platform, which the headless replays rely on. Each world owns one, seedable from the command
// line; seeded ones of their own vary what must look the same every time (walls).
class randomGenerator {
public:
    explicit randomGenerator(std::uint32_t seed = 1);
    std::uint32_t next();
    float value();  // uniform in [0, 1]
    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);

private:
    std::uint32_t s_[4];
};

}  // namespace kw
