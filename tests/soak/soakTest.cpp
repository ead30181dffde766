// The soak: the whole game under random input for a million frames (ten million with KW_LONG=1),
// split into ten shards that ctest runs side by side. Each shard plays one block of twenty levels
// in one look at one screen shape, and keeps the play-field rules after every frame. Between
// stretches of play the input stops: every animation must end in time, and now and then the
// level is rewound to its start and must be exactly as it was built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "soak/soakSession.h"

using namespace kw::soak;

namespace {

constexpr int shards = 10;

long framesPerShard() {
    if (const char* longRun = std::getenv("KW_LONG"); longRun && std::string(longRun) == "1") return 1'000'000;
#if defined(__SANITIZE_ADDRESS__)
    // A sanitised frame costs about eight times as much (0.29 ms against 0.034 ms): a million
    // would take five minutes of processor time, so the million runs in the plain build and this
    // build plays half of it.
    return 50'000;
#else
    return 100'000;
#endif
}

struct shardPlan {
    int look;
    float aspect;
    int firstLevel;
};

shardPlan planOf(int shard) {
    static const float aspects[] = {2.0f, 1.5f, 16.0f / 9.0f, 2.4f, 1.6f};  // 1.5: the narrow layout
    return {shard % 2, aspects[shard / 2], (shard / 2) * 20 + 1};
}

class soak : public testing::TestWithParam<int> {};


// A failing shard leaves the script that replays its level, and says where.
std::string keepReplay(const soakSession& session, int shard) {
    const std::string path = testing::TempDir() + "kw_soak_shard" + std::to_string(shard) + "_replay.txt";
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(session.replay().c_str(), f);
        std::fclose(f);
    }
    return "\nthe level's input since it started: " + path;
}

}  // namespace

TEST_P(soak, randomPlayKeepsEveryRule) {
    const shardPlan plan = planOf(GetParam());
    sessionConfig config;
    config.look = plan.look;
    config.aspect = plan.aspect;
    config.seed = std::uint32_t(1000 + GetParam());
    for (int n = plan.firstLevel; n < plan.firstLevel + 20; ++n) config.levels.push_back(n);
    const long target = framesPerShard();
    config.levelFrames = std::min(3000L, target / 40);  // each of the twenty levels comes round twice
    std::mt19937 rng(std::uint32_t(GetParam()) * 7919u + 17u);
    soakSession session(config, [&rng] { return std::uint32_t(rng()); });

    while (session.figures().frames < target) {
        const long stretch = 300 + long(rng() % 2700);
        for (long i = 0; i < stretch && session.figures().frames < target; ++i) {
            const std::string problem = session.playFrame();
            ASSERT_TRUE(problem.empty()) << problem << keepReplay(session, GetParam());
        }
        const std::string settled = session.settle();
        ASSERT_TRUE(settled.empty()) << settled << keepReplay(session, GetParam());
        if (rng() % 2 == 0) {
            const std::string rewound = session.rewindToStart();
            ASSERT_TRUE(rewound.empty()) << rewound << keepReplay(session, GetParam());
        }
    }

    const sessionFigures& f = session.figures();
    int played = 0;
    for (int n = plan.firstLevel; n < plan.firstLevel + 20; ++n) played += f.levelPlayed[std::size_t(n)];
    std::printf("[ figures  ] shard %d (%s, aspect %.2f, levels %d-%d): %ld frames, %ld in levels; %d level starts "
                "(%d of 20 levels), %d restarts, %d quits, %d wins, %d finales; %d settles (longest %d frames); "
                "%d rewinds to the start (%d skipped, longest %d frames)\n",
                GetParam(), plan.look ? "amiga" : "c64", plan.aspect, plan.firstLevel, plan.firstLevel + 19, f.frames,
                f.framesInLevels, f.levelsStarted, played, f.restarts, f.quits, f.wins, f.finales, f.settles,
                f.longestSettle, f.rewindChecks, f.rewindSkipped, f.longestRewind);
    // The sanitised build's shorter run (a twentieth of a million per shard) need not reach every level.
    if (target >= 100'000) {
        EXPECT_EQ(played, 20) << "every level of the block is played";
    }
    EXPECT_GT(f.rewindChecks, 0) << "no level was ever rewound to its start";
}

INSTANTIATE_TEST_SUITE_P(shards, soak, testing::Range(0, shards));
