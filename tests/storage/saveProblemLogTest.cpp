/*
 * Feeds one saveProblemLog a run of save results, where an empty string means success, and
 * compares everything it printed on stderr in one go. In this run report returns true just for the
 * empty string.
 */
#include <gtest/gtest.h>

#include "platform/storage/saveProblemLog.h"

namespace kw {
namespace {

TEST(saveProblemLogTest, saysAProblemOnceThenOnlyChangesAndTheRecovery) {
    saveProblemLog log("FILE");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(log.report(""));
    EXPECT_FALSE(log.report("settings: cannot save FILE: full"));
    EXPECT_FALSE(log.report("settings: cannot save FILE: full"));
    EXPECT_FALSE(log.report("settings: cannot save FILE: read-only"));
    EXPECT_FALSE(log.report("settings: cannot save FILE: read-only"));
    EXPECT_TRUE(log.report(""));
    EXPECT_TRUE(log.report(""));
    // The same text as the first problem is printed again, because the recovery in between ended
    // that problem.
    EXPECT_FALSE(log.report("settings: cannot save FILE: full"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "settings: cannot save FILE: full\n"
              "settings: cannot save FILE: read-only\n"
              "settings: saved FILE again\n"
              "settings: cannot save FILE: full\n");
}

}  // namespace
}  // namespace kw
