#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace kw {

using storeValues = std::map<std::string, int, std::less<>>;

// Longest line the reader accepts; our own lines are far shorter, so a longer one is damage.
inline constexpr std::size_t maxStoreLineLength = 256;

// A key is 1 to 200 characters of [A-Za-z0-9_], so that every key fits in a line and never
// contains the separator, a line break or anything an editor could mangle.
bool isValidStoreKey(std::string_view key);

struct parsedStore {
    storeValues values;
    int damagedLines = 0;
    int firstDamagedLine = 0;  // 1-based; 0 when no line is damaged
};

// Reads "key=value" lines. Blank lines are skipped; spaces, tabs and a carriage return around
// key and value are forgiven. A line with a bad key, a value that is not a 32-bit decimal
// integer, or more than maxStoreLineLength characters is damaged: it is counted and dropped,
// and every other line still counts. A key given twice keeps its last value.
parsedStore parseStoreText(std::string_view text);

// One "key=value" line per key, sorted by key, each ended by a newline.
std::string formatStoreText(const storeValues& values);

}  // namespace kw
