#pragma once
// A level as the designer writes it and as the game loads it: 11 x 8 cell codes.
//
// Text form: 8 lines of 11 characters, one per cell:
//   .  blank   H ladder   M monster   O rock   % dirt   # wall   G ghost   K Kesta   W Wenna
// Binary form: 88 bytes, row by row from the top, each byte the cell code 0-8.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kw::levels {

inline constexpr int levelWidth = 11;
inline constexpr int levelHeight = 8;
inline constexpr int levelCells = levelWidth * levelHeight;

// The level file's cell codes; the same numbers the game reads.
enum class cellCode : std::uint8_t { blank = 0, ladder, monster, rock, dirt, wall, ghost, kesta, wenna };
inline constexpr int cellCodeCount = 9;

char cellChar(cellCode c);

struct levelLayout {
    std::array<cellCode, levelCells> cells{};

    cellCode at(int x, int y) const { return cells[y * levelWidth + x]; }
    void set(int x, int y, cellCode c) { cells[y * levelWidth + x] = c; }
    bool operator==(const levelLayout&) const = default;
};

// Thrown for text or bytes that are not a level; the message names the place ("line 3, column 7: ...").
struct levelFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

levelLayout parseLevelText(std::string_view text);
// The same without throwing, for the game (the web build cannot catch): none with `why` set.
std::optional<levelLayout> readLevelText(std::string_view text, std::string& why);
std::string formatLevelText(const levelLayout& level);

// Bytes after the 88th are ignored, as the game ignores them; codes above 8 are refused, because a
// file this tool writes never holds one and the game would silently read it as blank.
levelLayout parseLevelBytes(std::string_view bytes);
// The same without throwing, for the game: none with `why` set.
std::optional<levelLayout> readLevelBytes(std::string_view bytes, std::string& why);
std::string formatLevelBytes(const levelLayout& level);

// A level file in either form: bytes 0-8 occur only in the binary form.
bool looksBinary(std::string_view data);
levelLayout parseLevelData(std::string_view data);

std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, std::string_view data);
levelLayout readLevelFile(const std::filesystem::path& path);

}  // namespace kw::levels
