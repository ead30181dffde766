/*
 * Loads files by relative path through resources, which looks in an optional override folder first
 * and then in a built-in table. The tests pass small tables of their own, so the bytes that come
 * back show which source was used. A path that could leave the folder throws, an unreadable
 * override prints a message and falls back to the table, and a name found in neither gives
 * nullopt.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "platform/storage/resources.h"
#include "storage/storageTestFolder.h"

namespace kw {
namespace {

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

const unsigned char builtInLevel[] = {5, 5, 0, 7};
const unsigned char builtInTune[] = {'t'};
// The entry with null pointers ends the table, so it must stay last. Sizes are needed beside the
// data because builtInLevel holds a zero byte.
const embeddedFile builtIn[] = {
    {"Levels/lv_001", builtInLevel, sizeof builtInLevel},
    {"src/content/title.score", builtInTune, sizeof builtInTune},
    {nullptr, nullptr, 0},
};

TEST(resourcesTest, pathsThatCouldLeaveTheFolderAreRejected) {
    storageTestFolder folder;
    writeText(folder / "inside", "x");
    const resources res(folder.path(), builtIn);
    // The explicit length of the last entry keeps what follows the NUL; cut at the NUL it would be
    // Levels/lv_001, an ordinary name that the table holds.
    const std::string bad[] = {"",
                               "/etc/passwd",
                               "../inside",
                               "Levels/../../inside",
                               "Levels/..",
                               "Levels\\lv_001",
                               "./Levels/lv_001",
                               "Levels//lv_001",
                               "Levels/",
                               std::string("Levels/lv_001\0/../../inside", 26)};
    for (const std::string& path : bad) EXPECT_THROW(res.load(path), std::invalid_argument) << path;
}

TEST(resourcesTest, overrideFolderWinsOverBuiltInFiles) {
    storageTestFolder folder;
    writeText(folder / "Levels/lv_001", "designer's version");
    writeText(folder / "Levels/lv_002", "only here");
    const resources res(folder.path(), builtIn);
    EXPECT_EQ(res.load("Levels/lv_001"), bytesOf("designer's version"));
    EXPECT_EQ(res.load("Levels/lv_002"), bytesOf("only here"));
    EXPECT_EQ(res.load("src/content/title.score"), bytesOf("t"));

    // With no folder the table is the only source, so lv_002, which just the override folder had,
    // is not found.
    const resources plain(std::nullopt, builtIn);
    EXPECT_EQ(plain.load("Levels/lv_001"),
              std::vector<unsigned char>(std::begin(builtInLevel), std::end(builtInLevel)));
    EXPECT_EQ(plain.load("Levels/lv_002"), std::nullopt);
}

TEST(resourcesTest, unreadableOverrideFallsBackAndMissingGivesNothing) {
    storageTestFolder folder;
    std::filesystem::create_directories(folder / "Levels/lv_001");  // a folder where a file should be
    const resources res(folder.path(), builtIn);
    testing::internal::CaptureStderr();
    EXPECT_EQ(res.load("Levels/lv_001"),
              std::vector<unsigned char>(std::begin(builtInLevel), std::end(builtInLevel)));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
    EXPECT_EQ(res.load("Levels/lv_999"), std::nullopt);
    // A folder that is asked for but does not exist fails in the constructor, before any load.
    EXPECT_THROW(resources(folder / "no such folder"), std::runtime_error);
}

// A FIFO has no writer, so reading it would wait for ever: it is passed over at once. If it
// were opened to read, a writer opening and closing it lets the reader go, so the test ends.
TEST(resourcesTest, aFifoOrALinkToOneNeverHoldsUpTheLoad) {
    storageTestFolder folder;
    std::filesystem::create_directories(folder / "Levels");
    const std::filesystem::path fifo = folder / "Levels/lv_001";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, folder / "Levels/lv_002");
    const unsigned char second[] = {8};
    const embeddedFile table[] = {builtIn[0], {"Levels/lv_002", second, 1}, {nullptr, nullptr, 0}};
    const resources res(folder.path(), table);
    for (const char* path : {"Levels/lv_001", "Levels/lv_002"}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        // Runs on another thread so that the test can stop waiting after five seconds.
        auto loading = std::async(std::launch::async, [&] { return res.load(path); });
        const bool done = loading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // O_NONBLOCK makes this open return at once even when no reader holds the FIFO.
        if (!done) ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        const auto bytes = loading.get();
        const std::string err = testing::internal::GetCapturedStderr();
        // Asserted only after get() and the end of the capture: returning earlier would block in
        // the destructor of the future and leave stderr captured.
        ASSERT_TRUE(done) << "the load waited on the FIFO";
        EXPECT_EQ(bytes, std::string_view(path) == "Levels/lv_001"
                             ? std::vector<unsigned char>(std::begin(builtInLevel), std::end(builtInLevel))
                             : std::vector<unsigned char>{8});
        EXPECT_NE(err.find("cannot read"), std::string::npos);
    }
}

}  // namespace
}  // namespace kw
