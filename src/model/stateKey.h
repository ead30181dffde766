#pragma once
// A board packed into 40 bytes for the solver's visited set: the 88 level cells at 3 bits each,
// each character's cell at 7 bits and the active flag. The border never changes, so it is left out.

#include <array>
#include <cstdint>
#include <vector>

#include "model/moveModel.h"

namespace kw::levels {

struct stateKey {
    std::array<std::uint64_t, 5> words{};
    bool operator==(const stateKey&) const = default;
};

stateKey packBoard(const board& b);
// The number of characters is not in the key; it comes from the level.
board unpackBoard(const stateKey& k, int playerCount);
std::uint64_t hashKey(const stateKey& k);

// An insert-only open-addressing set of keys that numbers them in insertion order; the solver keeps
// its breadth-first queue, parents and moves in parallel arrays indexed by that number.
class stateSet {
public:
    stateSet();
    // Returns the key's number and whether it was new.
    std::pair<std::uint32_t, bool> insert(const stateKey& k);
    const stateKey& key(std::uint32_t index) const { return keys_[index]; }
    std::size_t size() const { return keys_.size(); }

private:
    void grow();
    std::vector<stateKey> keys_;
    std::vector<std::uint32_t> slots_;  // index + 1, 0 for empty
    std::uint64_t mask_ = 0;
};

}  // namespace kw::levels
