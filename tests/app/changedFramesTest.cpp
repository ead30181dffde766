// The windowed and web backends draw only frames that changed and present only the boxes that
// changed. Played through the real game, every frame they show must be the picture a full
// redraw gives, and every pixel that changed must lie in a reported box.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/appServices.h"
#include "app/commandLine.h"
#include "app/gameScenes.h"
#include "harness/levelDump.h"
#include "harness/playDriver.h"
#include "levelplay/game.h"
#include "platform/audio/mixer.h"
#include "platform/core/world.h"
#include "platform/frame/frameRenderer.h"
#include "platform/frame/rasteriser.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"

namespace kw {
namespace {

using driver = std::function<void(world&, inputSystem&, long frame)>;

struct session {
    const char* name;
    int look;   // gfx_style
    int level;  // started as --level starts it; 0: stay on the front end
    long frames;
    driver drive;
    const char* solution = nullptr;  // played as --play plays it, from the level's start
};

void keyTap(inputSystem& in, keyCode k, long frame, long at, long length = 1) {
    if (frame == at) in.keyDown(k);
    if (frame == at + length) in.keyUp(k);
}

// Walks right, rests, left, rests, up, down in turn, half a second each.
void wander(world&, inputSystem& in, long frame) {
    static constexpr vec2 moves[] = {{1, 0}, {0, 0}, {-1, 0}, {0, 0}, {0, 1}, {0, 0}, {0, -1}, {0, 0}};
    in.setScriptedMove(moves[(frame / 30) % 8]);
}

const session sessions[] = {
    {"menus", 1, 0, 700,
     [](world&, inputSystem& in, long f) {
         static constexpr uiCommand walk[] = {uiCommand::down,   uiCommand::down,  uiCommand::up,
                                              uiCommand::submit, uiCommand::right, uiCommand::right,
                                              uiCommand::left,   uiCommand::back,  uiCommand::down,
                                              uiCommand::submit, uiCommand::back};
         if (f >= 60 && f % 50 == 0 && (f - 60) / 50 < long(std::size(walk)))
             in.navigate(walk[(f - 60) / 50]);
     }},
    {"level played, 8-bit", 0, 30, 900, wander},
    {"level played, 16-bit", 1, 20, 900, wander},
    {"rewind and pause", 1, 30, 900,
     [](world& w, inputSystem& in, long f) {
         if (f < 400)
             wander(w, in, f);
         else
             in.setScriptedMove({0, 0});
         keyTap(in, keyCode::space, f, 420, 150);
         keyTap(in, keyCode::escape, f, 650);
         if (f == 700 || f == 730) in.navigate(uiCommand::down);
         keyTap(in, keyCode::escape, f, 800);
     }},
    // Won: the wipe (a growing sprite mask) and the confetti (particles) run over the field.
    {"level won", 1, 1, 1500, nullptr, "LRRRLLL"},
};

void PrintTo(const session& s, std::ostream* out) { *out << s.name; }

class changedFrames : public ::testing::TestWithParam<session> {};

TEST_P(changedFrames, showFullRedrawsAndReportEveryChangedPixel) {
    const session& s = GetParam();
    world w;
    commandLine options;
    options.mode = runMode::headless;
    // With "chapter" in the store the front end takes the look from it instead of the defaults.
    options.settings = {{"chapter", 0}, {"gfx_style", s.look}};
    appServices services(w, options);
    registerGameScenes(w);
    startMainScene(w);
    std::string problem;
    const playDriver play = s.solution ? makePlayDriver(s.solution, problem) : playDriver{};
    ASSERT_EQ(problem, "");
    framebuffer shown = framebuffer::forAspect(2.0f), full = shown, previous = shown;
    frameRenderer renderer;
    if (s.level) {
        ASSERT_EQ(startLevel(w, s.level), "");
    }
    long drawn = 0, unchanged = 0;
    std::vector<float> sound(mixer::sampleRate / 60);
    for (long f = 0; f < s.frames; ++f) {
        if (play)
            play(w, services.input(), f);
        else if (s.drive)
            s.drive(w, services.input(), f);
        if (camera* cam = mainCamera(w)) cam->aspect = 2.0f;
        services.input().flush();
        w.step();
        // Sound keeps time as in headless runs: the success tune must end for the level to end.
        services.pullAudio(sound.data(), int(sound.size()));
        const auto& boxes = renderer.render(w, shown);
        renderWorld(w, full);
        ASSERT_TRUE(shown.pixels == full.pixels)
            << s.name << ": frame " << f << " differs from a full redraw";
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x) {
                if (previous.at(x, y) == full.at(x, y)) continue;
                bool inside = false;
                for (const pixelBounds& b : boxes) inside |= x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                ASSERT_TRUE(inside) << s.name << ": frame " << f << " changed pixel " << x << "," << y
                                    << " outside the " << boxes.size() << " reported boxes";
            }
        (boxes.empty() ? unchanged : drawn) += 1;
        if (f == 10 && s.level) {
            const game* g = findGame(w);
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(static_cast<int>(g->field().graphicStyle), s.look)
                << s.name << " runs in the other look";
        }
        previous = full;
    }
    // In a level both kinds of frame happen (the front end's wallpaper moves all the time).
    EXPECT_GT(drawn, 10) << s.name;
    if (s.level) {
        EXPECT_GT(unchanged, 10) << s.name;
    }
    if (s.solution) {
        const game* g = findGame(w);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->levelComplete() && g->gameState == game::gameStates::inactive)
            << "the level was not won";
    }
}

INSTANTIATE_TEST_SUITE_P(sessions, changedFrames, ::testing::ValuesIn(sessions), [](const auto& info) {
    std::string n;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
});

}  // namespace
}  // namespace kw
