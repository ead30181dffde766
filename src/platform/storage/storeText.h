#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace kw {

using storeValues = std::map<std::string, int, std::less<>>;

// Longest line the reader accepts; our own lines are far shorter, so a longer one is damage.
inline constexpr std::size_t maxStoreLineLength = 256;

// Our text opens with this line and ends with a check line "#end lines=N crc32=XXXXXXXX": the
// number of key lines between them and the CRC-32 of every byte above the check line. A file
// that opens with the first line but lacks a matching last line was cut short or changed.
inline constexpr std::string_view storeHeaderLine = "#kestawenna settings";

// A key is 1 to 200 characters of [A-Za-z0-9_], so that every key fits in a line and never
// contains the separator, a line break or anything an editor could mangle.
bool isValidStoreKey(std::string_view key);

// whole: our text with a matching check line. unchecked: text without the first line (written
// before the check line existed, or by hand) in which no line is damaged. damaged: anything else.
enum class storeIntegrity { whole, unchecked, damaged };

struct parsedStore {
    storeValues values;
    int damagedLines = 0;
    int firstDamagedLine = 0;  // 1-based; 0 when no line is damaged
    bool checkFailed = false;  // opens with our first line but its check line is missing or wrong
    storeIntegrity integrity = storeIntegrity::unchecked;
};

// Reads "key=value" lines. A leading UTF-8 byte-order mark, blank lines and our first and check
// lines are skipped; spaces, tabs and a carriage return around key and value are forgiven. A line
// with a bad key, a value that is not a 32-bit decimal integer, or more than maxStoreLineLength
// characters is damaged: it is counted and dropped, and every other line still counts. A key
// given twice keeps its last value.
parsedStore parseStoreText(std::string_view text);

// Our first line, one "key=value" line per key sorted by key, then the check line; each line
// ends with a newline.
std::string formatStoreText(const storeValues& values);

// Whether the text can stand for the store as it was saved: whole or unchecked.
inline bool isTrustworthy(const parsedStore& parsed) { return parsed.integrity != storeIntegrity::damaged; }

// A level marked cleared: the key "level_unlock_" and three digits, with the value 1.
bool isClearedLevel(std::string_view key, int value);

// Levels marked cleared: keys "level_unlock_" and three digits with the value 1.
int clearedLevelCount(const storeValues& values);

// Copies into `to` every cleared level of `from` that `to` does not hold as cleared; returns how many.
int addClearedLevels(const storeValues& from, storeValues& to);

}  // namespace kw
