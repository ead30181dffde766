// Saves that fail, through the real binary: a read-only data folder and a full disk. The game
// saves on its first start (it writes the default options), so each run starts from a store
// without options. Every case must end with one stderr line naming the store and the cause, the
// previous store untouched, no temporary file left behind, and the game running on with its
// values in memory; the next run without the fault saves as usual.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "faults/gameStoreRun.h"
#include "platform/storage/storeText.h"

using namespace kw;
using namespace kw::faults;
namespace fs = std::filesystem;

namespace {

// Progress without options: the game's first-start save follows.
const std::string previousStore = "level_unlock_001=1\nlevel_unlock_002=1\n";

childResult runGame(const fs::path& store, childOptions o) {
    o.timeoutSeconds = 60;
    return runChild(
        {KW_GAME_BINARY, "--headless", "--frames", "10", "--store", store.string(), "--dump", "-"}, o);
}

// The failed save: what the run must show, whatever the cause.
void expectFailedSave(const childResult& r, const fs::path& store, const std::string& cause) {
    ASSERT_EQ(r.status, 0) << "signal " << r.signal << "; " << r.err;
    bool named = false;
    for (const auto& line : textLines(r.err))
        named = named || (line.starts_with("settings: cannot save " + store.string()) &&
                          line.find(cause) != std::string::npos);
    EXPECT_TRUE(named) << "wanted 'settings: cannot save " << store.string() << " ... " << cause
                       << "', got: " << r.err;
    EXPECT_EQ(slurpFile(store), previousStore) << "the previous store changed";
    EXPECT_FALSE(fs::exists(store.string() + ".tmp")) << "a temporary file was left behind";
    // Values written in memory are still in play: the dump shows the default options.
    EXPECT_NE(r.out.find("\"gfx_style\":"), std::string::npos) << r.out;
}

// Without the fault the next run saves: the old progress and the new options, whole.
void expectSaveAfterwards(const fs::path& store, childOptions o) {
    const childResult r = runGame(store, o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("cannot save"), std::string::npos) << r.err;
    const parsedStore saved = parseStoreText(slurpFile(store));
    EXPECT_EQ(saved.damagedLines, 0);
    EXPECT_EQ(saved.values.count("level_unlock_001"), 1u);
    EXPECT_EQ(saved.values.count("gfx_style"), 1u);
}

}  // namespace

TEST(storeSaveFaults, readOnlyDataFolder) {
    scratchFolder dir("readonly");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    writeBytes(data / "settings", previousStore);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    childOptions o;
    o.workDir = dir / "run";
    o.asNobody = true;
    fs::create_directories(o.workDir);
    fs::permissions(o.workDir, fs::perms::all);
    expectFailedSave(runGame(data / "settings", o), data / "settings", "Permission denied");

    fs::permissions(data, fs::perms::all);
    expectSaveAfterwards(data / "settings", o);
}

TEST(storeSaveFaults, fullDiskByFileSizeLimit) {
    scratchFolder dir("fsize");
    writeBytes(dir / "settings", previousStore);
    childOptions o;
    o.workDir = dir / "run";
    o.fileSizeLimit = 16;  // the store's text is longer: its write stops part-way
    expectFailedSave(runGame(dir / "settings", o), dir / "settings", "File too large");
    o.fileSizeLimit = -1;
    expectSaveAfterwards(dir / "settings", o);
}

TEST(storeSaveFaults, fullDiskNoSpaceLeft) {
    // Every write into the store's folder fails with ENOSPC, as on a full disk.
    scratchFolder dir("devfull");
    writeBytes(dir / "settings", previousStore);
    childOptions o;
    o.workDir = dir / "run";
    o.env = shimEnvironment(dir.path(), {{"KW_KILL_SHIM_FULL", "1"}});
    expectFailedSave(runGame(dir / "settings", o), dir / "settings", "No space left on device");
    o.env.clear();
    expectSaveAfterwards(dir / "settings", o);
}

TEST(storeSaveFaults, fullFileSystem) {
    // A real full disk: a tiny tmpfs filled to the last block. Needs the right to mount.
    scratchFolder dir("tmpfs");
    const fs::path mountPoint = dir / "disk";
    fs::create_directories(mountPoint);
    if (::mount("kwtest", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                     << "); the other full-disk cases stand in";
    struct unmountAtEnd {
        fs::path at;
        ~unmountAtEnd() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    writeBytes(mountPoint / "settings", previousStore);
    {
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    childOptions o;
    o.workDir = dir / "run";
    expectFailedSave(runGame(mountPoint / "settings", o), mountPoint / "settings", "No space left on device");
    fs::remove(mountPoint / "filler");
    expectSaveAfterwards(mountPoint / "settings", o);
}
