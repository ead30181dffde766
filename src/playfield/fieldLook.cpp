/*
 * Picks the sprite for a tile frame from one of four sheets, chosen by the look and by whether a
 * rewind runs.
 */
#include <stdexcept>
#include <string>

#include "playfield/playField.h"

namespace kw {

const sprite* playField::getTileSprite(int frame) const {
    const bool amiga = isAmiga();
    const spriteList& sheet =
        rewinding ? (amiga ? tilesAmigaGray : tilesC64Gray) : (amiga ? tilesAmiga : tilesC64);
    const int blockSize = amiga ? int{tileSpritesAmiga::count} : int{tileSpritesC64::count};
    const int style = static_cast<int>(levelStyle);
    // Themes follow one another in equal blocks, so theme value 2, frame 3 is entry 2 * blockSize
    // + 3; a frame past its block would show the next theme's picture.
    const int index = style * blockSize + frame;
    if (frame < 0 || frame >= blockSize || style > static_cast<int>(levelStyles::spooky) ||
        index >= static_cast<int>(sheet.size()))
        throw std::logic_error("getTileSprite: no tile " + std::to_string(frame) + " of theme " +
                               std::to_string(style) + " in a sheet of " + std::to_string(sheet.size()));
    return sheet[index];
}

}  // namespace kw
