/*
 * Reads and writes levels in two forms, text and one byte per cell, and tells the forms apart by
 * their bytes. The read functions hand back an empty optional and a message on failure; the parse
 * functions call them and turn that message into a thrown levelFormatError. readLevelFile loads
 * the file in one piece, lets parseLevelData choose the form and puts the path in front of a
 * format error. Text conversion relies on levelAlphabet listing its characters in cell code order,
 * so a character's position there is its code.
 */
#include "model/levelLayout.h"

#include <fstream>
#include <sstream>

#include "model/levelAlphabet.h"

namespace kw::levels {

namespace {

// A tab or a control character would be invisible in a message, so anything outside printable
// ASCII is shown in hex; a space counts as such and gives "byte 0x20".
std::string describeChar(char c) {
    if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
    std::ostringstream s;
    s << "byte 0x" << std::hex << (static_cast<unsigned>(static_cast<unsigned char>(c)));
    return s.str();
}

// Sets `why` and gives no level: the messages name the place ("line 3, column 7: ...").
std::nullopt_t failed(std::string& why, std::string message) {
    why = std::move(message);
    return std::nullopt;
}

}  // namespace

char cellChar(cellCode c) { return levelAlphabet[static_cast<int>(c)]; }

std::optional<levelLayout> readLevelText(std::string_view text, std::string& why) {
    levelLayout level;
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(pos, end - pos);
        // With CRLF line ends the '\r' would count as a twelfth character of the row.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // A last line without a newline puts pos past the end, which stops the loop; a newline at
        // the very end starts no further line.
        pos = end + 1;
        ++line;
        if (line > levelHeight) {
            // Blank lines after the eighth are accepted, anything else there is refused.
            if (row.find_first_not_of(" \t") != std::string_view::npos)
                return failed(why, "line " + std::to_string(line) + ": a level has only " +
                                       std::to_string(levelHeight) + " lines");
            continue;
        }
        // Characters are checked before the row's length, so a wrong character in the first 11
        // columns is the error that gets reported.
        for (int col = 0; col < static_cast<int>(row.size()) && col < levelWidth; ++col) {
            const auto found = levelAlphabet.find(row[col]);
            if (found == std::string_view::npos)
                return failed(why, "line " + std::to_string(line) + ", column " + std::to_string(col + 1) +
                                       ": " + describeChar(row[col]) +
                                       " is not a level character (use . H M O % # G K W)");
            level.set(col, line - 1, static_cast<cellCode>(found));
        }
        // The column named is the first one missing or the first one too many: a row of 9
        // characters reports column 10, a row of 14 reports column 12.
        if (row.size() != levelWidth)
            return failed(why, "line " + std::to_string(line) + ", column " +
                                   std::to_string(std::min<std::size_t>(row.size(), levelWidth) + 1) +
                                   ": the line has " + std::to_string(row.size()) +
                                   " characters, a level row has " + std::to_string(levelWidth));
    }
    if (line < levelHeight)
        return failed(why, "line " + std::to_string(line + 1) + ": the level ends after " +
                               std::to_string(line) + " lines, it needs " + std::to_string(levelHeight));
    return level;
}

levelLayout parseLevelText(std::string_view text) {
    std::string why;
    auto level = readLevelText(text, why);
    if (!level) throw levelFormatError(why);
    return *level;
}

std::string formatLevelText(const levelLayout& level) {
    std::string out;
    for (int y = 0; y < levelHeight; ++y) {
        for (int x = 0; x < levelWidth; ++x) out += cellChar(level.at(x, y));
        out += '\n';
    }
    return out;
}

std::optional<levelLayout> readLevelBytes(std::string_view bytes, std::string& why) {
    if (bytes.size() < levelCells) {
        why = "the level file has " + std::to_string(bytes.size()) + " bytes, it needs " +
              std::to_string(levelCells);
        return std::nullopt;
    }
    levelLayout level;
    for (int i = 0; i < levelCells; ++i) {
        // Without the unsigned cast a byte from 0x80 up could be negative and pass the range test
        // below.
        const auto code = static_cast<unsigned char>(bytes[i]);
        if (code >= cellCodeCount) {
            // Rows and columns count from 1 in the message, bytes from 0: byte 25 is row 3, column
            // 4.
            why = "byte " + std::to_string(i) + " (row " + std::to_string(i / levelWidth + 1) + ", column " +
                  std::to_string(i % levelWidth + 1) + "): code " + std::to_string(code) +
                  " is not a cell code (0 to 8)";
            return std::nullopt;
        }
        level.cells[i] = static_cast<cellCode>(code);
    }
    return level;
}

levelLayout parseLevelBytes(std::string_view bytes) {
    std::string why;
    auto level = readLevelBytes(bytes, why);
    if (!level) throw levelFormatError(why);
    return *level;
}

std::string formatLevelBytes(const levelLayout& level) {
    std::string out(levelCells, '\0');
    for (int i = 0; i < levelCells; ++i) out[i] = static_cast<char>(level.cells[i]);
    return out;
}

// The lowest byte that text normally holds is the tab, 9, so a single byte below that decides for
// the binary form. Empty data counts as text and fails there as a level that ends after 0 lines.
bool looksBinary(std::string_view data) {
    for (char c : data)
        if (static_cast<unsigned char>(c) < cellCodeCount) return true;
    return false;
}

levelLayout parseLevelData(std::string_view data) {
    return looksBinary(data) ? parseLevelBytes(data) : parseLevelText(data);
}

std::string readWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk; translated line ends would shift the cells
    // of a binary level.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeWholeFile(const std::filesystem::path& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

levelLayout readLevelFile(const std::filesystem::path& path) {
    const std::string data = readWholeFile(path);
    // Only format errors need the path added; readWholeFile stays outside the try because its own
    // error already names it.
    try {
        return parseLevelData(data);
    } catch (const levelFormatError& e) {
        throw levelFormatError(path.string() + ": " + e.what());
    }
}

}  // namespace kw::levels
