/*
 * Plays the game headless with chosen input and checks it after each frame. playFrame picks input,
 * step delivers what is due and runs one game frame, and afterFrame follows the level's state and
 * runs the field and model checks; settle and rewindToStart drive the same two calls with input of
 * their own. Input meant for a later frame waits in pending_, and releases that could switch
 * sisters may wait longer in switchReleases_. What is sent is also noted in a journal, which
 * replay turns into a script for the level last asked for.
 */
#include "soak/soakSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/appServices.h"
#include "app/gameScenes.h"
#include "characters/player.h"
#include "effects/panelIcon.h"
#include "harness/levelDump.h"
#include "levelplay/game.h"
#include "model/solver.h"
#include "platform/backend/headless/headlessRunner.h"
#include "platform/core/frameTime.h"
#include "platform/core/random.h"
#include "platform/core/sceneObject.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/framebuffer.h"
#include "platform/storage/resources.h"
#include "platform/ui/uiRect.h"
#include "platform/ui/uiSystem.h"

namespace kw::soak {

namespace {

using state = game::gameStates;

// Ties a keyboard key to the game button that stands in for it when the session must stay
// scriptable, since a script line names game buttons and not keys.
struct keyInfo {
    keyCode key;
    const char* name;
    gameButton button;  // what a script presses instead
};
constexpr keyInfo keys[] = {
    {keyCode::left, "left", gameButton::left},   {keyCode::right, "right", gameButton::right},
    {keyCode::up, "up", gameButton::up},         {keyCode::down, "down", gameButton::down},
    {keyCode::w, "w", gameButton::up},           {keyCode::a, "a", gameButton::left},
    {keyCode::s, "s", gameButton::down},         {keyCode::d, "d", gameButton::right},
    {keyCode::space, "space", gameButton::fire}, {keyCode::enter, "enter", gameButton::fire},
    {keyCode::z, "z", gameButton::fire},         {keyCode::escape, "escape", gameButton::pause},
    {keyCode::p, "p", gameButton::pause},
};
struct padInfo {
    padButton button;
    const char* name;
};
constexpr padInfo padButtons[] = {{padButton::a, "a"},
                                  {padButton::b, "b"},
                                  {padButton::start, "start"},
                                  {padButton::dpadUp, "dpadUp"},
                                  {padButton::dpadDown, "dpadDown"},
                                  {padButton::dpadLeft, "dpadLeft"},
                                  {padButton::dpadRight, "dpadRight"},
                                  {padButton::x, "x"}};
// In the order of uiCommand, because randomInput uses one index for both the name and the command.
constexpr const char* navNames[] = {"up", "down", "left", "right", "submit", "back"};
// In the order of gameButton. The four directions come first, and directionInEffect and the
// pick(4) calls rely on that.
constexpr const char* buttonNames[] = {"left", "right", "up", "down", "fire", "pause"};

// Keys that drive the fire action: the player may have put them elsewhere on the key screen.
bool firesGame(const inputSystem& in, keyCode k) {
    // Enter counts whatever the bindings say; the other two are looked up at each call, so a key
    // moved during the session is followed.
    const keyBindings& b = in.bindings();
    return k == keyCode::enter || k == b.keyOf(boundAction::fire) || k == b.keyOf(boundAction::switchSisters);
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Searches depth first, the root included, and gives the first match, or null when nothing has the
// name.
sceneObject* findByName(sceneObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (auto& child : root.children())
        if (sceneObject* found = findByName(*child, name)) return found;
    return nullptr;
}

}  // namespace

soakSession::soakSession(sessionConfig config, choiceSource choose)
    : config_(std::move(config)), choose_(std::move(choose)) {
    // One frame's worth of samples: step pulls this buffer once a frame, which keeps sound and
    // play at the same pace.
    audio_.resize(headlessRunner::samplesPerFrame);
    // Seeded before the services and scenes are created, so that whatever they draw from the
    // world's generator already follows from the session's seed.
    w_.random() = randomGenerator(config_.seed);
    commandLine options;
    options.mode = runMode::headless;
    // Stored options, so that the front end takes the look instead of a first start's defaults.
    options.settings = {{"chapter", 0}, {"music_vol", 100}, {"fx_vol", 100}, {"gfx_style", config_.look}};
    services_ = std::make_unique<appServices>(w_, options);
    // The session's own files take the place of those the services set up, and must do so before
    // the scenes start. The world holds a plain pointer; files_ keeps the object alive.
    if (config_.files) {
        files_ = std::make_unique<resources>(std::nullopt, config_.files);
        w_.services.files = files_.get();
    }
    // An empty list stands for levels 1 to 100, so afterFrame can take the level index modulo the
    // list's size.
    if (config_.levels.empty())
        for (int n = 1; n <= 100; ++n) config_.levels.push_back(n);
    registerGameScenes(w_);
    startMainScene(w_);
}

soakSession::~soakSession() = default;

game* soakSession::controller() const { return findGame(w_); }

// Stamps the command with the frame about to be stepped. At 20000 entries the older 10000 go in
// one sweep, so the cost of moving the rest is paid seldom and not on each note.
void soakSession::note(std::string command) {
    constexpr std::size_t keep = 20000;  // a long level's worth; older lines are dropped
    if (journal_.size() >= keep) journal_.erase(journal_.begin(), journal_.begin() + keep / 2);
    journal_.emplace_back(frame_, std::move(command));
}

// Writes down input that is already held when the journal starts afresh at a level. Without these
// lines a replay would begin with everything let go and part from the session at once.
void soakSession::noteHeldInput() {
    for (int b = 0; b < 6; ++b)
        if (buttonsHeld_[std::size_t(b)]) note(std::string("key ") + buttonNames[b] + " down");
    if (moveValue_.x != 0 || moveValue_.y != 0)
        note("move " + number(moveValue_.x) + " " + number(moveValue_.y));
    if (pointerHeld_)
        note("press " + std::to_string(int(pointer_.x)) + " " + std::to_string(int(pointer_.y)));
}

// Runs an action in the step of a coming frame, one ahead at the least: asked for at frame 100, a
// delay of 3 runs in the step of frame 103, and a delay of 0 in that of 101. That minimum also
// keeps an action added from within step out of the step that adds it.
void soakSession::later(long frames, std::function<void()> apply) {
    pending_.push_back({frame_ + std::max(1L, frames), std::move(apply)});
}

// Rows count downwards while world y points up, hence the minus sign. Without a main camera the
// result is the pixel (0, 0).
vec2 soakSession::cellPixel(int col, int row) const {
    const camera* cam = mainCamera(w_);
    return cam ? cam->worldToScreen({float(col), -float(row), 0}) : vec2{};
}

// Gives a value from -1 to 1, both ends included: a pick of 12500 becomes 2500 and then 0.25.
float soakSession::unit() {
    // Four decimals, so that the journal's text gives back exactly this value.
    const int k = int(pick(20001)) - 10000;
    return float(double(k) / 10000.0);
}

// Sends a button change to the game, except that letting go of fire takes the way through
// switchRelease and may arrive frames later. The other buttons go straight on.
void soakSession::press(gameButton b, bool down) {
    if (b == gameButton::fire && down && fireReleaseKept_) return;  // still held: its release waits
    if (b == gameButton::fire && !down) {
        // Set before switchRelease is called, because that may run the action at once and clear
        // the flag. Set afterwards, it would stay true and later fire presses would be ignored.
        fireReleaseKept_ = true;
        switchRelease([this] {
            fireReleaseKept_ = false;
            pressNow(gameButton::fire, false);
        });
        return;
    }
    pressNow(b, down);
}

// Takes a release that may switch sisters. Unless the session allows a switch and a move in one
// frame, it waits until step finds no direction in effect.
void soakSession::switchRelease(std::function<void()> apply) {
    if (config_.switchWithMoveInOneFrame)
        apply();
    else
        switchReleases_.push_back(std::move(apply));
}

// True while a held direction from a source the session drives could move a character: game
// buttons, the scripted move, the pad's left stick, direction keys or the pad's cross. It reads
// the session's own record of what is held, so that record must be updated with each input sent.
bool soakSession::directionInEffect() const {
    for (int b = 0; b < 4; ++b)
        if (buttonsHeld_[std::size_t(b)]) return true;
    if (moveValue_.x != 0 || moveValue_.y != 0) return true;
    if (padAxes_[std::size_t(padAxis::leftX)] != 0 || padAxes_[std::size_t(padAxis::leftY)] != 0) return true;
    for (keyCode k : keysHeld_)
        for (keyCode d : {keyCode::left, keyCode::right, keyCode::up, keyCode::down, keyCode::w, keyCode::a,
                          keyCode::s, keyCode::d})
            if (k == d) return true;
    for (padButton b : padHeld_)
        for (padButton d :
             {padButton::dpadUp, padButton::dpadDown, padButton::dpadLeft, padButton::dpadRight})
            if (b == d) return true;
    return false;
}

// Passes the change to the input system, records it as held or not, and notes it. Calling this
// directly for a fire release would skip the wait that press arranges.
void soakSession::pressNow(gameButton b, bool down) {
    inputSystem& in = services_->input();
    if (down)
        in.gameButtonDown(b);
    else
        in.gameButtonUp(b);
    buttonsHeld_[std::size_t(b)] = down;
    // A press and a release in one frame still reach the game as a press.
    if (b == gameButton::fire && down) lastRewindInput_ = frame_;
    note(std::string("key ") + buttonNames[int(b)] + (down ? " down" : " up"));
}

// The value is kept as well as sent, because directionInEffect and noteHeldInput need it in later
// frames.
void soakSession::move(vec2 value) {
    services_->input().setScriptedMove(value);
    moveValue_ = value;
    note("move " + number(value.x) + " " + number(value.y));
}

// Presses the pointer now and lets it go after holdFrames. A tap asked for while the pointer is
// down is dropped, so there is one press to release at a time. The release goes through
// switchRelease once its frame has come, so the hold can last longer than asked.
void soakSession::tapPixel(vec2 pixel, int holdFrames) {
    if (pointerHeld_) return;
    // Whole pixels keep the journal exact.
    pixel = {std::round(pixel.x), std::round(pixel.y)};
    inputSystem& in = services_->input();
    in.pointerMove(mousePointerId, pixel);
    in.pointerDown(mousePointerId, pixel);
    note("press " + std::to_string(int(pixel.x)) + " " + std::to_string(int(pixel.y)));
    pointerHeld_ = true;
    lastRewindInput_ = frame_;
    pointer_ = pixel;
    later(holdFrames, [this] {
        switchRelease([this] {
            // The pointer may have been let go by other means while this release waited; then
            // there is nothing left to release or to note.
            if (!pointerHeld_) return;
            services_->input().pointerUp(mousePointerId, pointer_);
            note("release");
            pointerHeld_ = false;
        });
    });
}

void soakSession::pauseMenuMacro(int steps) {
    // Other input would spoil the sequence: the player lets go of everything and does only this.
    releaseEverything();
    // playFrame chooses no input before this frame, which lies past the last tap. With 2 steps the
    // moves start at 3 and 7 frames, fire goes down at 14, the dialog is tapped at 18 and free
    // play resumes at 22. The actions have to be queued after releaseEverything, which empties the
    // queue.
    macroUntil_ = frame_ + 14 + 4 * steps;
    press(gameButton::pause, true);
    later(1, [this] { press(gameButton::pause, false); });
    // In the pause menu the move action walks the icons: down beside the level, right below it.
    for (int i = 0; i < steps; ++i) {
        later(3 + 4 * i, [this] {
            const game* g = controller();
            move(g && g->alternateLayout() ? vec2{1, 0} : vec2{0, -1});
        });
        later(5 + 4 * i, [this] { move({0, 0}); });
    }
    later(6 + 4 * steps, [this] { press(gameButton::fire, true); });
    later(7 + 4 * steps, [this] { press(gameButton::fire, false); });
    // The dialog: a tap on its "yes" button.
    later(10 + 4 * steps, [this] {
        // Looked up when the tap is due, since the menu may not have opened or may be gone by
        // then; in that case the macro ends without a tap.
        const game* g = controller();
        if (!g || !g->pauseMenu || !g->pauseMenu->activeInHierarchy()) return;
        if (sceneObject* yes = findByName(*g->pauseMenu, "yes")) tapPixel(screenRectOf(*yes).centre(), 1);
    });
}

// Gives (-1, -1), just off the picture, when there is no game, camera or rewind icon. The callers
// tap there all the same, and the tap simply misses the panel.
vec2 soakSession::rewindIconPixel() const {
    const game* g = controller();
    const camera* cam = mainCamera(w_);
    if (!g || !cam) return {-1, -1};
    for (const game::panelData& icon : g->panelPositions)
        if (icon.type == panelIcon::rewind) return cam->worldToScreen({icon.pos.x, icon.pos.y, 0});
    return {-1, -1};
}

// Opens the pause menu, steps to the rewind icon, triggers it count times by fire or by tap, and
// closes the menu again. The mix and the gaps are drawn here, before the first action runs.
void soakSession::pauseRewindMacro(int count) {
    releaseEverything();
    press(gameButton::pause, true);
    later(1, [this] { press(gameButton::pause, false); });
    // One icon on from the pause icon is the rewind icon.
    later(3, [this] {
        const game* g = controller();
        move(g && g->alternateLayout() ? vec2{1, 0} : vec2{0, -1});
    });
    later(4, [this] { move({0, 0}); });
    long at = 5;
    // The next trigger comes 2 to 7 frames after the last. A press takes this frame and its
    // release the next, so 2 is the least that keeps one from running into the other.
    for (int i = 0; i < count; ++i, at += 2 + long(pick(6))) {
        if (pick(2)) {
            later(at, [this] { press(gameButton::fire, true); });
            later(at + 1, [this] { press(gameButton::fire, false); });
        } else {
            // The icon's pixel is worked out when the tap runs, when the menu is already up, and
            // not while the macro is queued.
            later(at, [this] { tapPixel(rewindIconPixel(), 1); });
        }
    }
    // After the loop, at is already past the last trigger, so the press that closes the menu comes
    // at least 3 frames after that trigger went down.
    later(at + 1, [this] { press(gameButton::pause, true); });
    later(at + 2, [this] { press(gameButton::pause, false); });
    macroUntil_ = frame_ + at + 3;
}

// Input for the first frame in which play has come to rest, where a rewind, switch, move or pause
// meets a step that has only just ended. Of ten equal picks, three tap the rewind icon, two rewind
// from the pause menu, two use fire, and one each goes to a direction, a cell and pause.
void soakSession::idleEdgeInput() {
    ++figures_.idleEdgeInputs;
    const game* g = controller();
    switch (pick(10)) {
        case 0:
        case 1:
            tapPixel(rewindIconPixel(), 1 + int(pick(3)));  // one step, or the start of a hold
            break;
        case 2:
            tapPixel(rewindIconPixel(), 10 + int(pick(110)));
            break;
        case 3:
        case 4:
            pauseRewindMacro(1 + int(pick(4)));
            break;
        case 5:
            press(gameButton::fire, true);  // a switch
            later(1 + pick(5), [this] { press(gameButton::fire, false); });
            break;
        case 6:
            press(gameButton::fire, true);  // a rewind hold
            later(31 + pick(200), [this] { press(gameButton::fire, false); });
            break;
        case 7: {
            const gameButton d = gameButton(pick(4));
            press(d, true);
            later(1 + pick(4), [this, d] { press(d, false); });
            break;
        }
        case 8:
            if (g)
                tapPixel(cellPixel(g->field().levelStartTileX + int(pick(11)),
                                   g->field().levelStartTileY + int(pick(8))),
                         1);
            break;
        default:
            press(gameButton::pause, true);
            later(1 + pick(3), [this] { press(gameButton::pause, false); });
            break;
    }
}

// Asks the solver for a winning line from the judge's settled state and keeps it in plan_ for
// guidedInput. Without a settled state, on a won board, or when the search runs out of states, no
// plan is made and random play goes on.
void soakSession::planWin() {
    const levels::board* from = judge_.settledState();
    if (!from || from->won()) return;
    levels::solveOptions budget;
    budget.maxStates = 40'000;
    const levels::solveResult found = levels::solve(*from, budget);
    if (!found.solved || found.moves.empty()) return;
    // The plan fits just the state it was solved from, so queued and held input has to go before
    // the first move.
    releaseEverything();
    plan_ = found.moves;
    // Not in the frame everything was let go: a tap released there may still switch sisters.
    planWait_ = 1;
    ++figures_.plansMade;
}

// Plays the next letter of the plan when the field is idle. The plan is dropped once the level is
// out of play or won; an open tutorial is answered first and leaves the plan as it is.
void soakSession::guidedInput() {
    const game* g = controller();
    if (!g || !fieldInPlay(*g) || g->levelComplete()) {
        plan_.clear();
        return;
    }
    if (g->tutorialPanel && g->tutorialPanel->activeInHierarchy()) {
        services_->input().navigate(uiCommand::submit);
        note("nav submit");
        return;
    }
    // The wait is counted down on idle frames alone, because the decrement is not reached while
    // something still moves. A wait of 1 therefore lets one idle frame pass.
    if (!idleBefore_ || planWait_-- > 0) return;
    const char letter = plan_.front();
    plan_.erase(plan_.begin());
    ++figures_.plannedMoves;
    // Mostly at once, on the first idle frame; now and then after a pause.
    planWait_ = pick(3) == 0 ? long(pick(40)) : 0;
    if (letter == 'S') {
        press(gameButton::fire, true);
        later(1 + pick(5), [this] { press(gameButton::fire, false); });
        return;
    }
    static constexpr std::string_view letters = "LRUD";  // in gameButton order
    // The letter's place in the string is the button's number: U is at 2, and gameButton 2 is up.
    const gameButton d = gameButton(letters.find(letter));
    press(d, true);
    later(1, [this, d] { press(d, false); });
    // The winning move with fire held through it and on: play must not rewind a won level.
    if (plan_.empty() && pick(2)) {
        press(gameButton::fire, true);
        later(60 + pick(200), [this] { press(gameButton::fire, false); });
    }
}

// One draw from 1000 decides what is started in this frame, and each branch is as likely as its
// range is wide: 50 in 1000 for a key. From 280 on nothing new is started. In a scriptable session
// the device branches are passed over, so a draw from 50 to 124 falls through to the tap anywhere.
// Letting go of held keys and pad buttons is decided separately below.
void soakSession::randomInput() {
    inputSystem& in = services_->input();
    const game* g = controller();
    const std::uint32_t r = pick(1000);
    if (r < 50) {
        const keyInfo& k = keys[pick(std::size(keys))];
        // A key that is already down becomes a key repeat on the real keyboard path. In a
        // scriptable session it is ignored, since the button is down already.
        const bool held = std::find(keysHeld_.begin(), keysHeld_.end(), k.key) != keysHeld_.end();
        if (config_.scriptable) {
            if (!held) press(k.button, true);
        } else {
            in.keyDown(k.key, held);  // held: a key repeat
            note(std::string("# keyboard ") + k.name + (held ? " repeat" : " down"));
        }
        if (!held) keysHeld_.push_back(k.key);
        if (config_.scriptable ? k.button == gameButton::fire : firesGame(in, k.key))
            lastRewindInput_ = frame_;
    } else if (r < 80 && !config_.scriptable) {
        const padInfo& b = padButtons[pick(std::size(padButtons))];
        if (std::find(padHeld_.begin(), padHeld_.end(), b.button) == padHeld_.end()) {
            in.padButtonDown(0, b.button);
            // Counted as rewind input whichever button it is, as step does for held pad buttons.
            lastRewindInput_ = frame_;
            note(std::string("# pad ") + b.name + " down");
            padHeld_.push_back(b.button);
        }
    } else if (r < 105 && !config_.scriptable) {
        // A quarter of the draws move the right stick, which directionInEffect leaves out; the
        // rest are shared evenly by the left stick's two axes. A third of the values are zero, so
        // a stick does come back to rest.
        const padAxis axis = pick(4) == 0 ? padAxis::rightX : (pick(2) ? padAxis::leftX : padAxis::leftY);
        const float value = pick(3) == 0 ? 0.0f : unit();
        in.padAxisMoved(0, axis, value);
        padAxes_[std::size_t(axis)] = value;
        note("# pad axis " + std::to_string(int(axis)) + " " + number(value));
    } else if (r < 125) {
        // Anywhere, the margins around the picture included.
        const int width = framebuffer::forAspect(config_.aspect).width;
        tapPixel({float(int(pick(width + 40)) - 20), float(int(pick(184)) - 20)},
                 1 + int(pick(pick(4) ? 4 : 90)));
    } else if (r < 160) {
        // Columns run from -1 to mapWidth and rows from -1 to mapHeight, so taps also land one
        // cell outside the grid.
        if (g)
            tapPixel(
                cellPixel(int(pick(g->field().mapWidth + 2)) - 1, int(pick(g->field().mapHeight + 2)) - 1),
                1 + int(pick(3)));
    } else if (r < 185) {
        // Held for 1 to 25 frames here and for 31 to 270 in the next branch, which covers a brief
        // press as well as a long rewind hold.
        press(gameButton::fire, true);
        later(1 + pick(25), [this] { press(gameButton::fire, false); });
    } else if (r < 197) {
        press(gameButton::fire, true);
        later(31 + pick(240), [this] { press(gameButton::fire, false); });
    } else if (r < 207) {
        press(gameButton::pause, true);
        later(1 + pick(3), [this] { press(gameButton::pause, false); });
    } else if (r < 240) {
        const int n = int(pick(std::size(navNames)));
        in.navigate(uiCommand(n));
        note(std::string("nav ") + navNames[n]);
    } else if (r < 265) {
        const gameButton d = gameButton(pick(4));
        press(d, true);
        // Two times in three the direction is held for 1 to 4 frames, otherwise for up to 60, long
        // enough for input to overlap with moves in progress.
        later(1 + pick(pick(3) ? 4 : 60), [this, d] { press(d, false); });
    } else if (r < 275) {
        move(pick(3) == 0 ? vec2{} : vec2{unit(), unit()});
    } else if (r < 277 && !config_.scriptable) {
        // The session's own records are cleared along with the input system. With pointerHeld_
        // false, a tap's release that is still queued does nothing when its turn comes.
        in.releaseAll();
        note("# focus lost: everything released");
        keysHeld_.clear();
        padHeld_.clear();
        padAxes_ = {};
        pointerHeld_ = false;
    } else if (r < 278 && !config_.scriptable) {
        // Unplugging lets go of the pad's buttons, fire perhaps among them, so it waits like any
        // other release that could switch sisters.
        switchRelease([this] {
            services_->input().padRemoved(0);
            note("# pad unplugged");
        });
        padHeld_.clear();
        padAxes_ = {};
    } else if (r < 280 && g && g->gameState == state::running) {
        pauseMenuMacro(pick(2) ? 2 : 3);  // restart or quit
    }

    // Held keys and buttons let go after a while (about ten frames on average).
    if (!keysHeld_.empty() && pick(10) == 0) {
        const std::size_t i = pick(keysHeld_.size());
        const keyCode k = keysHeld_[i];
        // Taken off the list before its release is handed on. If a direction key stayed listed
        // while its release waited, directionInEffect would stay true and the release would wait
        // for itself.
        keysHeld_.erase(keysHeld_.begin() + long(i));
        const auto& info =
            *std::find_if(std::begin(keys), std::end(keys), [k](const keyInfo& e) { return e.key == k; });
        if (config_.scriptable) {
            press(info.button, false);
        } else {
            switchRelease([this, k, name = info.name] {
                services_->input().keyUp(k);
                note(std::string("# keyboard ") + name + " up");
            });
        }
    }
    if (!padHeld_.empty() && pick(8) == 0) {
        const std::size_t i = pick(padHeld_.size());
        // The button is copied into the action, because the list entry is erased below and the
        // action may run frames later.
        switchRelease([this, b = padHeld_[i]] {
            services_->input().padButtonUp(0, b);
            note("# pad button up");
        });
        padHeld_.erase(padHeld_.begin() + long(i));
    }
}

// Lets go of all held input and forgets what was queued. Clearing pending_ also throws away
// releases due later, so the buttons and the pointer are released here outright. Fire may still be
// kept back by switchRelease; the next step delivers it if no direction is in effect by then.
void soakSession::releaseEverything() {
    inputSystem& in = services_->input();
    pending_.clear();
    move({0, 0});
    for (int b = 0; b < 6; ++b) press(gameButton(b), false);
    if (pointerHeld_) {
        in.pointerUp(mousePointerId, pointer_);
        note("release");
    }
    // Keyboard and pad events occur in sessions that need not be scriptable, so a scriptable one
    // has nothing of the kind to release.
    if (!config_.scriptable) {
        in.releaseAll();
        in.padRemoved(0);
        note("# everything released");
    }
    keysHeld_.clear();
    padHeld_.clear();
    padAxes_ = {};
    pointerHeld_ = false;
}

// Runs one frame: due actions first, then kept releases, then the game and its sound. Input chosen
// before the call still belongs to this frame.
void soakSession::step() {
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].frame <= frame_) {
            // Moved out and erased before it runs, since an action may itself call later and make
            // pending_ grow. The index then stays where it is, as the next entry has slid into its
            // place.
            auto apply = std::move(pending_[i].apply);
            pending_.erase(pending_.begin() + long(i));
            apply();
        } else {
            ++i;
        }
    }
    // Looked at after the due actions, so a direction let go in this frame frees the kept releases
    // now, and one pressed in this frame holds them back.
    if (!switchReleases_.empty() && !directionInEffect()) {
        auto releases = std::move(switchReleases_);
        switchReleases_.clear();
        for (auto& apply : releases) apply();
    }
    if (camera* cam = mainCamera(w_)) cam->aspect = config_.aspect;
    // Space and z are counted whatever the bindings say, in addition to the keys firesGame knows.
    const bool fireKeyHeld = std::any_of(keysHeld_.begin(), keysHeld_.end(), [this](keyCode k) {
        return firesGame(services_->input(), k) || k == keyCode::space || k == keyCode::z;
    });
    // Pad buttons count too: which of them the game binds to fire is the input system's business.
    // A release still kept back means its press is still down.
    if (buttonsHeld_[std::size_t(gameButton::fire)] || fireKeyHeld || pointerHeld_ || !padHeld_.empty() ||
        !switchReleases_.empty())
        lastRewindInput_ = frame_;
    services_->input().flush();
    w_.step();
    // Sound keeps time as on a device: the success tune must end before the level hands back.
    services_->pullAudio(audio_.data(), int(audio_.size()));
    // Counted up after the game has run: input noted at frame 41 shows its effect in a fault
    // reported as frame 42.
    ++frame_;
    ++figures_.frames;
}

