/*
 * Builds the app's services in-process from command line options and checks which level shelf they
 * provide: one backed by a folder when a path is given, one in memory for a headless run without
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/appServices.h"
#include "model/shelfLevel.h"
#include "platform/storage/levelShelf.h"
#include "storage/storageTestFolder.h"

using namespace kw;

namespace {

levels::sharedLevel oneLevel() {
    levels::sharedLevel level;
    level.layout.set(3, 7, levels::cellCode::kesta);
    level.layout.set(9, 7, levels::cellCode::ghost);
    level.theme = 4;
    level.par = 6;
    return level;
}

}  // namespace

// --my-levels puts the shelf in that folder, where a text that is not a level is left out.
TEST(levelShelfService, keepsTheFolderGivenAndLeavesOutWhatIsNoLevel) {
    storageTestFolder dir;
    // Written before the services exist, so the shelf meets a file it did not save itself.
    writeText(dir / "levels/broken.level", "theme spooky\npar 6\n...........\n");
    commandLine options;
    options.mode = runMode::headless;
    options.shelfPath = (dir / "levels").string();
    {
        // The services refer to the world, so it is declared first and destroyed last.
        world w;
        appServices services(w, options);
        levelShelf& shelf = w.service<levelShelf>();
        ASSERT_TRUE(shelf.save("ghost row", levels::formatShelfLevel(oneLevel())));
        // Capturing starts after the save, so the message found comes from listing the names.
        testing::internal::CaptureStderr();
        EXPECT_EQ(shelf.names(), std::vector<std::string>{"ghost row"});
        EXPECT_NE(testing::internal::GetCapturedStderr().find("'broken'"), std::string::npos);
    }
    // The level's name, space included, becomes the file name, and the text is stored unchanged.
    EXPECT_EQ(readText(dir / "levels/ghost row.level"), levels::formatShelfLevel(oneLevel()));

    // Without the option a headless run keeps its levels in memory.
    world w;
    commandLine headless;
    headless.mode = runMode::headless;
    appServices services(w, headless);
    EXPECT_TRUE(w.service<levelShelf>().save("ghost row", levels::formatShelfLevel(oneLevel())));
    EXPECT_EQ(w.service<levelShelf>().where(), "memory");
}
