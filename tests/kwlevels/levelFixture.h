#pragma once
// Small level fixtures: the given rows form the top of the level, each padded to 11 cells with wall,
// and the rows below them are wall.

#include <initializer_list>
#include <string>

#include "model/levelLayout.h"

namespace kw::levels::testing {

inline levelLayout fixture(std::initializer_list<std::string> rows) {
    std::string text;
    auto row = rows.begin();
    for (int y = 0; y < levelHeight; ++y, row != rows.end() ? ++row : row) {
        std::string line = row != rows.end() ? *row : "";
        line.resize(levelWidth, '#');
        text += line + "\n";
    }
    return parseLevelText(text);
}

}  // namespace kw::levels::testing
