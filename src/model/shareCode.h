#pragma once
// A level passed on as a short code a player can read aloud or type on a phone: its cells, its
// theme and, when it was proven, its par, with a checksum that catches typing mistakes.
//
// The code is 61 characters of the base-32 alphabet below: 55 carry the level as one number,
// the last 6 are a BCH checksum over them (any four wrong characters are always caught). Letters
// that look like digits are left out; typed, O reads as 0, I and L as 1, case does not matter
// and spaces and dashes are skipped.

#include <optional>
#include <string>
#include <string_view>

#include "model/levelLayout.h"

namespace kw::levels {

inline constexpr std::string_view shareCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr int shareCodeLength = 61;
inline constexpr int sharedThemes = 5;  // 0 caves, 1 space, 2 egypt, 3 water, 4 spooky
inline constexpr int maxSharedPar = 1023;

struct sharedLevel {
    levelLayout layout;
    int theme = 0;
    int par = 0;  // the shortest solution's length when proven, 0 when not
    bool operator==(const sharedLevel&) const = default;
};

// Empty when the level can be shared, else why not: one or two characters, a theme 0-4, a par
// 0 to maxSharedPar.
std::string shareCodeProblem(const sharedLevel& level);

// Throws std::invalid_argument with shareCodeProblem's text for a level it cannot hold.
std::string encodeShareCode(const sharedLevel& level);

// The first 55 characters of `data` (in the code's alphabet, else taken as 0) with the checksum
// appended: a code that checks out whether or not it holds a level. For tests and fuzzing of the
// decoder's range checks, which mistyped codes rarely reach.
std::string sealShareCode(std::string_view data);

// The level, or none with `why` set to a message a player can read; never a half-loaded level.
std::optional<sharedLevel> decodeShareCode(std::string_view code, std::string& why);

}  // namespace kw::levels
