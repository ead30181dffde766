#pragma once
#include <span>
#include <string_view>

namespace kw {

class settingsStore;

// The absence of "chapter" marks the first start, on which the front end writes its default
// options (and saves them); a store that lost lines to damage but still holds progress is no
// first start, so the defaults are not saved over what is left of the player's.
bool isFirstStart(const settingsStore& s);

// The stored options a first start writes over with the defaults.
std::span<const std::string_view> optionsWrittenOnFirstStart();

}  // namespace kw
