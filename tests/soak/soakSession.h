#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/core/world.h"
#include "platform/input/inputCodes.h"
#include "soak/modelJudge.h"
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
    int look = 0;  // gfx_style: 0 c64, 1 amiga
    float aspect = 2.0f;
    std::uint32_t seed = 1;               // the game's own random numbers
    std::vector<int> levels;              // started in turn from the front end; empty: 1 to 100
    const embeddedFile* files = nullptr;  // the built-in files; none: the game's own
    // Only input that a harness script can give (game buttons, move values, pointer presses,
    // UI navigation), so that the journal of a failing run replays as `--script`.
    bool scriptable = false;
    long levelFrames = 3000;  // about how long a level is played before it is quit
    // Judge every level the move model reads by the model (see modelJudge).
    bool judgeByModel = true;
    // How often input lands on the first idle frame after an animation ends, in 1/8ths of
    // those frames: the frame where a finished move is not yet recorded.
    int idleEdgeEighths = 4;
    // Now and then the model's solver plans a win from where the level stands, and the moves are
    // played as a player would, often on the first idle frame, the last one now and then with
    // fire held through it.
    bool guidedWins = true;
    // A release that switches sisters (fire, a pointer) may land in the frame a move would
    // start; false keeps such releases back for a frame with no direction held, to tell a fault
    // of that timing from others.
    bool switchWithMoveInOneFrame = true;
};

// What a session went through, for the report.
struct sessionFigures {
    long frames = 0;
    long framesInLevels = 0;
    int levelsStarted = 0, restarts = 0, quits = 0, wins = 0, finales = 0;
    int settles = 0, longestSettle = 0;
    int rewindChecks = 0, rewindSkipped = 0, longestRewind = 0;
    std::vector<bool> levelPlayed = std::vector<bool>(101, false);
    int idleEdgeInputs = 0;  // inputs given on the first idle frame after an animation
    int plansMade = 0, plannedMoves = 0;
    modelJudge::figures model;
};

// The whole game as `--headless` runs it (main scene, front end, levels, sound bookkeeping),
// played by random input of every kind: keys, pad buttons and sticks, taps anywhere and on cells,
// short and long fire, pause, UI navigation, restarts and quits through the pause menu. The
// front end's level starts cycle through `levels`. After every frame with a level in play the
// play-field rules are checked (checkPlayField) and the move model judges the level (modelJudge).
// Input lands often on the first idle frame after an animation, the rewind icon, the pause menu's
// single rewinds and planned wins included.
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
    // The input since the current level was asked for, as a command line and a harness script
    // (input a script cannot give is shown as comments). With `scriptable` it replays the level
    // through `--headless` as long as the front end plays no part in it.
    std::string replay() const;
    game* controller() const;
    world& engine() { return w_; }

private:
    struct pendingEvent {
        long frame;
        std::function<void()> apply;
    };

    std::uint32_t pick(std::uint32_t n) { return n ? choose_() % n : 0; }
    float unit();  // -1..1
    void step();
    void randomInput();
    void later(long frames, std::function<void()> apply);
    void press(gameButton b, bool down);
    void move(vec2 value);
    void tapPixel(vec2 pixel, int holdFrames);
    vec2 cellPixel(int col, int row) const;
    // Pause, walk the selection `steps` icons on (2 restart, 3 quit), fire, and answer yes.
    void pauseMenuMacro(int steps);
    // Pause, select the rewind icon, take `count` single rewinds (fire or a tap on the icon),
    // and close the menu again.
    void pauseRewindMacro(int count);
    // Where the panel's rewind icon is on the framebuffer; nowhere (negative) with no level.
    vec2 rewindIconPixel() const;
    // Input of the kinds that can race a move's recording, given on the first idle frame.
    void idleEdgeInput();
    bool rewindAsked() const { return frame_ - lastRewindInput_ <= 2; }
    // Plans a win from the model's state, when the solver finds one within a small budget.
    void planWin();
    void guidedInput();
    void releaseEverything();
    void pressNow(gameButton b, bool down);
    // Gives a release that may switch sisters, or keeps it for a frame with no direction held.
    void switchRelease(std::function<void()> apply);
    bool directionInEffect() const;
    void note(std::string command);  // journal one input of this frame
    // A new journal starts with the input still held, so that it replays from its first line.
    void noteHeldInput();
    std::string watchLevel();  // follows builds, restarts, quits and wins; empty, or a fault
    // Follows the level and checks its rules; while playing, also starts levels and quits
    // levels played long enough.
    std::string afterFrame(bool playing);
    std::string startJudging(const game& g);

    sessionConfig config_;
    choiceSource choose_;
    world w_;
    std::unique_ptr<appServices> services_;
    std::unique_ptr<resources> files_;
    std::vector<pendingEvent> pending_;
    std::vector<float> audio_;
    std::vector<keyCode> keysHeld_;
    std::vector<padButton> padHeld_;
    bool pointerHeld_ = false;
    std::array<bool, 6> buttonsHeld_{};  // game buttons, as a script presses them
    vec2 moveValue_{};
    std::array<float, 8> padAxes_{};
    std::vector<std::function<void()>> switchReleases_;  // kept for a frame with no direction
    bool fireReleaseKept_ = false;
    long lastRewindInput_ = -100;  // the last frame with fire or a pointer down
    bool idleBefore_ = false, idleEdge_ = false;
    modelJudge judge_;
    std::string plan_;  // moves still to play, letters L R U D S
    long planWait_ = 0;
    vec2 pointer_{};
    long frame_ = 0;
    long macroUntil_ = 0;
    long frontEndFrames_ = 0, startAfter_ = 30;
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
    long levelFrames_ = 0, levelBudget_ = 0;
    sessionFigures figures_;
    std::vector<std::pair<long, std::string>> journal_;  // inputs since the current level was asked for
    long levelAskedAt_ = 0;
    int levelAsked_ = 0;
};

}  // namespace soak
}  // namespace kw
