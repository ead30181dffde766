#pragma once
#include <filesystem>
#include <string>

#include "platform/core/colour.h"

namespace kw {

// The PNG encoding of an RGBA8 picture, row-major from the top row; empty when it cannot be
// encoded (no pixels).
std::string encodePng(int width, int height, const rgba8* pixels);

// Writes the picture as a PNG file, checking every write and the close. Empty when it worked,
// else the cause, as "No space left on device".
std::string writePngFile(const std::filesystem::path& file, int width, int height, const rgba8* pixels);

}  // namespace kw
