/*
 * Checks the text form of saved values from both ends: what the formatter writes must be read back
 * as whole, and each altered copy must be reported as damaged while its readable values still come
 * through. Texts with neither a first line nor a check line count as unchecked instead. A second
 * test covers how cleared levels are counted and merged between two sets of values.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/storeText.h"

namespace kw {
namespace {

const storeValues progress{
    {"chapter", 1}, {"level_unlock_001", 1}, {"level_unlock_002", 0}, {"music_vol", 55}};

TEST(storeTextTest, ourTextIsWholeAndEveryChangeToItIsSeen) {
    const std::string ours = formatStoreText(progress);
    // Keeps everything before the check line, including the line break that ends the last value.
    const std::string body = ours.substr(0, ours.rfind("#end"));
    const std::string bom = "\xEF\xBB\xBF";
    struct textCase {
        const char* name;
        std::string text;
        storeIntegrity integrity;
        storeValues values;
    };
    std::string flipped = ours;
    // The digit sits five characters after the underscore in "_001=1", so exactly one byte changes
    // and the line itself stays well formed.
    flipped[flipped.find("_001=1") + 5] = '0';
    storeValues changed = progress;
    // Damage does not discard values, so the parser is expected to return the altered 0, not the
    // original 1.
    changed["level_unlock_001"] = 0;
    const textCase cases[] = {
        {"as saved", ours, storeIntegrity::whole, progress},
        {"with a byte-order mark", bom + ours, storeIntegrity::whole, progress},
        {"cut after a whole line: the check line is gone", body, storeIntegrity::damaged, progress},
        {"cut inside the check line", ours.substr(0, ours.size() - 5), storeIntegrity::damaged, progress},
        {"a value changed", flipped, storeIntegrity::damaged, changed},
        {"a line added after the check line", ours + "level_unlock_003=1\n", storeIntegrity::damaged,
         [] {
             storeValues v = progress;
             v["level_unlock_003"] = 1;
             return v;
         }()},
        {"the check line without our first line", ours.substr(ours.find('\n') + 1), storeIntegrity::damaged,
         progress},
        {"an older file, without either line",
         "chapter=1\nlevel_unlock_001=1\n",
         storeIntegrity::unchecked,
         {{"chapter", 1}, {"level_unlock_001", 1}}},
        {"an older file with a byte-order mark",
         bom + "chapter=1\r\n",
         storeIntegrity::unchecked,
         {{"chapter", 1}}},
        {"an older file with a damaged line",
         "chapter=1\nju nk\n",
         storeIntegrity::damaged,
         {{"chapter", 1}}},
    };
    for (const textCase& c : cases) {
        const parsedStore parsed = parseStoreText(c.text);
        EXPECT_EQ(parsed.integrity, c.integrity) << c.name;
        EXPECT_EQ(parsed.values, c.values) << c.name;
    }
    // A mark anywhere but first is damage, not something to skip.
    EXPECT_EQ(parseStoreText("chapter=1\n" + bom + "fx_vol=3\n").damagedLines, 1);
}

TEST(storeTextTest, clearedLevelsAreCountedAndAddedByKey) {
    const storeValues values{{"level_unlock_001", 1}, {"level_unlock_002", 0}, {"level_unlock_003", 1},
                             {"level_unlock_03", 1},  {"level_unlock_abc", 1}, {"level_number", 1}};
    // Only 001 and 003 count: 002 is 0, "03" and "abc" are not three digits, and level_number has
    // another prefix.
    EXPECT_EQ(clearedLevelCount(values), 2);
    storeValues into{{"level_unlock_001", 1}, {"level_unlock_003", 0}, {"chapter", 2}};
    // The result is the number of levels newly set: 001 was already 1, so only 003 changes. Other
    // keys, such as chapter, stay as they were, and the malformed ones are not copied.
    EXPECT_EQ(addClearedLevels(values, into), 1);
    EXPECT_EQ(into, (storeValues{{"level_unlock_001", 1}, {"level_unlock_003", 1}, {"chapter", 2}}));
}

}  // namespace
}  // namespace kw
