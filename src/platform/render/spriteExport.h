#pragma once
#include <string>
#include <vector>

#include "platform/render/spriteLibrary.h"

namespace kw {

struct rgbaImage {
    int width = 0, height = 0;
    std::vector<rgba8> pixels;  // row-major from the top row
};

// The entries of a list side by side, bottoms aligned, 1 px transparent gap between them.
rgbaImage composeSheet(const spriteList& entries);

// Throws std::runtime_error when the file cannot be written.
void writePng(const std::string& path, const rgbaImage& image);

// Writes DIR/LIST.png for every list of the library; returns the number of sheets written.
int exportSprites(const spriteLibrary& library, const std::string& dir);

// `--export-sprites DIR` (args may start with the option itself): 0 on success, 2 with a
// one-line message on stderr when DIR is missing or cannot be written.
int exportSpritesCommand(const std::vector<std::string>& args);

}  // namespace kw
