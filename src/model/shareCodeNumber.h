#pragma once
// A whole number of a few hundred bits, built and taken apart digit by digit in mixed radixes:
// all a share code needs to pack a level into the fewest characters.

#include <cstdint>
#include <vector>

namespace kw::levels {

class shareCodeNumber {
public:
    // this = this * radix + digit; radix and digit below 2^16.
    void push(std::uint32_t radix, std::uint32_t digit);
    // The last digit pushed in this radix; this = this / radix.
    std::uint32_t pop(std::uint32_t radix);
    bool isZero() const;

private:
    std::vector<std::uint32_t> limbs_;  // least significant first
};

}  // namespace kw::levels
