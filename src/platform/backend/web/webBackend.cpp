#include "platform/backend/web/webBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/backend/web/webAudio.h"
#include "platform/backend/web/webDisplay.h"
#include "platform/backend/web/webInput.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/frame/frameLoop.h"
#include "platform/frame/frameRenderer.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/displayOptions.h"
#include "platform/render/framebuffer.h"

namespace kw {
namespace {

// The page (page.js) provides `kwPage`: the page's width over height, and a canvas that takes
// one picture of the framebuffer's size.
// clang-format off
EM_JS(double, pageAspect, (), { return kwPage.aspect(); });

// `boxes` holds `count` changed boxes as x, y, width, height; only they are put on the canvas.
EM_JS(void, showOnPage, (const void* pixels, int width, int height, const int* boxes, int count), {
    // A fresh view each time: growing the wasm memory replaces the buffer under the old one.
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    kwPage.present(new ImageData(bytes, width, height), HEAP32.subarray(boxes >> 2, (boxes >> 2) + count * 4));
});

EM_JS(int, pageHidden, (), { return document.hidden ? 1 : 0; });
// clang-format on

double secondsNow() { return emscripten_get_now() / 1000.0; }

// While nothing moves, a timer of three steps: a wake-up costs the browser about a millisecond
// even when nothing is drawn, so a still level pays for 20 a second, not the display's 60. Its
// small animations (a blink, an idle loop) are drawn at most two steps late and changes a step or
// two apart as one picture, while game time still runs at 60 steps a second.
constexpr int idleWakeMs = 50;

// Listening for a new game pad makes the browser poll for pads, which costs as much as the still
// level itself; after this long without motion or input the page stops until either comes back.
// A pad that was used once is read every frame regardless. Motion is this many display frames
// in a row: a still level's animations bring one or two now and then.
constexpr double padQuietSeconds = 5;
constexpr int motionFrames = 4;

class webLoop {
public:
    webLoop(world& w, inputSystem& input, webConfig config)
        : world_(w),
          input_(input),
          keys_(input),
          audio_(config.sound),
          display_(w.service<displayOptions>()) {}

    void start();
    void frame();
    void pointer(int phase, int id, float x, float y);
    void paste(const char* text) {
        wake();
        input_.pasteText(text);
    }
    // Input arrived: what it changes follows the display at once.
    void wake();
    const float* pullAudio(int frames, int rate) { return audio_.pull(frames, rate, secondsNow()); }
    std::uint32_t shownDigest() const;

private:
    void chooseFramebuffer();
    bool activeSceneChanged();
    void simulate(int steps);
    void present(const std::vector<pixelBounds>& boxes);
    void followDisplay(bool follow);

