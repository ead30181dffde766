#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/core/world.h"
#include "platform/input/inputCodes.h"
#include "soak/playInvariants.h"

namespace kw {

class appServices;
class game;
class resources;
struct embeddedFile;

namespace soak {

// Where the random choices come from: a seeded generator for the soak, the fuzzer's bytes for
// the level fuzzing. Returns any 32-bit value.
using choiceSource = std::function<std::uint32_t()>;

struct sessionConfig {
    int look = 0;                 // gfx_style: 0 c64, 1 amiga
    float aspect = 2.0f;
    std::uint32_t seed = 1;       // the game's own random numbers
    std::vector<int> levels;      // started in turn from the front end; empty: 1 to 100
    const embeddedFile* files = nullptr;  // the built-in files; none: the game's own
};

// What a session went through, for the report.
struct sessionFigures {
    long frames = 0;
    long framesInLevels = 0;
    int levelsStarted = 0, restarts = 0, quits = 0, wins = 0, finales = 0;
    int settles = 0, longestSettle = 0;
    int rewindChecks = 0, rewindSkipped = 0, longestRewind = 0;
    std::vector<bool> levelPlayed = std::vector<bool>(101, false);
};

// The whole game as `--headless` runs it (main scene, front end, levels, sound bookkeeping),
// played by random input of every kind: keys, pad buttons and sticks, taps anywhere and on cells,
// short and long fire, pause, UI navigation, restarts and quits through the pause menu. The
// front end's level starts cycle through `levels`. After every frame with a level in play the
// play-field rules are checked (checkPlayField).
class soakSession {
public:
    soakSession(sessionConfig config, choiceSource choose);
    ~soakSession();
    soakSession(const soakSession&) = delete;
    soakSession& operator=(const soakSession&) = delete;

    // One frame of random input; empty, or the rule the frame broke.
    std::string playFrame();
    // Input stops (menus and dialogs are answered "no", a tutorial is closed): every animation
    // must end within maxFrames. Empty, or why not.
    std::string settle(int maxFrames = 600);
    // With fire held, rewinds the level in play to its start and compares it with how it was
    // built. Skipped (empty) when no level is in play, it is won, or more records were made than
    // the ring keeps.
    std::string rewindToStart(int maxFrames = 6000);

    const sessionFigures& figures() const { return figures_; }
    game* controller() const;
    world& engine() { return w_; }

private:
    struct pendingEvent {
        long frame;
        std::function<void()> apply;
    };

    std::uint32_t pick(std::uint32_t n) { return n ? choose_() % n : 0; }
    float unit() { return float(choose_() % 20001) / 10000.0f - 1.0f; }  // -1..1
    void step();
    void randomInput();
    void later(long frames, std::function<void()> apply);
    void tapPixel(vec2 pixel, int holdFrames);
    vec2 cellPixel(int col, int row) const;
    void pauseMenuMacro(int icon);  // 2 restart, 3 quit: pause, select, fire, answer yes
    void releaseEverything();
    void watchLevel();              // follows builds, restarts, quits and wins
    std::string afterFrame();

    sessionConfig config_;
    choiceSource choose_;
    world w_;
    std::unique_ptr<appServices> services_;
    std::unique_ptr<resources> files_;
    std::vector<pendingEvent> pending_;
    std::vector<keyCode> keysHeld_;
    std::vector<padButton> padHeld_;
    bool pointerHeld_ = false;
    vec2 pointer_{};
    long frame_ = 0;
    long frontEndFrames_ = 0, startAfter_ = 60;
    std::size_t nextLevel_ = 0;

    // The level in play, as the session follows it.
    int lastState_ = 0;
    bool building_ = false;
    bool haveSnapshot_ = false;
    fieldSnapshot snapshot_;
    long recordsSinceBuild_ = 0;
    int lastRewindIndex_ = 0;
    bool inLevel_ = false;
    bool wasComplete_ = false;
    sessionFigures figures_;
};

}  // namespace soak
}  // namespace kw
