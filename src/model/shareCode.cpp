/*
 * Packs a level's cells, characters, theme and par into one large number, writes it as base-32
 * symbols with a checksum behind them, and reads such a code back. encodeShareCode pushes the
 * fields in a fixed order and unpack pops them in the reverse order with the same radixes, so a
 * change to one must be made in the other. decodeShareCode turns typed characters into symbols,
 * compares the checksum and only then unpacks, with a message for the player at each failure.
 * Positions are cell indexes, row by row from the top.
 */
#include "model/shareCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "model/shareCodeNumber.h"

namespace kw::levels {

namespace {

// The number a code holds, most significant first: every cell in base 7 (a character's cell as
// blank), then where the one or two characters stand and which they are, the theme, the par.
constexpr int dataLength = 55;
constexpr int checkLength = shareCodeLength - dataLength;
constexpr std::uint32_t cellRadix = 7;
constexpr std::uint32_t oneCharacterCases = 2 * levelCells;
// One character has 88 cells times 2 identities, 176 cases. Two have 88 * 87 / 2 = 3828 unordered
// cell pairs times 4 identity combinations, 15312 cases, which gives a radix of 15488.
constexpr std::uint32_t characterRadix = oneCharacterCases + 4 * (levelCells * (levelCells - 1) / 2);
constexpr std::uint32_t parRadix = maxSharedPar + 1;

bool isCharacter(cellCode c) { return c == cellCode::kesta || c == cellCode::wenna; }

// Holds the first two characters in cell order, so at[0] is below at[1]. count goes on past 2,
// which lets shareCodeProblem report the real number.
struct characterPlaces {
    int count = 0;
    std::array<int, 2> at{};
    std::array<cellCode, 2> who{};
};

characterPlaces charactersOf(const levelLayout& layout) {
    characterPlaces found;
    for (int i = 0; i < levelCells; ++i) {
        if (!isCharacter(layout.cells[i])) continue;
        if (found.count < 2) {
            found.at[found.count] = i;
            found.who[found.count] = layout.cells[i];
        }
        ++found.count;
    }
    return found;
}

// Numbers the pairs (0,1), (0,2) and so on, and needs first < second. For (1,3) it skips the 87
// pairs that start with 0 and adds 3 - 1 - 1, giving 88.
int pairIndex(int first, int second) {
    int index = 0;
    for (int i = 0; i < first; ++i) index += levelCells - 1 - i;
    return index + second - first - 1;
}

// Needs a count of 1 or 2. A lone Wenna on cell 5 gives 5 * 2 + 1 = 11; Kesta on cell 1 with Wenna
// on cell 3 gives 176 + 88 * 4 + 0 * 2 + 1 = 529.
std::uint32_t characterDigit(const characterPlaces& c) {
    auto kind = [&](int i) { return c.who[i] == cellCode::kesta ? 0u : 1u; };
    if (c.count == 1) return static_cast<std::uint32_t>(c.at[0]) * 2 + kind(0);
    return oneCharacterCases + static_cast<std::uint32_t>(pairIndex(c.at[0], c.at[1])) * 4 + kind(0) * 2 +
           kind(1);
}

// False when a character's cell holds something else: the encoder writes those as blank, so
// every level has exactly one code.
bool placeCharacters(levelLayout& layout, std::uint32_t digit) {
    auto place = [&](int at, std::uint32_t wenna) {
        if (layout.cells[at] != cellCode::blank) return false;
        layout.cells[at] = wenna ? cellCode::wenna : cellCode::kesta;
        return true;
    };
    if (digit < oneCharacterCases) return place(static_cast<int>(digit / 2), digit & 1);
    digit -= oneCharacterCases;
    // Undoes pairIndex by taking off one group of pairs per first cell. Digit 529 less 176 is 353,
    // so pair is 88; removing the 87 pairs of cell 0 leaves first = 1 and pair = 1, and the second
    // cell is 1 + 1 + 1 = 3.
    int pair = static_cast<int>(digit / 4);
    int first = 0;
    while (pair >= levelCells - 1 - first) pair -= levelCells - 1 - first++;
    return place(first, (digit >> 1) & 1) && place(first + 1 + pair, digit & 1);
}

// The checksum of bech32: a BCH code over GF(32) that finds every error of up to four characters
// in codes this short. The final constant keeps a code of all zeros from checking out.
std::uint32_t polymod(const std::vector<std::uint8_t>& symbols) {
    constexpr std::array<std::uint32_t, 5> generator{0x3b6a57b2, 0x26508e6d, 0x1ea119fa, 0x3d4233dd,
                                                     0x2a1462b3};
    std::uint32_t check = 1;
    for (std::uint8_t v : symbols) {
        const std::uint32_t top = check >> 25;
        // The remainder stays within 30 bits: the mask drops the five bits saved in top, and the
        // shift makes room for the next symbol.
        check = ((check & 0x1ffffff) << 5) ^ v;
        for (int i = 0; i < 5; ++i)
            if ((top >> i) & 1) check ^= generator[i];
    }
    return check;
}

constexpr std::uint32_t checkConstant = 0x2bc830a3;

std::array<std::uint8_t, checkLength> checksumOf(std::vector<std::uint8_t> data) {
    // Zeros stand in for the checksum while the remainder is computed; data is a copy, so the
    // caller's symbols keep their length.
    data.resize(data.size() + checkLength, 0);
    const std::uint32_t check = polymod(data) ^ checkConstant;
    std::array<std::uint8_t, checkLength> out{};
    for (int i = 0; i < checkLength; ++i) out[i] = (check >> (5 * (checkLength - 1 - i))) & 31;
    return out;
}

// The data in the code's alphabet, then its checksum.
std::string written(const std::vector<std::uint8_t>& data) {
    std::string code;
    for (std::uint8_t s : data) code += shareCodeAlphabet[s];
    for (std::uint8_t s : checksumOf(data)) code += shareCodeAlphabet[s];
    return code;
}

// The symbol a typed character stands for, -1 for one that is skipped, -2 for one no code holds.
int symbolOf(char typed) {
    if (typed == ' ' || typed == '-' || typed == '\t' || typed == '\n' || typed == '\r') return -1;
    char c = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const std::size_t at = shareCodeAlphabet.find(c);
    return at == std::string_view::npos ? -2 : static_cast<int>(at);
}

std::string printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    // A byte from 0x80 up may be one part of a longer UTF-8 character and would not print on its
    // own.
    if (u < 0x20 || u >= 0x7f) return "A CHARACTER";
    return std::string("'") + c + "'";
}

std::optional<std::vector<std::uint8_t>> symbolsOf(std::string_view code, std::string& why) {
    std::vector<std::uint8_t> symbols;
    for (char c : code) {
        const int s = symbolOf(c);
        if (s == -1) continue;
        if (s == -2) {
            why = printable(c) + " IS NOT IN A LEVEL CODE";
            return std::nullopt;
        }
        // Spaces, dashes and line ends were skipped above and do not count toward the length.
        if (symbols.size() == static_cast<std::size_t>(shareCodeLength)) {
            why = "THAT CODE IS TOO LONG";
            return std::nullopt;
        }
        symbols.push_back(static_cast<std::uint8_t>(s));
    }
    if (symbols.size() != static_cast<std::size_t>(shareCodeLength)) {
        why = symbols.empty() ? "THERE IS NO CODE" : "THAT CODE IS TOO SHORT";
        return std::nullopt;
    }
    return symbols;
}

std::optional<sharedLevel> unpack(const std::vector<std::uint8_t>& data) {
    shareCodeNumber n;
    // The first symbol is the most significant, matching the order in which encodeShareCode fills
    // data.
    for (std::uint8_t s : data) n.push(32, s);
    sharedLevel level;
    level.par = static_cast<int>(n.pop(parRadix));
    level.theme = static_cast<int>(n.pop(sharedThemes));
    const std::uint32_t characters = n.pop(characterRadix);
    // The last cell was pushed last, so it comes off first. Base 7 cannot yield a character; those
    // are put in by placeCharacters.
    for (int i = levelCells - 1; i >= 0; --i) level.layout.cells[i] = static_cast<cellCode>(n.pop(cellRadix));
    // Numbers past the largest level would wrap around into another level.
    if (!n.isZero()) return std::nullopt;
    if (!placeCharacters(level.layout, characters)) return std::nullopt;
    return level;
}

}  // namespace

