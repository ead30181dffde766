/*
 * Packs a board into a fixed-size key and back, and stores such keys in a hash table that numbers
 * them. packBoard and unpackBoard must agree on the order and width of the fields. Hashes only
 * choose where probing starts; keys are compared whole, so a collision costs time but never merges
 * two states.
 */
#include "model/stateKey.h"

namespace kw::levels {

namespace {

constexpr int playerBits = 7;
// Cells run from 0 to 87, so the largest 7-bit value cannot be mistaken for one.
constexpr int noPlayer = 127;
// The cells take 264 bits, the two characters start at 264 and 271, and the active flag is bit
// 278.
constexpr int playerOffset = levelCells * 3;

// Bits are ORed in, so the field must still be zero and value must fit in bits. A field may
// straddle two words: 3 bits at offset 63 put the lowest in word 0 and the other two in word 1.
void putBits(stateKey& k, int offset, int bits, std::uint64_t value) {
    const int word = offset / 64;
    const int shift = offset % 64;
    k.words[word] |= value << shift;
    // The size test never fails for a key's fields; it shows the optimiser no write can pass the end.
    if (shift + bits > 64 && word + 1 < static_cast<int>(k.words.size()))
        k.words[word + 1] |= value >> (64 - shift);
}

std::uint64_t getBits(const stateKey& k, int offset, int bits) {
    const int word = offset / 64;
    const int shift = offset % 64;
    std::uint64_t v = k.words[word] >> shift;
    if (shift + bits > 64 && word + 1 < static_cast<int>(k.words.size()))
        v |= k.words[word + 1] << (64 - shift);
    return v & ((std::uint64_t{1} << bits) - 1);
}

}  // namespace

stateKey packBoard(const board& b) {
    stateKey k;
    int offset = 0;
    for (int y = 0; y < levelHeight; ++y)
        for (int x = 1; x <= levelWidth; ++x, offset += 3)
            putBits(k, offset, 3, static_cast<std::uint64_t>(b.at(x, y)));
    for (int i = 0; i < 2; ++i) {
        // x counts from 1 inside the border: x 3, y 2 packs as 2 * 11 + 3 - 1 = 24, and
        // unpackBoard gets back 24 % 11 + 1 = 3 and 24 / 11 = 2.
        const std::uint64_t cell =
            i < b.playerCount ? static_cast<std::uint64_t>(b.players[i].y * levelWidth + b.players[i].x - 1)
                              : noPlayer;
        putBits(k, playerOffset + i * playerBits, playerBits, cell);
    }
    putBits(k, playerOffset + 2 * playerBits, 1, b.active);
    return k;
}

board unpackBoard(const stateKey& k, int playerCount) {
    board b;
    // Fills in the border, which the key does not hold, before the level cells are set.
    b.cells.fill(piece::wall);
    int offset = 0;
    for (int y = 0; y < levelHeight; ++y)
        for (int x = 1; x <= levelWidth; ++x, offset += 3)
            b.set(x, y, static_cast<piece>(getBits(k, offset, 3)));
    b.playerCount = static_cast<std::uint8_t>(playerCount);
    for (int i = 0; i < playerCount; ++i) {
        const int cell = static_cast<int>(getBits(k, playerOffset + i * playerBits, playerBits));
        b.players[i] = {static_cast<std::int8_t>(cell % levelWidth + 1),
                        static_cast<std::int8_t>(cell / levelWidth)};
    }
    b.active = static_cast<std::uint8_t>(getBits(k, playerOffset + 2 * playerBits, 1));
    return b;
}

std::uint64_t hashKey(const stateKey& k) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t w : k.words) {
        h ^= w;
        h *= 0xbf58476d1ce4e5b9ULL;
        // Folds the high bits into the low ones, which are all that the mask in insert keeps.
        h ^= h >> 31;
    }
    return h;
}

stateSet::stateSet() : slots_(1 << 12, 0), mask_((1 << 12) - 1) {}

std::pair<std::uint32_t, bool> stateSet::insert(const stateKey& k) {
    // Keeps the table at most half full, so probing always meets an empty slot and the loop ends.
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    for (std::uint64_t i = hashKey(k) & mask_;; i = (i + 1) & mask_) {
        const std::uint32_t s = slots_[i];
        if (s == 0) {
            keys_.push_back(k);
            slots_[i] = static_cast<std::uint32_t>(keys_.size());
            return {static_cast<std::uint32_t>(keys_.size() - 1), true};
        }
        if (keys_[s - 1] == k) return {s - 1, false};
    }
}

// Only the slots are placed again; keys_ is untouched, so numbers already handed out stay valid.
// The stored keys are distinct, so no comparison is needed.
void stateSet::grow() {
    std::vector<std::uint32_t> bigger(slots_.size() * 2, 0);
    // The size stays a power of two, which masking relies on to reach every slot.
    const std::uint64_t mask = bigger.size() - 1;
    for (std::uint32_t s : slots_) {
        if (s == 0) continue;
        std::uint64_t i = hashKey(keys_[s - 1]) & mask;
        while (bigger[i] != 0) i = (i + 1) & mask;
        bigger[i] = s;
    }
    slots_ = std::move(bigger);
    mask_ = mask;
}

}  // namespace kw::levels
