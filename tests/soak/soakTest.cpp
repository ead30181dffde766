// The soak: the whole game under random input for a million frames (ten million with KW_LONG=1),
// split into ten shards that ctest runs side by side. Each shard plays one block of twenty levels
// in one look at one screen shape, and keeps the play-field rules after every frame. Between
// stretches of play the input stops: every animation must end in time, and now and then the
// level is rewound to its start and must be exactly as it was built. Every level is also judged
// by the move model at every settled moment and after every rewind step.
//
// The model-judged shards play only input a harness script can give, and half the time give it on
// the first idle frame after an animation ends, where a finished move is not yet recorded: a
// failure leaves a script that replays it through `--headless`.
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

bool envFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && std::string(value) == "1";
}

// KW_SOAK_SEED=N plays other random games than the everyday ones, to look further.
std::uint32_t seedOffset() {
    const char* value = std::getenv("KW_SOAK_SEED");
    return value ? std::uint32_t(std::strtoul(value, nullptr, 10)) * 1'000'003u : 0u;
}

// Frames per shard: with KW_LONG=1, in the plain build, in the sanitised one. A sanitised frame
// costs about eight times as much (0.29 ms against 0.034 ms).
long framesFor(long longRun, long plain, long sanitised) {
    if (envFlag("KW_LONG")) return longRun;
#if defined(__SANITIZE_ADDRESS__)
    (void)plain;
    return sanitised;
#else
    (void)sanitised;
    return plain;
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

std::string modelFigures(const sessionFigures& f) {
    const auto& m = f.model;
    return "model: " + std::to_string(m.stepsFollowed) + " steps followed, " +
           std::to_string(m.settledChecks) + " settled moments and " + std::to_string(m.rewindChecks) +
           " rewind steps compared, " + std::to_string(m.levelsJudged) + " level starts judged; " +
           std::to_string(f.idleEdgeInputs) + " inputs on a first idle frame; " +
           std::to_string(f.plansMade) + " planned wins (" + std::to_string(f.plannedMoves) + " moves)";
}

// A failing shard leaves the script that replays its level, and says where.
std::string keepReplay(const soakSession& session, const std::string& shard) {
    const std::string path = testing::TempDir() + "kw_soak_" + shard + "_replay.txt";
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(session.replay().c_str(), f);
        std::fclose(f);
    }
    return "\nthe level's input since it started: " + path;
}

// Stretches of random play, each followed by a settle and, every other time, a rewind to the
// level's start, until `target` frames have run.
void playStretches(soakSession& session, std::mt19937& rng, long target, long shortest, long spread,
                   const std::string& shard) {
    while (session.figures().frames < target) {
        const long stretch = shortest + long(rng() % std::uint32_t(spread));
        for (long i = 0; i < stretch && session.figures().frames < target; ++i) {
            const std::string problem = session.playFrame();
            ASSERT_TRUE(problem.empty()) << problem << keepReplay(session, shard);
        }
        const std::string settled = session.settle();
        ASSERT_TRUE(settled.empty()) << settled << keepReplay(session, shard);
        if (rng() % 2 == 0) {
            const std::string rewound = session.rewindToStart();
            ASSERT_TRUE(rewound.empty()) << rewound << keepReplay(session, shard);
        }
    }
}

}  // namespace

TEST_P(soak, randomPlayKeepsEveryRule) {
    const shardPlan plan = planOf(GetParam());
    sessionConfig config;
    config.look = plan.look;
    config.aspect = plan.aspect;
    config.seed = std::uint32_t(1000 + GetParam()) + seedOffset();
    config.guidedWins = false;  // the model-judged shards plan wins; these play at random
    for (int n = plan.firstLevel; n < plan.firstLevel + 20; ++n) config.levels.push_back(n);
    // The million runs in the plain build; the sanitised one plays a twentieth of it.
    const long target = framesFor(1'000'000, 100'000, 50'000);
    config.levelFrames = std::min(3000L, target / 40);  // each of the twenty levels comes round twice
    std::mt19937 rng(std::uint32_t(GetParam()) * 7919u + 17u + seedOffset());
    soakSession session(config, [&rng] { return std::uint32_t(rng()); });

    playStretches(session, rng, target, 300, 2700, "shard" + std::to_string(GetParam()));
    if (HasFatalFailure()) return;

    const sessionFigures& f = session.figures();
    int played = 0;
    for (int n = plan.firstLevel; n < plan.firstLevel + 20; ++n) played += f.levelPlayed[std::size_t(n)];
    std::printf(
        "[ figures  ] shard %d (%s, aspect %.2f, levels %d-%d): %ld frames, %ld in levels; %d level starts "
        "(%d of 20 levels), %d restarts, %d quits, %d wins, %d finales; %d settles (longest %d frames); "
        "%d rewinds to the start (%d skipped, longest %d frames); %s\n",
        GetParam(), plan.look ? "amiga" : "c64", plan.aspect, plan.firstLevel, plan.firstLevel + 19, f.frames,
        f.framesInLevels, f.levelsStarted, played, f.restarts, f.quits, f.wins, f.finales, f.settles,
        f.longestSettle, f.rewindChecks, f.rewindSkipped, f.longestRewind, modelFigures(f).c_str());
    // The sanitised build's shorter run (a twentieth of a million per shard) need not reach every level.
    if (target >= 100'000) {
        EXPECT_EQ(played, 20) << "every level of the block is played";
    }
    EXPECT_GT(f.rewindChecks, 0) << "no level was ever rewound to its start";
}

INSTANTIATE_TEST_SUITE_P(shards, soak, testing::Range(0, shards));

namespace {

constexpr int judgedShards = 8;

class modelJudgedSoak : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(modelJudgedSoak, gameFollowsTheModelThroughEveryInputPath) {
    const int shard = GetParam();
    sessionConfig config;
    config.look = shard % 2;
    static const float aspects[] = {2.0f, 1.5f, 16.0f / 9.0f, 1.35f};
    config.aspect = aspects[(shard / 2) % 4];
    config.seed = std::uint32_t(5000 + shard) + seedOffset();
    config.scriptable = true;
    // Short visits to many levels: the first idle frames of many kinds of move.
    for (int n = 1; n <= 100; ++n) config.levels.push_back((n * 37 + shard * 13) % 100 + 1);
    const long target = framesFor(400'000, 40'000, 15'000);
    config.levelFrames = 1500;
    std::mt19937 rng(std::uint32_t(shard) * 104729u + 3u + seedOffset());
    soakSession session(config, [&rng] { return std::uint32_t(rng()); });
    playStretches(session, rng, target, 200, 1500, "model" + std::to_string(shard));
    if (HasFatalFailure()) return;
    const sessionFigures& f = session.figures();
    std::printf("[ figures  ] model shard %d (%s, aspect %.2f): %ld frames, %d level starts; %s\n", shard,
                config.look ? "amiga" : "c64", config.aspect, f.frames, f.levelsStarted,
                modelFigures(f).c_str());
    EXPECT_GT(f.model.stepsFollowed, 0) << "the model followed no step";
    EXPECT_GT(f.model.rewindChecks, 0) << "no rewind step was compared";
}

INSTANTIATE_TEST_SUITE_P(shards, modelJudgedSoak, testing::Range(0, judgedShards));
