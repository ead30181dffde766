// A level file of any length and content, built and played for a few hundred frames of random
// input (the soak's player), with the play-field rules checked after every frame and every
// animation required to end once input stops. A designer's --resources folder or a damaged
// install must not crash or hang the game.
//
// Input: byte 0 picks the look (bit 0), the screen shape (bits 1-3 and 7) and the level slot,
// hence the theme (bits 4-6); bytes 1-2 are the level file's length (little-endian, up to 4095); the
// file follows; the rest drives the player's choices, two bytes each.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzCheck.h"
#include "platform/storage/embeddedFiles.h"
#include "soak/soakSession.h"

using namespace kw;

namespace {

// With bit 7 set: screens narrower than a level (letterboxed) and the extremes.
constexpr float aspects[] = {2.0f,  1.5f, 16.0f / 9.0f, 2.4f, 1.6f,    1.25f,        3.0f, 0.75f,
                             0.25f, 0.5f, 1.0f,         1.2f, 1.2222f, 13.0f / 9.0f, 5.0f, 8.0f};
constexpr int slots[] = {15, 27, 38, 47, 58, 69, 83, 96};  // across the chapters and themes
constexpr int playFrames = 240;

// The game's own files with one level file replaced.
std::vector<embeddedFile> filesWith(const std::string& path, const std::vector<unsigned char>& level) {
    std::vector<embeddedFile> table;
    bool replaced = false;
    for (const embeddedFile* f = embeddedFileTable(); f->path; ++f) {
        if (path == f->path) {
            table.push_back({f->path, level.data(), level.size()});
            replaced = true;
        } else {
            table.push_back(*f);
        }
    }
    if (!replaced) table.push_back({path.c_str(), level.data(), level.size()});
    table.push_back({nullptr, nullptr, 0});
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t flags = data[0];
    const std::size_t length = std::min<std::size_t>((data[1] | data[2] << 8) & 0xfff, size - 3);
    const std::vector<unsigned char> level(data + 3, data + 3 + length);
    const std::uint8_t* choices = data + 3 + length;
    std::size_t left = size - 3 - length;

    const int slot = slots[(flags >> 4) & 7];
    char name[32];
    std::snprintf(name, sizeof name, "Levels/lv_%03d", slot);
    const std::string path = name;
    const std::vector<embeddedFile> table = filesWith(path, level);

    // Two bytes a choice; once they run out, a fixed sequence goes on.
    std::uint32_t after = 2463534242u;
    soak::sessionConfig config;
    config.look = flags & 1;
    config.aspect = aspects[((flags >> 1) & 7) | (flags >> 4 & 8)];
    config.levels = {slot};
    config.files = table.data();
    soak::soakSession session(config, [&]() -> std::uint32_t {
        if (left >= 2) {
            const std::uint32_t v = choices[0] | choices[1] << 8;
            choices += 2;
            left -= 2;
            return v;
        }
        after ^= after << 13;
        after ^= after >> 17;
        after ^= after << 5;
        return after;
    });

    for (int i = 0; i < playFrames; ++i) {
        const std::string problem = session.playFrame();
        if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
        KW_FUZZ_CHECK(problem.empty(), "the play-field rules hold");
    }
    const std::string settled = session.settle();
    if (!settled.empty()) std::fprintf(stderr, "%s\n", settled.c_str());
    KW_FUZZ_CHECK(settled.empty(), "every animation ends once input stops");
    return 0;
}