// Returns an empty string for a level that can be encoded. The range checks matter because a value
// at or above its radix could not be popped back unchanged.
std::string shareCodeProblem(const sharedLevel& level) {
    for (cellCode c : level.layout.cells)
        if (static_cast<int>(c) >= cellCodeCount)
            return "a cell holds code " + std::to_string(static_cast<int>(c));
    const int characters = charactersOf(level.layout).count;
    if (characters < 1 || characters > 2)
        return "the level has " + std::to_string(characters) + " characters, not 1 or 2";
    if (level.theme < 0 || level.theme >= sharedThemes)
        return "theme " + std::to_string(level.theme) + " is not 0 to 4";
    if (level.par < 0 || level.par > maxSharedPar)
        return "par " + std::to_string(level.par) + " is not 0 to " + std::to_string(maxSharedPar);
    return {};
}

std::string encodeShareCode(const sharedLevel& level) {
    if (const std::string problem = shareCodeProblem(level); !problem.empty())
        throw std::invalid_argument("share code: " + problem);
    shareCodeNumber n;
    // A character's cell goes in as blank; its place and identity follow in the character digit.
    for (cellCode c : level.layout.cells)
        n.push(cellRadix, isCharacter(c) ? 0 : static_cast<std::uint32_t>(c));
    n.push(characterRadix, characterDigit(charactersOf(level.layout)));
    n.push(sharedThemes, static_cast<std::uint32_t>(level.theme));
    n.push(parRadix, static_cast<std::uint32_t>(level.par));

    std::vector<std::uint8_t> data(dataLength);
    // The least significant symbol comes off first, so data fills from the back, and a small
    // number leaves zeros in front that keep the length constant.
    for (int i = dataLength - 1; i >= 0; --i) data[i] = static_cast<std::uint8_t>(n.pop(32));
    if (!n.isZero())
        throw std::logic_error("share code: the level needs more than " + std::to_string(dataLength) +
                               " characters");
    return written(data);
}