// Follows the level from one frame to the next by comparing the game's state with the last one
// seen. It keeps the counts of starts, restarts, wins and quits, and starts or stops the judge. A
// build seen while already in a level is a restart; the first running frame after a build starts
// the judge and takes the snapshot.
std::string soakSession::watchLevel() {
    game* g = controller();
    // The whole level controller is gone. If the level was complete in the last frame seen, this
    // counts as a finale.
    if (!g) {
        if (inLevel_ && wasComplete_) ++figures_.finales;
        inLevel_ = false;
        judge_.stop();
        return {};
    }
    std::string problem;
    const state now = g->gameState;
    const state before = state(lastState_);
    if (now == state::creatingMap || now == state::tidying) {
        if (inLevel_ && !building_) ++figures_.restarts;  // rebuilt without leaving the level
        building_ = true;
        haveSnapshot_ = false;
    }
    if (now == state::running && building_) {
        building_ = false;
        // A restart keeps the frames already played and the budget, so restarting again and again
        // cannot put off the level's end.
        if (!inLevel_) {
            ++figures_.levelsStarted;
            if (g->levelNumber >= 1 && g->levelNumber <= 100)
                figures_.levelPlayed[std::size_t(g->levelNumber)] = true;
            levelFrames_ = 0;
            // Between half and one and a half times levelFrames: with 600 it is 300 to 899.
            levelBudget_ = config_.levelFrames / 2 + long(pick(std::uint32_t(config_.levelFrames)));
        }
        inLevel_ = true;
        problem = startJudging(*g);
        snapshot_ = takeSnapshot(*g);
        haveSnapshot_ = true;
        recordsSinceBuild_ = 0;
        lastRewindIndex_ = g->field().rewindIndex;
    }
    // wasComplete_ still holds the previous frame's answer here, which tells a win from a quit. It
    // is updated further down, so that order has to stay.
    if (now == state::inactive && before != state::inactive && inLevel_) {
        if (wasComplete_)
            ++figures_.wins;
        else
            ++figures_.quits;
        inLevel_ = false;
        haveSnapshot_ = false;
        judge_.stop();
    }
    if (inLevel_ && haveSnapshot_) {
        // Records appended since the build; once the ring could have dropped the oldest, the
        // start can no longer be reached by rewinding.
        const int forward =
            (g->field().rewindIndex - lastRewindIndex_ + game::rewindBufferSize) % game::rewindBufferSize;
        // The difference wraps with the ring: from the last slot to slot 1 is 2 forward. A single
        // step back shows as the ring size minus 1, which the half-ring limit rejects. Rewinding
        // therefore does not lower the count, which may run above the number of steps still to
        // undo.
        if (forward > 0 && forward < game::rewindBufferSize / 2) recordsSinceBuild_ += forward;
        lastRewindIndex_ = g->field().rewindIndex;
    }
    wasComplete_ = g->levelComplete();
    lastState_ = int(now);
    if (inLevel_) ++figures_.framesInLevels;
    return problem;
}

