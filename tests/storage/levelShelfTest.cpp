/*
 * Saves, loads, lists and removes named level texts on a levelShelf whose storage is a shelfFolder
 * in a temporary folder, then checks both what the shelf returns and which files are left on disk.
 * Where a test needs a damaged folder it writes into it directly, past the shelf. Messages are
 * counted by capturing stderr around the calls: a refused save gives one line, and so does each
 * bad file that names() meets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/levelShelf.h"
#include "platform/storage/shelfFolder.h"
#include "storage/storageTestFolder.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// The check returns an empty string for a good text and a complaint otherwise, so "level one"
// passes and "lev" is refused.
levelShelf folderShelf(const fs::path& folder) {
    levelShelf shelf;
    shelf.useStorage(std::make_unique<shelfFolder>(folder), folder.string());
    // Good texts in these tests start with "level".
    shelf.useCheck(
        [](std::string_view text) { return text.rfind("level", 0) == 0 ? "" : "not a level text"; });
    return shelf;
}

// Walks subfolders and lists directories as well as files, so an empty result means that nothing
// at all was created. Sorted because directory iteration has no fixed order.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder));
    std::sort(names.begin(), names.end());
    return names;
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(levelShelf, keepsLevelsAcrossARestart) {
    storageTestFolder dir;
    const fs::path folder = dir / "kestawenna/levels";  // made by the first save
    {
        levelShelf shelf = folderShelf(folder);
        EXPECT_TRUE(shelf.names().empty());
        EXPECT_TRUE(shelf.save("zig zag", "level one"));
        EXPECT_TRUE(shelf.save("Alpha-2_b", "level two"));
        EXPECT_TRUE(shelf.save("zig zag", "level one, again"));
        EXPECT_TRUE(shelf.save("gone", "level three"));
        EXPECT_TRUE(shelf.remove("gone"));
        EXPECT_FALSE(shelf.remove("gone"));
    }
    // A second shelf over the same folder has only the files to go by. The name saved twice holds
    // the later text, and the names come back sorted, 'A' before 'z'.
    levelShelf again = folderShelf(folder);
    EXPECT_EQ(again.names(), (std::vector<std::string>{"Alpha-2_b", "zig zag"}));
    EXPECT_EQ(again.load("zig zag"), "level one, again");
    EXPECT_EQ(again.load("gone"), std::nullopt);
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Alpha-2_b.level", "zig zag.level"}));
}

TEST(levelShelf, aNameFromOutsideNeverChoosesWhereTheFileGoes) {
    storageTestFolder dir;
    const fs::path folder = dir / "levels";
    levelShelf shelf = folderShelf(folder);
    using namespace std::string_literals;
    // The s suffix keeps the length, so the name with a NUL in it arrives whole; as a C string it
    // would be cut to "nul".
    for (const std::string& name :
         {""s, ".hidden"s, ".."s, "../escape"s, "a/b"s, "a\\b"s, "/etc/passwd"s, "x.level"s, "trailing "s,
          " leading"s, "new\nline"s, "nul\0byte"s, "-dash"s, std::string(maxShelfNameLength + 1, 'a')}) {
        EXPECT_FALSE(isValidShelfName(name)) << name;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(shelf.save(name, "level")) << name;
        EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1) << name;
        EXPECT_EQ(shelf.load(name), std::nullopt) << name;
        EXPECT_FALSE(shelf.remove(name)) << name;
    }
    // Not even the levels folder was made, and "../escape" would have shown up here beside it.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});
    EXPECT_TRUE(isValidShelfName(std::string(maxShelfNameLength, 'a')));
    // The name and the start of the text are good, but the text is five characters over the limit.
    EXPECT_FALSE(shelf.save("huge", "level" + std::string(maxShelfTextSize, '.')));
}

TEST(levelShelf, badAndDamagedFilesAreSkippedWithOneLineEach) {
    storageTestFolder dir;
    const fs::path folder = dir / "levels";
    writeText(folder / "good.level", "level");
    writeText(folder / "bad name!.level", "level");
    writeText(folder / "notes.txt", "level");  // not the shelf's
    writeText(folder / "damaged.level", "lev");
    writeText(folder / "big.level", "level" + std::string(maxShelfTextSize, '.'));
    writeText(folder / ".good.level.tmp", "level");  // a save that died: the old file stands
    fs::create_directories(folder / "folder.level");
    levelShelf shelf = folderShelf(folder);
    testing::internal::CaptureStderr();
    EXPECT_EQ(shelf.names(), std::vector<std::string>{"good"});
    const std::string said = testing::internal::GetCapturedStderr();
    // The bad name, the damaged text, the big file and the directory give one line each; notes.txt
    // and the .tmp leftover are passed over in silence.
    EXPECT_EQ(lines(said), 4) << said;
    for (const char* named : {"'bad name!'", "'damaged'", "'big'", "'folder'"})
        EXPECT_NE(said.find(named), std::string::npos) << named << " in\n" << said;
    EXPECT_EQ(shelf.load("damaged"), std::nullopt);

    EXPECT_TRUE(shelf.save("good", "level, saved over a leftover"));
    EXPECT_EQ(shelf.load("good"), "level, saved over a leftover");
    EXPECT_FALSE(fs::exists(folder / ".good.level.tmp"));
}

TEST(levelShelf, aFailedSaveSaysSoAndKeepsTheOldLevel) {
    storageTestFolder dir;
    const fs::path folder = dir / "levels";
    levelShelf shelf = folderShelf(folder);
    ASSERT_TRUE(shelf.save("kept", "level kept"));
    // The directory is not empty, so a plain remove cannot clear it away either.
    fs::create_directories(folder / ".kept.level.tmp" / "in the way");  // the scratch file cannot be made
    testing::internal::CaptureStderr();
    EXPECT_FALSE(shelf.save("kept", "level new"));
    EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1);
    EXPECT_EQ(shelf.load("kept"), "level kept");
}
