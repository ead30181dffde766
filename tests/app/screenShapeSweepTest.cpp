// Every shipped level played to its win by its shortest solution, through the headless harness,
// on screens from a tall phone (0.25) to a wall of monitors (8) in both looks: whatever the
// screen's shape, the play field must hold the whole level. A few shapes in the everyday run,
// the full sweep with KW_LONG=1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/appServices.h"
#include "app/gameScenes.h"
#include "harness/levelDump.h"
#include "harness/playDriver.h"
#include "levelplay/game.h"
#include "levelplay/staticVars.h"
#include "platform/backend/headless/headlessRunner.h"
#include "platform/core/world.h"

using namespace kw;

namespace {

struct screenShape {
    float aspect;
    int gfxStyle;  // 0: c64, 1: amiga
};

std::vector<std::pair<int, std::string>> shippedSolutions() {
    std::ifstream in(KW_SOURCE_DIR "/tests/app/levelSolutions.txt");
    std::vector<std::pair<int, std::string>> found;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        std::string moves;
        if (fields >> level >> moves) found.emplace_back(level, moves);
    }
    return found;
}

std::string unlockKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "level_unlock_%03d", level);
    return key;
}

// Plays every level in one run of the game, as a player going through them would: the moves,
// then the wait until the game is back at level select (after the last level, at the finale).
// The levels that were not won, with what the game showed.
std::vector<std::string> playEveryLevel(screenShape shape) {
    commandLine options;
    options.mode = runMode::headless;
    options.aspect = shape.aspect;
    // With "chapter" in the store the front end takes the look from it instead of the defaults.
    options.settings = {{"chapter", 0}, {"gfx_style", shape.gfxStyle}};
    world w;
    appServices services(w, options);
    registerGameScenes(w);
    startMainScene(w);

    std::vector<std::string> lost;
    for (const auto& [level, moves] : shippedSolutions()) {
        if (!startLevel(w, level).empty()) {
            lost.push_back("level " + std::to_string(level) + " does not start");
            continue;
        }
        std::string problem;
        playDriver play = makePlayDriver(moves, problem);
        bool playing = true;
        long idle = 0;
        headlessHooks hooks;
        hooks.audio = [&](float* mono, int samples) { services.pullAudio(mono, samples); };
        hooks.driver = [&](world& at, inputSystem& input, long frame) {
            if (playing) {
                playing = play(at, input, frame);
                return true;
            }
            const game* g = findGame(at);
            return g && g->gameIsRunning() && ++idle < 60 * 60;
        };
        headlessConfig config;
        config.aspect = shape.aspect;
        headlessRunner runner(w, services.input(), std::move(config), std::move(hooks));
        runner.run();
        if (const game* g = findGame(w); g && static_cast<int>(g->field().graphicStyle) != shape.gfxStyle)
            lost.push_back("level " + std::to_string(level) + " played in the other look");
        if (services.store().getInt(unlockKey(level)) != 1) {
            const game* g = findGame(w);
            lost.push_back("level " + std::to_string(level) + " not won (" +
                           (g ? "mapWidth " + std::to_string(g->field().mapWidth) + ", monsterCount " +
                                    std::to_string(g->field().monsterCount)
                              : std::string("no level controller")) +
                           ")");
        }
    }
    return lost;
}

bool longRun() {
    const char* v = std::getenv("KW_LONG");
    return v && std::string(v) == "1";
}

// A band of screen shapes: one shape in one look every day, all of them in both looks in the
// long run (the test names stay the same, so ctest lists the same tests either way).
struct shapeBand {
    const char* name;
    int gfxStyle;                // 0: c64, 1: amiga; the everyday look
    std::vector<float> aspects;  // the first is the everyday one
};

const shapeBand bands[] = {
    {"tall", 0, {0.25f, 0.5f, 0.5625f, 0.75f}},
    {"square", 1, {1.0f, 1.1f, 1.2f}},
    {"oldEdge",
     0,
     {1.2222f, 1.25f, 1.3f, 4.0f / 3, 1.4f}},  // below 1.2222 the field had fewer than 13 columns
    {"narrowest", 1, {13.0f / 9, 1.5f}},       // the narrowest picture, the alternate layout
    {"normal", 0, {1.6f, 1.7f, 16.0f / 9, 2.0f}},
    {"wide", 1, {8.0f, 2.3333f, 3.0f, 4.0f, 5.0f, 6.5f}},
};

std::vector<screenShape> shapesOf(const shapeBand& band) {
    if (!longRun()) return {{band.aspects.front(), band.gfxStyle}};
    std::vector<screenShape> shapes;
    for (float a : band.aspects)
        for (int style : {0, 1}) shapes.push_back({a, style});
    return shapes;
}

class screenShapeSweep : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(screenShapeSweep, everyLevelIsWonByItsShortestSolution) {
    ASSERT_EQ(shippedSolutions().size(), 100u) << "tests/app/levelSolutions.txt holds a line per level";
    for (const screenShape& shape : shapesOf(bands[GetParam()])) {
        const std::vector<std::string> lost = playEveryLevel(shape);
        EXPECT_TRUE(lost.empty()) << "aspect " << shape.aspect << " gfx_style " << shape.gfxStyle << ": "
                                  << lost.size() << " levels lost, first " << lost.front()
                                  << " (after changing a level, regenerate tests/app/levelSolutions.txt)";
    }
}

INSTANTIATE_TEST_SUITE_P(shapes, screenShapeSweep, ::testing::Range(0, static_cast<int>(std::size(bands))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(bands[info.param].name);
                         });
