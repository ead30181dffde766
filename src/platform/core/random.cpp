/*
 * Draws a repeatable sequence: splitMix spreads the seed over the state words, next steps them,
 * and the other draws scale its result.
 */
#include "platform/core/random.h"

namespace kw {
namespace {

std::uint32_t splitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

std::uint32_t rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

}  // namespace

randomGenerator::randomGenerator(std::uint32_t seed) {
    // The four inputs differ and splitMix is one-to-one, so at most one word is 0; an all-zero
    // state would yield 0 forever.
    for (auto& s : s_) s = splitMix(seed);
}

std::uint32_t randomGenerator::next() {
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float randomGenerator::value() {
    // The 24 bits kept fit a float exactly, and the largest of them gives exactly 1.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

int randomGenerator::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Maps 32 bits onto the span: with span 6, a draw of 0x80000000 gives offset 3.
    return static_cast<int>(minInclusive +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(next()) * span) >> 32));
}

float randomGenerator::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace kw