    world& world_;
    inputSystem& input_;
    webInput keys_;
    webAudio audio_;
    webDisplay display_;
    framebuffer fb_;  // also the picture last handed to the page: it changes only to be shown
    frameRenderer frames_;
    frameLoop loop_;
    std::vector<int> boxes_;  // x, y, width, height of each box handed to the page
    ref<sceneObject> activeRoot_;
    double last_ = 0;
    bool drawn_ = false;       // a picture was handed to the page
    bool looping_ = false;     // the browser calls frame(): its timing can be set
    bool onDisplay_ = true;    // called at the display's rate, not by a timer
    bool showedLast_ = false;  // the last frame that stepped handed a picture to the page
    bool woken_ = false;       // input since the last picture
    int displayRun_ = 0;       // frames in a row on display frames, counted up to motionFrames
    double lastActive_ = 0;    // the last input or motion
};

// The page's calls (pointer, sound) arrive as plain C functions; this is the loop they reach.
webLoop* running = nullptr;

void frameCallback(void* loop) { static_cast<webLoop*>(loop)->frame(); }

void webLoop::start() {
    activeSceneChanged();
    chooseFramebuffer();
    last_ = lastActive_ = secondsNow();
    frame();  // the first picture is ready for the page's first paint
    looping_ = true;
    // 0: at the browser's display rate; 1: never return, the browser calls us from now on.
    emscripten_set_main_loop_arg(frameCallback, this, 0, 1);
}

void webLoop::chooseFramebuffer() {
    double aspect = pageAspect();
    if (!std::isfinite(aspect) || aspect <= 0) aspect = 2.0;
    // Always a landscape picture: held upright, the phone shows it letterboxed and asks to be turned.
    if (aspect < 1) aspect = 1 / aspect;
    framebuffer next = framebuffer::forAspect(float(std::min(aspect, 8.0)));
    if (next.width != fb_.width || next.height != fb_.height) {
        fb_ = std::move(next);
        frames_.invalidate();
    }
    if (camera* cam = mainCamera(world_)) cam->aspect = float(fb_.width) / float(fb_.height);
    loop_.showWhole();
}

bool webLoop::activeSceneChanged() {
    sceneObject* root = world_.scenes().empty() ? nullptr : &world_.activeScene().root();
    if (activeRoot_ == root) return false;
    activeRoot_ = root;
    return true;
}

void webLoop::simulate(int steps) {
    for (int i = 0; i < steps; ++i) {
        if (camera* cam = mainCamera(world_)) cam->aspect = float(fb_.width) / float(fb_.height);
        input_.flush();
        world_.step();
        audio_.keepTime(secondsNow());
        if (activeSceneChanged()) chooseFramebuffer();  // before the new scene's first step
    }
}

void webLoop::present(const std::vector<pixelBounds>& boxes) {
    boxes_.clear();
    if (loop_.wantsWhole())
        boxes_ = {0, 0, fb_.width, fb_.height};
    else
        for (const pixelBounds& b : boxes)
            boxes_.insert(boxes_.end(), {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    showOnPage(fb_.pixels.data(), fb_.width, fb_.height, boxes_.data(), int(boxes_.size() / 4));
    loop_.presented();
}

void webLoop::frame() {
    keys_.pollPads();
    const double now = secondsNow();
    if (onDisplay_) displayRun_ = std::min(displayRun_ + 1, motionFrames);
    if (displayRun_ >= motionFrames) lastActive_ = now;
    keys_.listenForPads(now - lastActive_ < padQuietSeconds);
    const int steps = loop_.advance(now - last_);
    last_ = now;
    simulate(steps);
    if (steps > 0) display_.sync();
    // Unchanged frames cost the page nothing: no drawing, no canvas work.
    if (!loop_.shouldDraw(steps)) return;
    const std::vector<pixelBounds>& changed = frames_.render(world_, fb_);
    loop_.drew();
    drawn_ = true;
    const bool showing = loop_.shouldPresent(!changed.empty());
    if (showing) present(changed);
    // Motion is two changed frames in a row, or a change right after input; a single one (a
    // blink) needs no display frames.
    followDisplay(showing && (showedLast_ || woken_));
    showedLast_ = showing;
    woken_ = false;
}

// A display frame costs the browser several times what a timer does even when nothing is drawn.
// While pictures keep changing, the loop follows the display so that motion is smooth; otherwise
// a timer wakes it for the next step. A hidden page stays on display frames, which the
// browser stops, as before.
void webLoop::followDisplay(bool follow) {
    follow = follow || pageHidden();
    if (!looping_ || follow == onDisplay_) return;
    onDisplay_ = follow;
    if (follow) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, idleWakeMs);
        displayRun_ = 0;
    }
}

// FNV-1a over the red, green and blue bytes, row by row, of the picture last handed to the page.
std::uint32_t webLoop::shownDigest() const {
    std::uint32_t h = 2166136261u;
    if (!drawn_) return h;
    for (const rgba8& p : fb_.pixels)
        for (const std::uint8_t byte : {p.r, p.g, p.b}) h = (h ^ byte) * 16777619u;
    return h;
}

void webLoop::wake() {
    woken_ = true;
    lastActive_ = secondsNow();
    keys_.listenForPads(true);
    followDisplay(true);
}

void webLoop::pointer(int phase, int id, float x, float y) {
    wake();
    const vec2 pixel{x, y};
    switch (phase) {
        case 0:
            input_.pointerDown(id, pixel);
            break;
        case 1:
            input_.pointerMove(id, pixel);
            break;
        default:
            input_.pointerUp(id, pixel);
            break;
    }
}

}  // namespace

void runWeb(world& w, inputSystem& input, webConfig config) {
    if (running) throw std::logic_error("runWeb: a page runs one game loop");
    running = new webLoop(w, input, std::move(config));  // lives as long as the page
    running->start();
    std::abort();  // not reached: start() hands the loop to the browser
}

}  // namespace kw

extern "C" {

// A pointer went down (phase 0), moved (1), or went up or was cancelled (2), at framebuffer
// pixels (x, y). `id`: -1 for the mouse, else the touch's own non-negative id.
EMSCRIPTEN_KEEPALIVE void kw_web_pointer(int phase, int id, float x, float y) {
    if (kw::running) kw::running->pointer(phase, id, x, y);
}

// The page's paste event: the clipboard's text, UTF-8.
EMSCRIPTEN_KEEPALIVE void kw_web_paste(const char* text) {
    if (kw::running && text && *text) kw::running->paste(text);
}

// A key went down: the loop follows the display until its effect is drawn.
EMSCRIPTEN_KEEPALIVE void kw_web_wake() {
    if (kw::running) kw::running->wake();
}

// `frames` mono samples at `rate` Hz for the page's audio output, valid until the next call.
EMSCRIPTEN_KEEPALIVE const float* kw_web_audio(int frames, int rate) {
    return kw::running ? kw::running->pullAudio(frames, rate) : nullptr;
}

// For the browser tests: a digest of the picture last handed to the page, to compare with what
// the canvas shows (the same digest over its pixels).
EMSCRIPTEN_KEEPALIVE std::uint32_t kw_web_shownDigest() {
    return kw::running ? kw::running->shownDigest() : 0;
}
}
