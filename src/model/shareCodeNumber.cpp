/*
 * Keeps the number as 32-bit limbs and does long multiplication and division by one small radix at
 * a time. Digits come back in the reverse of the order they were pushed, so a reader must pop with
 * the same radixes backwards.
 */
#include "model/shareCodeNumber.h"

#include <algorithm>

namespace kw::levels {

void shareCodeNumber::push(std::uint32_t radix, std::uint32_t digit) {
    std::uint64_t carry = digit;
    for (std::uint32_t& limb : limbs_) {
        const std::uint64_t v = std::uint64_t{limb} * radix + carry;
        limb = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

std::uint32_t shareCodeNumber::pop(std::uint32_t radix) {
    std::uint64_t rest = 0;
    // Long division from the top limb down: the remainder stays below radix, so each quotient fits
    // in 32 bits.
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        const std::uint64_t v = (rest << 32) | *limb;
        *limb = static_cast<std::uint32_t>(v / radix);
        rest = v % radix;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    return static_cast<std::uint32_t>(rest);
}

bool shareCodeNumber::isZero() const {
    return std::all_of(limbs_.begin(), limbs_.end(), [](std::uint32_t limb) { return limb == 0; });
}

}  // namespace kw::levels
