#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/sprite.h"

namespace kw {

// Parser of the sprite source text format:
//
//   # comment                  (blank lines and lines starting with '#' are skipped everywhere)
//   palette NAME               KEY #RGB or KEY #RGBA lines, then "end"
//   sprite NAME PALETTE WxH [wide] [pivot PX PY]   then H rows of exactly W keys, '.' transparent
//   list NAME                  sprite names, one a line, then "end"
//
// A trailing "# ..." after the fields of any line is a comment. A key is one printable
// character other than space, '.' and '#'. `wide` sprites are 8-bit art: each key is drawn two
// pixels wide, and only the 16 opaque colours of the 8-bit palette are allowed in them.
// Palettes are shared by all files given together; palette, sprite and list names must be
// unique across them. Every fault throws std::runtime_error "FILE:LINE: problem".

struct sourceSprite {
    sprite image;
    bool wide = false;
    std::string file;
    int line = 0;
};

struct sourceListEntry {
    std::string name;
    int line = 0;
};

struct sourceList {
    std::string name;
    std::vector<sourceListEntry> entries;
    std::string file;
    int line = 0;
};

struct spriteSources {
    std::vector<sourceSprite> sprites;
    std::vector<sourceList> lists;
};

// The 16 colours an 8-bit sprite may use, in palette order (entries 0 to 15).
const std::vector<rgba8>& eightBitColours();
bool isEightBitColour(rgba8 c);

// Parses every (file name, text) pair. Lists are checked against sprites of all files.
spriteSources parseSpriteSources(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace kw
