#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/sprite.h"

namespace kw {

// Every sprite and named list of the game, built once from the sprite sources.
// For every list X there is also XGray: the same entries in grey (sprites NAME@gray), used
// while rewinding. 8-bit (wide) sprites turn to the palette's greys, 16-bit ones to 4-bit greys.
// A sprite or list given explicitly in the sources (NAME@gray, XGray) wins over the derived one.
// Pointers and references stay valid for the library's life, also when it is moved.
class spriteLibrary {
public:
    // (file name, text) pairs; throws std::runtime_error on any fault in them.
    static spriteLibrary fromSources(const std::vector<std::pair<std::string, std::string>>& files);

    const sprite& get(std::string_view name) const;       // throws "unknown sprite: NAME"
    const spriteList& list(std::string_view name) const;  // throws "unknown sprite list: NAME"
    bool has(std::string_view name) const;
    bool hasList(std::string_view name) const;
    std::vector<std::string> listNames() const;  // sorted

private:
    std::map<std::string, sprite, std::less<>> sprites_;
    std::map<std::string, spriteList, std::less<>> lists_;
};

// Grey of one pixel by Rec. 601 luminance, snapped to a 4-bit grey (16-bit art) or to the
// nearest grey of the 8-bit palette (000, 234, 888, CBA, FFF). Alpha is kept.
rgba8 greyPixel(rgba8 c, bool eightBit);

// Built once from every embedded src/content/art/*.sprites file.
const spriteLibrary& sprites();

}  // namespace kw
