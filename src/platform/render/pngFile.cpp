/*
 * Encodes a picture to PNG in memory with stb_image_write, then writes the finished bytes to disk,
 * so an encoding failure never touches the file.
 */
#include "platform/render/pngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/storage/fileWrite.h"

namespace kw {

namespace {

void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string encodePng(int width, int height, const rgba8* pixels) {
    // The pixels go to the encoder as raw bytes, four channels each, with rows width * 4 bytes
    // apart.
    static_assert(sizeof(rgba8) == 4);
    std::string png;
    if (width <= 0 || height <= 0) return png;
    if (!stbi_write_png_to_func(appendTo, &png, width, height, 4, pixels, width * 4)) png.clear();
    return png;
}

std::string writePngFile(const std::filesystem::path& file, int width, int height, const rgba8* pixels) {
    const std::string png = encodePng(width, height, pixels);
    // Empty bytes mean failure here, whereas an empty return value means success.
    if (png.empty()) return "the picture cannot be encoded";
    return writeWholeFile(file, png);
}

}  // namespace kw
