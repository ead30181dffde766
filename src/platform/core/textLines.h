#pragma once
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kw {

// The one reader behind every text source (sprite sheets, sound effects, scores, harness
// scripts): numbered lines split into fields at blanks, with blank lines and lines whose first
// field starts with '#' dropped. Fields view the text, so it must outlive the lines.
//
// Whether a later '#' field opens a comment depends on the format (a colour "#RGB" is a value),
// so the caller chooses: `drop` cuts a line at its first field from the second on that starts
// with '#' (F#4 stays a field), `keep` leaves such fields to the format.
enum class trailingComments { keep, drop };

struct sourceLine {
    int number = 0;  // from 1, counting every line of the text
    std::vector<std::string_view> fields;

    // How many fields stand before the first field at or after `from` that starts with '#'.
    std::size_t countBeforeComment(std::size_t from) const;
};

std::vector<sourceLine> readSourceLines(std::string_view text, trailingComments comments);

// "FILE:LINE: ", the start of every fault message about a source line.
std::string sourcePlace(std::string_view file, int line);

// A whole field as a number: nothing before or after it, and finite. None if it is not one.
template <class T>
std::optional<T> fieldNumber(std::string_view field) {
    T v{};
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace kw