// Hands the judge the level's file, read through the world's file service so that the session's
// own files are used where given. Level 7 becomes Levels/lv_007. The judge is stopped first, so an
// early return leaves no judging of the previous build behind.
std::string soakSession::startJudging(const game& g) {
    judge_.stop();
    if (!config_.judgeByModel || !w_.services.files) return {};
    char path[32];
    std::snprintf(path, sizeof path, "Levels/lv_%03d", g.levelNumber);
    const auto bytes = w_.services.files->load(path);
    if (!bytes) return {};
    return judge_.start(g, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Does the checks after a step and gives back the first fault. The playing flag is true from
// playFrame alone, so frames spent in settle and rewindToStart do not use up the level's budget.
// watchLevel goes first because it starts the judge and takes the snapshot for a new build.
std::string soakSession::afterFrame(bool playing) {
    if (std::string problem = watchLevel(); !problem.empty()) return problem;
    game* g = controller();
    // Cleared before the early returns, so that an edge from an earlier frame cannot set off input
    // again.
    idleEdge_ = false;
    if (!g) return {};
    if (g->gameState == state::inactive && !g->gameIsRunning()) {
        // At the front end: after a while the next level starts as its button would.
        if (++frontEndFrames_ >= startAfter_) {
            frontEndFrames_ = 0;
            // The next wait is 5 to 64 frames.
            startAfter_ = 5 + long(pick(60));
            const int level = config_.levels[nextLevel_++ % config_.levels.size()];
            // The journal starts over with the level, so replay holds what happened from this
            // frame on, beginning with whatever is still held.
            journal_.clear();
            levelAskedAt_ = frame_;
            noteHeldInput();
            levelAsked_ = level;
            if (std::string problem = startLevel(w_, level); !problem.empty()) return problem;
        }
        return {};
    }
    frontEndFrames_ = 0;
    // A level played long enough is quit through the pause menu, so that every level gets its turn.
    if (playing && inLevel_ && ++levelFrames_ > levelBudget_ && levelFrames_ % 120 == 0 &&
        g->gameState == state::running && pending_.empty())
        pauseMenuMacro(3);
    if (!fieldInPlay(*g)) return {};
    if (std::string problem = checkPlayField(*g); !problem.empty()) return problem;
    const bool idle =
        g->gameState == state::running && !g->field().rewinding && g->field().animatingObjects.empty() &&
        std::ranges::all_of(playersOn(g->field()), [](const player* p) {
            return p->currentAnimation == mapObject::animationTypes::idle && !p->star && !p->isAutowalking();
        });
    // True for the first idle frame alone. playFrame reads it when it picks the next frame's
    // input.
    idleEdge_ = idle && !idleBefore_;
    idleBefore_ = idle;
    std::string judged = judge_.afterFrame(*g, rewindAsked());
    figures_.model = judge_.counts();
    return judged;
}

// Plays one frame with input of the session's choosing. A running macro keeps other input out, a
// plan comes before random play, and an idle edge gets its special input in idleEdgeEighths cases
// out of 8: a setting of 3 takes picks 0, 1 and 2.
std::string soakSession::playFrame() {
    if (frame_ >= macroUntil_) {
        if (config_.guidedWins && plan_.empty() && idleBefore_ && pick(200) == 0) planWin();
        if (!plan_.empty())
            guidedInput();
        else if (idleEdge_ && int(pick(8)) < config_.idleEdgeEighths)
            idleEdgeInput();
        else
            randomInput();
    }
    step();
    const std::string problem = afterFrame(true);
    return problem.empty() ? problem : "frame " + std::to_string(frame_) + ": " + problem;
}

// Lets go of everything and steps until play has come to rest, closing menus, dialogs and
// tutorials on the way. The result is empty once two calm frames have followed each other, else it
// says what was still busy. The 120 extra rounds leave room for frames in which a menu or a build
// is waited for.
std::string soakSession::settle(int maxFrames) {
    releaseEverything();
    int quietFrames = 0, calmFrames = 0;
    for (int i = 0; i < maxFrames + 120; ++i) {
        if (game* g = controller()) {
            // Answer whatever is open, as a player putting the pad down would have to.
            if (g->pauseState == game::pauseStates::restart || g->pauseState == game::pauseStates::quit) {
                if (sceneObject* no = findByName(*g->pauseMenu, "no"); no && !pointerHeld_)
                    tapPixel(screenRectOf(*no).centre(), 1);
            } else if (g->gameState == state::pauseMenu && i % 4 == 0) {
                // Tried on every fourth frame, with the release one frame later, so that the menu
                // sees separate presses and has time to react.
                press(gameButton::pause, true);
                later(1, [this] { press(gameButton::pause, false); });
            }
            if (g->tutorialPanel && g->tutorialPanel->activeInHierarchy() && i % 4 == 0) {
                // The tutorial's own button is the selected control.
                services_->input().navigate(uiCommand::submit);
                note("nav submit");
            }
        }
        step();
        if (std::string problem = afterFrame(false); !problem.empty())
            return "frame " + std::to_string(frame_) + ": " + problem;
        const game* g = controller();
        const bool modal =
            g && (g->gameState == state::pauseMenu || g->pauseState != game::pauseStates::none ||
                  (g->tutorialPanel && g->tutorialPanel->activeInHierarchy()));
        const bool busy = g && fieldInPlay(*g) &&
                          (modal || !g->field().animatingObjects.empty() || g->field().rewinding ||
                           std::ranges::any_of(playersOn(g->field()), [](const player* p) {
                               // Only the active character walks on by itself.
                               return p->currentAnimation != mapObject::animationTypes::idle ||
                                      (p->activePlayer && p->isAutowalking());
                           }));
        // Building a level takes its own few frames, and a menu open its own; they do not count.
        const bool waiting =
            modal || (g && (g->gameState == state::loadingScene || g->gameState == state::creatingMap ||
                            g->gameState == state::tidying));
        // Calm for two frames in a row: a move that has just ended is recorded on the frame after.
        calmFrames = busy || waiting ? 0 : calmFrames + 1;
        if (calmFrames >= 2) {
            ++figures_.settles;
            figures_.longestSettle = std::max(figures_.longestSettle, quietFrames);
            return {};
        }
        // Frames spent waiting for a menu or a build are left out of the count. With maxFrames
        // 100, the fault is reported on the 101st counted frame.
        if (!waiting && ++quietFrames > maxFrames) {
            std::string what = std::to_string(g->field().animatingObjects.size()) + " in animatingObjects";
            if (g->field().rewinding) what += ", rewinding";
            for (const player* p : playersOn(g->field()))
                what += std::string(", ") + (p->isKesta ? "Kesta" : "Wenna") + " animation " +
                        std::to_string(int(p->currentAnimation)) +
                        (p->isAutowalking() ? " auto-walking" : "") + (p->star ? " in her star" : "");
            return "frame " + std::to_string(frame_) + ": still busy " + std::to_string(maxFrames) +
                   " frames after input stopped (" + what + ")";
        }
    }
    // Reached when more than the spare rounds went by with something open or being built, since
    // otherwise the count above would have run out first.
    return "frame " + std::to_string(frame_) + ": a menu, dialog or tutorial would not close";
}

// Holds fire until no history is left, settles, and compares the field with the snapshot taken
// after the build. It gives back an empty string without checking when the level is not running,
// is already won, or has no snapshot.
std::string soakSession::rewindToStart(int maxFrames) {
    game* g = controller();
    if (!g || !fieldInPlay(*g) || !haveSnapshot_ || g->levelComplete() || g->gameState != state::running)
        return {};
    // With this many records the ring may have dropped the oldest, and rewinding would end at a
    // later state than the snapshot's.
    if (recordsSinceBuild_ >= game::rewindBufferSize - 1) {
        ++figures_.rewindSkipped;
        return {};
    }
    int frames = 0;
    // Hold fire until the history is used up; a press the game did not take is pressed again.
    while (g->field().rewindAvailable && frames < maxFrames) {
        if (!g->firePressed() && !g->field().rewinding) {
            // A full frame lies between the release and the new press. The release may be kept
            // back until step runs, and press ignores a fire press while one is kept.
            press(gameButton::fire, false);
            step();
            if (std::string problem = afterFrame(false); !problem.empty())
                return "frame " + std::to_string(frame_) + ": " + problem;
            press(gameButton::fire, true);
        }
        step();
        ++frames;
        if (std::string problem = afterFrame(false); !problem.empty())
            return "frame " + std::to_string(frame_) + ": " + problem;
        // Fetched again after each step, because the game object may have gone during it.
        g = controller();
        if (!g || !fieldInPlay(*g)) return "the level ended while it was rewound";
    }
    press(gameButton::fire, false);
    if (g->field().rewindAvailable) {
        const player* p = g->getActivePlayer(true);
        return "rewinding ran " + std::to_string(maxFrames) + " frames without reaching the start of level " +
               std::to_string(g->levelNumber) + " (rewinding " + std::to_string(g->field().rewinding) +
               ", fire taken " + std::to_string(g->firePressed()) + ", rewindIndex " +
               std::to_string(g->field().rewindIndex) + ", " + std::to_string(recordsSinceBuild_) +
               " records since the build, active character " +
               (p ? std::to_string(int(p->currentAnimation)) + " blocked " +
                        std::to_string(const_cast<player*>(p)->playerMovementBlocked())
                  : std::string("none")) +
               ")";
    }
    if (std::string problem = settle(); !problem.empty()) return problem;
    g = controller();
    if (!g || !fieldInPlay(*g)) return {};
    ++figures_.rewindChecks;
    figures_.longestRewind = std::max(figures_.longestRewind, frames);
    // The field is at its start again, so the count of records to undo begins anew.
    recordsSinceBuild_ = 0;
    if (std::string problem = compareWithSnapshot(*g, snapshot_); !problem.empty())
        return "frame " + std::to_string(frame_) + ", level " + std::to_string(g->levelNumber) +
               " rewound to its start: " + problem;
    return {};
}

// Puts the journal into script form under a heading with the options of this session. Frames count
// from the moment the level was asked for, so the text stands without the levels played before it.
std::string soakSession::replay() const {
    std::string text = "# kestawenna --headless --level " + std::to_string(levelAsked_) + " --aspect " +
                       number(config_.aspect) +
                       " --set chapter=0 --set gfx_style=" + std::to_string(config_.look) + " --seed " +
                       std::to_string(config_.seed) + " --script -\n";
    for (const auto& [frame, command] : journal_) {
        if (frame < levelAskedAt_) continue;
        // A command noted at frame 512 in a level asked for at 500 becomes a line starting with
        // 12. Keyboard and pad notes begin with a hash and keep it in front of the number, so they
        // stay comments that the script does not play.
        const std::string at = std::to_string(frame - levelAskedAt_);
        text += command.starts_with("#") ? "# " + at + command.substr(1) + "\n" : at + " " + command + "\n";
    }
    return text;
}

}  // namespace kw::soak
