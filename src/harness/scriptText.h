#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// Text as one word of a script line: bytes outside printable ASCII, and the space, '%' and '#',
// are written as %XX, so pasted text of any kind survives a recording exactly.
std::string scriptText(std::string_view text);
// The text back; none for a '%' not followed by two hex digits.
std::optional<std::string> readScriptText(std::string_view word);

}  // namespace kw