// Takes characters position by position, up to 55. Missing ones, unknown ones and separators all
// become symbol 0, so unlike in symbolsOf a dash uses up a place. The checksum will match, but the
// data need not describe a level.
std::string sealShareCode(std::string_view data) {
    std::vector<std::uint8_t> symbols(dataLength, 0);
    for (std::size_t i = 0; i < symbols.size() && i < data.size(); ++i)
        symbols[i] = static_cast<std::uint8_t>(std::max(symbolOf(data[i]), 0));
    return written(symbols);
}

std::optional<sharedLevel> decodeShareCode(std::string_view code, std::string& why) {
    auto symbols = symbolsOf(code, why);
    if (!symbols) return std::nullopt;
    // symbolsOf returns exactly shareCodeLength symbols, so both the data and the checksum behind
    // it are in range.
    const std::vector<std::uint8_t> data(symbols->begin(), symbols->begin() + dataLength);
    const auto check = checksumOf(data);
    if (!std::equal(check.begin(), check.end(), symbols->begin() + dataLength)) {
        why = "THAT CODE HAS A TYPING MISTAKE";
        return std::nullopt;
    }
    auto level = unpack(data);
    // Reached when the checksum matches but the number is too large, or a character would stand on
    // a cell that is not blank.
    if (!level) why = "THAT IS NOT A LEVEL CODE";
    return level;
}

}  // namespace kw::levels
