/*
 * Checks settingsStore against real files in temporary folders: how it reads damaged text, saves
 * through a temporary file, keeps the previous store as .bak and falls back to it. The usual
 * course is to prepare a folder by hand, load a store with fromFile, change values in memory, call
 * save and read the files back. Changes stay in memory until save, which returns false and leaves
 * the old file as it was when it cannot write. The last tests cover the rules for keys and the
 * default path, for which the environment is changed and put back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/storage/fileStoreBackend.h"
#include "platform/storage/settingsStore.h"
#include "platform/storage/storeFile.h"
#include "storage/storageTestFolder.h"

namespace kw {
namespace {

int lineCount(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Loads the store at file and returns it with what it printed on stderr.
std::pair<settingsStore, std::string> loadCapturingErrors(const std::filesystem::path& file) {
    // GoogleTest allows one stderr capture at a time, so this must not be called while a test is
    // already capturing.
    testing::internal::CaptureStderr();
    settingsStore store = settingsStore::fromFile(file);
    return {std::move(store), testing::internal::GetCapturedStderr()};
}

// The values of a store file that must be whole, as our saves write it.
storeValues wholeValues(const std::filesystem::path& file) {
    const parsedStore parsed = parseStoreText(readText(file));
    EXPECT_EQ(parsed.integrity, storeIntegrity::whole) << file;
    return parsed.values;
}

void saveStore(const std::filesystem::path& file, const storeValues& values) {
    // Loading first keeps the keys already in the file: saving level_unlock_002 over a file with
    // level_unlock_001 leaves both. The ASSERT_TRUE below leaves only this helper; the calling
    // test runs on.
    settingsStore store = settingsStore::fromFile(file);
    for (const auto& [key, value] : values) store.setInt(key, value);
    ASSERT_TRUE(store.save());
}

TEST(settingsStoreTest, roundTripsThroughAFileInAFolderItCreates) {
    storageTestFolder folder;
    const auto file = folder / "share/kestawenna/settings";
    testing::internal::CaptureStderr();
    {
        settingsStore store = settingsStore::fromFile(file);
        // A key that was never set reads as 0, just like a stored 0. Only hasKey tells them apart,
        // which is why chapter=0 has to be written to the file.
        EXPECT_FALSE(store.hasKey("chapter"));
        EXPECT_EQ(store.getInt("chapter"), 0);
        store.setInt("level_number", 7);
        store.setInt("level_unlock_007", 1);
        store.setInt("chapter", 0);
        store.setInt("low", INT_MIN);
        store.setInt("high", INT_MAX);
        store.setInt("level_number", 8);
        EXPECT_TRUE(store.save());
    }
    // Six setInt calls gave five keys, since level_number was set twice. Keys are written sorted,
    // not in the order they were set, and the end line counts the five values without the header.
    // The checksum is spelled out, so changing a value above means changing it too.
    EXPECT_EQ(readText(file),
              "#kestawenna settings\nchapter=0\nhigh=2147483647\nlevel_number=8\nlevel_unlock_007=1\n"
              "low=-2147483648\n#end lines=5 crc32=1c101de5\n");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    settingsStore again = settingsStore::fromFile(file);
    EXPECT_TRUE(again.hasKey("chapter"));
    EXPECT_EQ(again.getInt("chapter"), 0);
    EXPECT_EQ(again.getInt("level_number"), 8);
    EXPECT_EQ(again.getInt("low"), INT_MIN);
    EXPECT_EQ(again.getInt("high"), INT_MAX);
    EXPECT_EQ(again.values().size(), 5u);
    // The capture has run since before the first load, so a store file that does not exist yet is
    // no cause for a message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(settingsStoreTest, eachSaveKeepsThePreviousStoreAsBackup) {
    storageTestFolder folder;
    const auto file = folder / "settings";
    settingsStore store = settingsStore::fromFile(file);
    store.setInt("chapter", 1);
    ASSERT_TRUE(store.save());
    store.setInt("chapter", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(wholeValues(file), (storeValues{{"chapter", 2}}));
    EXPECT_EQ(wholeValues(folder / "settings.bak"), (storeValues{{"chapter", 1}}));
}

TEST(settingsStoreTest, saveInterruptedBeforeTheRenameKeepsThePreviousStore) {
    storageTestFolder folder;
    const auto file = folder / "settings";
    saveStore(file, {{"level_number", 5}, {"chapter", 0}});
    // The process died while writing the next store: a half-written temporary file is left.
    writeText(folder / "settings.tmp", "chapter=3\nlevel_num");

    auto [store, errors] = loadCapturingErrors(file);
    // The temporary file is not read: chapter is still 0, not the 3 of the half-written text.
    EXPECT_EQ(store.values(), (storeValues{{"level_number", 5}, {"chapter", 0}}));
    EXPECT_EQ(errors, "");

    store.setInt("level_number", 6);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(wholeValues(file), (storeValues{{"chapter", 0}, {"level_number", 6}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.tmp"));
}

TEST(settingsStoreTest, failedSaveKeepsThePreviousStoreAndTheValuesInMemory) {
    storageTestFolder folder;
    const auto file = folder / "settings";
    saveStore(file, {{"level_number", 5}});
    std::filesystem::create_directory(folder / "settings.tmp");  // the temporary file cannot be made

    settingsStore store = settingsStore::fromFile(file);
    store.setInt("level_number", 6);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.save());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(errors), 1);
    EXPECT_NE(errors.find("cannot save " + file.string()), std::string::npos) << errors;
    EXPECT_EQ(wholeValues(file), (storeValues{{"level_number", 5}}));
    EXPECT_EQ(store.getInt("level_number"), 6);
}

TEST(settingsStoreTest, damagedLinesAreDroppedAndEveryOtherLineKept) {
    // 2147483648 and -2147483649 lie one past each end of int. The overlong line would give 1 if
    // its leading zeros were read, but it is dropped all the same. Lengths are given for the
    // entries with NUL bytes, which would otherwise end the strings early.
    const std::string damaged[] = {
        "no separator",
        "=5",
        "bad key=1",
        "dash-key=1",
        "k\xc3\xa4y=1",
        "empty_value=",
        "trailing=12x",
        "fraction=1.5",
        "hex=0x10",
        "plus=+1",
        "too_big=2147483648",
        "too_small=-2147483649",
        "huge=99999999999999999999",
        "overlong=" + std::string(250, '0') + "1",
        std::string("\0\0\x01\xff=3", 6),
        std::string(5000, '\0'),
    };
    std::string text = "level_number=12\n";
    // The good line after each damaged one shows that reading picks up again at the next newline,
    // even after 5000 zero bytes.
    for (const std::string& line : damaged) text += line + "\nchapter=3\n";
    text += "\n  music_vol = 55\r\nfx_vol=-0\ngfx_style=1";  // forgiven: blanks, CR, no final newline

    storageTestFolder folder;
    writeText(folder / "settings", text);
    auto [store, errors] = loadCapturingErrors(folder / "settings");
    EXPECT_EQ(store.values(),
              (storeValues{
                  {"level_number", 12}, {"chapter", 3}, {"music_vol", 55}, {"fx_vol", 0}, {"gfx_style", 1}}));
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_NE(errors.find("dropped 16 damaged lines (the first is line 2)"), std::string::npos) << errors;
}

TEST(settingsStoreTest, backupIsReadWhenTheMainFileIsUnusable) {
    // make puts the unusable main file at the path it is given. A directory there stands for a
    // file that exists but cannot be read.
    struct unusableMain {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const unusableMain cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"is empty", [](const std::filesystem::path& f) { writeText(f, ""); }},
        {"zero-filled", [](const std::filesystem::path& f) { writeText(f, std::string(4096, '\0')); }},
        {"garbage", [](const std::filesystem::path& f) { writeText(f, "\x89PNG\r\n\x1a\n\x7f junk=\n=="); }},
        {"cannot be read", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
    };
    for (const unusableMain& c : cases) {
        SCOPED_TRACE(c.what);
        storageTestFolder folder;
        const auto file = folder / "settings";
        c.make(file);
        writeText(folder / "settings.bak", "level_number=42\nchapter=4\n");
        auto [store, errors] = loadCapturingErrors(file);
        EXPECT_EQ(store.values(), (storeValues{{"level_number", 42}, {"chapter", 4}}));
        EXPECT_EQ(lineCount(errors), 1) << errors;
        EXPECT_NE(errors.find("using " + file.string() + ".bak"), std::string::npos) << errors;
    }
}

TEST(settingsStoreTest, garbageWithoutBackupStartsEmptyAndSaysSo) {
    storageTestFolder folder;
    writeText(folder / "settings", std::string(100, '\0'));
    auto [store, errors] = loadCapturingErrors(folder / "settings");
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_NE(errors.find("no backup"), std::string::npos) << errors;
}

TEST(settingsStoreTest, aBigFileIsReadWholeAndOneBeyondTheLimitIsKeptAsideUnread) {
    const std::string junk(1000, 'z');
    std::string big = "chapter=2\n";
    // 6000 lines of 1001 bytes make about 6 MB, against a limit of 64 MiB. The key behind the junk
    // is found only if reading goes on to the end.
    for (int i = 0; i < 6000; ++i) big += junk + "\n";  // far more than our own store, within the limit
    big += "level_unlock_001=1\n";
    storageTestFolder folder;
    writeText(folder / "settings", big);
    {
        auto [store, errors] = loadCapturingErrors(folder / "settings");
        EXPECT_EQ(store.values(), (storeValues{{"chapter", 2}, {"level_unlock_001", 1}}));
        EXPECT_NE(errors.find("dropped 6000 damaged lines"), std::string::npos) << errors;
    }

    // Past the limit nothing is read; the first save keeps the file aside, never as the backup.
    std::filesystem::resize_file(folder / "settings", maxStoreFileBytes + 1);
    writeText(folder / "settings.bak", "chapter=4\n");
    auto [store, errors] = loadCapturingErrors(folder / "settings");
    EXPECT_EQ(store.values(), (storeValues{{"chapter", 4}}));
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_NE(errors.find("larger than 64 MiB; using"), std::string::npos) << errors;
    store.setInt("chapter", 5);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.save());
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("kept it as " + (folder / "settings.damaged").string()),
        std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(folder / "settings.damaged"), maxStoreFileBytes + 1);
    // The backup is still the last readable store; putting the oversized file in its place would
    // have lost the only usable copy.
    EXPECT_EQ(readText(folder / "settings.bak"), "chapter=4\n");
    EXPECT_EQ(wholeValues(folder / "settings"), (storeValues{{"chapter", 5}}));
}

TEST(settingsStoreTest, noSaveDropsClearedLevelsUnlessTheyWereWrittenBack) {
    storageTestFolder folder;
    const auto file = folder / "settings";
    saveStore(file, {{"level_unlock_001", 1}});
    // This store knows one cleared level. The file is about to hold three, because saveStore adds
    // to what it loads.
    settingsStore store = settingsStore::fromFile(file);
    // Meanwhile another copy of the game saved two more cleared levels.
    saveStore(file, {{"level_unlock_002", 1}, {"level_unlock_003", 1}});
    store.setInt("chapter", 1);
    testing::internal::CaptureStderr();
    // Writing 1 cleared level over 3 is refused. The second refusal has the same reason, so it
    // prints nothing.
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(errors), 1) << errors;
    EXPECT_NE(errors.find("it holds 3 cleared levels and this save only 1"), std::string::npos) << errors;
    EXPECT_EQ(clearedLevelCount(wholeValues(file)), 3);

    // Writing a cleared level back to 0 is the player's choice: that save may hold fewer.
    store.setInt("level_unlock_001", 0);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.save());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "settings: saved " + file.string() + " again\n");
    // The store never learned of levels 002 and 003, so once the save is allowed they go too, and
    // the count is 0 rather than 2.
    EXPECT_EQ(clearedLevelCount(wholeValues(file)), 0);
}

TEST(settingsStoreTest, aSymbolicLinkIsWrittenThroughAndALeftoverTempLinkIsNotFollowed) {
    storageTestFolder folder;
    writeText(folder / "real/kw.txt", "chapter=3\n");
    std::filesystem::create_symlink("real/kw.txt", folder / "settings");
    writeText(folder / "victim", "precious\n");
    // The temporary file is made beside the real file, not beside the link. Writing through this
    // leftover would overwrite victim.
    std::filesystem::create_symlink(folder / "victim", folder / "real/kw.txt.tmp");

    auto [store, errors] = loadCapturingErrors(folder / "settings");
    EXPECT_EQ(store.getInt("chapter"), 3);
    store.setInt("chapter", 4);
    ASSERT_TRUE(store.save());
    // Renaming the new file onto the link itself would have replaced the link with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "settings"));
    EXPECT_EQ(wholeValues(folder / "real/kw.txt"), (storeValues{{"chapter", 4}}));
    EXPECT_EQ(readText(folder / "real/kw.txt.bak"), "chapter=3\n");
    EXPECT_EQ(readText(folder / "victim"), "precious\n");
}

// Runs check as an unprivileged user when we are root, since root may write anywhere.
bool runUnprivileged(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    // Rights are dropped in a child, because a process that gives up root this way cannot take it
    // back for the tests that follow. A failed expectation in the child would not reach the
    // parent, so check answers with a bool, passed on as the exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. _exit then
        // ends the child here, so it does not return into the test or run exit handlers.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(settingsStoreTest, readOnlyFolderMakesSaveReturnFalse) {
    storageTestFolder folder;
    const auto ro = folder / "readonly";
    // Saved while the folder can still be written. The outer folder is then opened up so that
    // another user can pass through it to ro.
    saveStore(ro / "settings", {{"chapter", 1}});
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(ro.c_str(), 0555);

    const bool ok = runUnprivileged([&] {
        settingsStore store = settingsStore::fromFile(ro / "settings");
        store.setInt("chapter", 2);
        return !store.save() && store.getInt("chapter") == 2 &&
               parseStoreText(readText(ro / "settings")).values == storeValues{{"chapter", 1}};
    });
    EXPECT_TRUE(ok);
}

TEST(settingsStoreTest, keysOutsideTheAlphabetAreRejectedOnWrite) {
    const std::string bad[] = {
        "", "a b", "a=b", "a\nb", "k\xc3\xa4y", "a-b", std::string(201, 'a'), std::string("a\0b", 3)};
    settingsStore store = settingsStore::inMemory();
    for (const std::string& key : bad) EXPECT_THROW(store.setInt(key, 1), std::logic_error) << key;
    EXPECT_TRUE(store.values().empty());
    // A key of 200 characters is accepted, while 201 were refused above. A store in memory has no
    // file, yet its save reports success.
    store.setInt(std::string(200, 'a'), 1);
    EXPECT_TRUE(store.save());
}

class defaultStorePathTest : public testing::Test {
protected:
    // The values are copied into strings, because a pointer from getenv may not survive a later
    // setenv.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name))
                saved_.emplace_back(name, v);
            else
                saved_.emplace_back(name, std::nullopt);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
    }

private:
    // nullopt marks a variable that was not set, so that TearDown removes it again instead of
    // leaving it set to an empty string.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(defaultStorePathTest, followsXdgDataHomeElseHome) {
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(defaultStorePath(), "/data/kestawenna/settings");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // invalid, so ignored
    EXPECT_EQ(defaultStorePath(), "/home/player/.local/share/kestawenna/settings");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultStorePath(), "/home/player/.local/share/kestawenna/settings");
}

}  // namespace
}  // namespace kw
