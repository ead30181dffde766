#pragma once
// What the share-code decoder promises for any typed text: it refuses it with a message, or it
// gives a level the game can play whose own code is the text as typed, cleaned up.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "model/shareCode.h"

namespace kw::fuzzing {

// The text as the decoder reads it: skipped characters out, upper case, look-alikes as digits.
inline std::string cleanedCode(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out += c == 'O' ? '0' : c == 'I' || c == 'L' ? '1' : c;
    }
    return out;
}

// Empty when the promise holds, else what broke.
inline std::string shareCodeFault(std::string_view typed) {
    std::string why;
    const auto level = levels::decodeShareCode(typed, why);
    if (!level) return why.empty() ? "refused without a message" : std::string{};
    if (!why.empty()) return "a level and a message";
    if (const std::string problem = levels::shareCodeProblem(*level); !problem.empty())
        return "decoded " + problem;
    if (levels::encodeShareCode(*level) != cleanedCode(typed))
        return "the level's code is not the code typed";
    return {};
}

}  // namespace kw::fuzzing
