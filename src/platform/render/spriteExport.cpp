/*
 * Lays the sprites of a list out on one image and writes such images as PNG files. The command
 * entry checks its arguments, then exports the global library: each list name is composed into a
 * sheet and written to the target folder. Lower layers report failure by exceptions, and only the
 * command turns those into a message and exit code 2. Sheets written before a failure stay on
 * disk.
 */
#include "platform/render/spriteExport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/render/pngFile.h"

namespace kw {

rgbaImage composeSheet(const spriteList& entries) {
    rgbaImage sheet;
    for (const sprite* s : entries) {
        sheet.width += s->width;
        sheet.height = std::max(sheet.height, s->height);
    }
    // One gap column between neighbours, none after the last: widths 16 and 8 give 16 + 8 + 1 =
    // 25, and the second sprite starts at column 17.
    if (!entries.empty()) sheet.width += static_cast<int>(entries.size()) - 1;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, rgba8{});
    int left = 0;
    for (const sprite* s : entries) {
        // Shorter sprites are pushed down by the height difference; the rows above them keep their
        // transparent fill.
        const int top = sheet.height - s->height;
        for (int y = 0; y < s->height; ++y)
            std::copy_n(s->pixels.begin() + static_cast<std::ptrdiff_t>(y) * s->width, s->width,
                        sheet.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * sheet.width + left);
        left += s->width + 1;
    }
    return sheet;
}

void writePng(const std::string& path, const rgbaImage& image) {
    // stb refuses empty images; an empty list still gets a (1 x 1, transparent) file.
    rgbaImage out = image;
    if (out.width == 0 || out.height == 0) out = {1, 1, {rgba8{}}};
    if (const std::string why = writePngFile(path, out.width, out.height, out.pixels.data()); !why.empty())
        throw std::runtime_error("cannot write " + path + ": " + why);
}

int exportSprites(const spriteLibrary& library, const std::string& dir) {
    std::filesystem::create_directories(dir);
    int count = 0;
    for (const std::string& name : library.listNames()) {
        writePng((std::filesystem::path(dir) / (name + ".png")).string(), composeSheet(library.list(name)));
        ++count;
    }
    return count;
}

int exportSpritesCommand(const std::vector<std::string>& args) {
    // Index of the folder argument; exactly one argument must remain from there on.
    std::size_t first = !args.empty() && args[0] == "--export-sprites" ? 1 : 0;
    if (args.size() != first + 1 || args[first].empty()) {
        std::fprintf(stderr, "--export-sprites needs one folder: --export-sprites DIR\n");
        return 2;
    }
    try {
        int count = exportSprites(sprites(), args[first]);
        std::printf("wrote %d sprite sheets to %s\n", count, args[first].c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "--export-sprites: %s\n", e.what());
        return 2;
    }
}

}  // namespace kw
