// Two games in one process share nothing: each world has its own clocks, volumes, pending screen
// and random numbers. Played in turn, a frame of one and then a frame of the other, each game
// ends exactly as it ends when it is played alone.
#include <gtest/gtest.h>

#include <iomanip>
#include <random>
#include <sstream>
#include <string>

#include "harness/stateDump.h"
#include "levelplay/gameServices.h"
#include "soak/soakSession.h"

using namespace kw;
using namespace kw::soak;

namespace {

struct gamePlan {
    sessionConfig config;
    std::uint32_t inputSeed;
    long frames;      // the second game plays on alone after the first has stopped
    int musicVolume;  // set after the first frame, once the front end has read the store
};

choiceSource inputOf(const gamePlan& plan) {
    return [rng = std::mt19937(plan.inputSeed)]() mutable { return std::uint32_t(rng()); };
}

void playFrame(soakSession& s, const gamePlan& plan, long frame) {
    const std::string problem = s.playFrame();
    EXPECT_TRUE(problem.empty()) << problem;
    if (frame == 0) staticVarsOf(s.engine()).musicVolume = plan.musicVolume;
}

// Everything a world keeps for a whole run, and the next number its generator gives.
std::string fingerprint(soakSession& s) {
    world& w = s.engine();
    const staticVars& v = staticVarsOf(w);
    std::ostringstream out;
    out << std::setprecision(17) << dumpState(w, w.frameIndex()) << "\nframes " << w.time().frameCount()
        << " game clock " << w.time().gameClock() << " real clock " << w.time().realClock() << " time scale "
        << w.time().timeScale() << "\nmusic " << v.musicVolume << " fx " << v.fxVolume << " pending screen "
        << v.pendingScreen << "\nnext random " << w.random().next();
    return out.str();
}

}  // namespace

TEST(twoWorlds, gamesPlayedInTurnEndAsTheyDoAlone) {
    gamePlan plans[2] = {{{}, 5, 2500, 40}, {{}, 9, 4000, 100}};
    plans[0].config.seed = 3;
    plans[0].config.levels = {4, 21};
    plans[0].config.levelFrames = 900;
    plans[1].config.look = 1;
    plans[1].config.aspect = 1.5f;
    plans[1].config.seed = 11;
    plans[1].config.levels = {37};
    plans[1].config.levelFrames = 1500;

    std::string alone[2];
    for (int i = 0; i < 2; ++i) {
        soakSession s(plans[i].config, inputOf(plans[i]));
        for (long f = 0; f < plans[i].frames; ++f) playFrame(s, plans[i], f);
        alone[i] = fingerprint(s);
    }
    ASSERT_NE(alone[0], alone[1]) << "the two games must differ for the comparison to show anything";

    soakSession first(plans[0].config, inputOf(plans[0])), second(plans[1].config, inputOf(plans[1]));
    for (long f = 0; f < plans[1].frames; ++f) {
        if (f < plans[0].frames) playFrame(first, plans[0], f);
        playFrame(second, plans[1], f);
    }
    EXPECT_EQ(fingerprint(first), alone[0]);
    EXPECT_EQ(fingerprint(second), alone[1]);
}
