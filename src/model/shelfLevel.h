#pragma once
// The text of one of the player's own levels on the shelf: a "theme NAME" line, a "par N" line
// (0: not proven), then the level's 8 rows in the level text alphabet.
//
//   theme water
//   par 23
//   ...........
//   (7 more rows)

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/shareCode.h"

namespace kw::levels {

inline constexpr std::array<std::string_view, sharedThemes> themeNames{"caves", "space", "egypt", "water",
                                                                       "spooky"};

std::string formatShelfLevel(const sharedLevel& level);

// The level, or none with `why` naming the damaged line. A level still being made (no character
// yet, say) is read as it is; only a level that could not be a level at all is refused.
std::optional<sharedLevel> parseShelfLevel(std::string_view text, std::string& why);

// The theme's number for its name ("water" or "3"), or none.
std::optional<int> themeNumber(std::string_view name);

}  // namespace kw::levels
