#include "platform/backend/sdl/sdlBackend.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/pictureFit.h"
#include "platform/backend/sdl/sdlInput.h"
#include "platform/backend/sdl/windowMode.h"
#include "platform/backend/sdl/windowPresenter.h"
#include "platform/core/world.h"
#include "platform/frame/frameLoop.h"
#include "platform/frame/frameRenderer.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/displayOptions.h"
#include "platform/render/framebuffer.h"

namespace kw {
namespace {

constexpr int audioRate = 48000;
constexpr int audioBlock = 1024;  // about 21 ms

void audioCallback(void* userdata, Uint8* stream, int bytes) {
    auto* pull = static_cast<const std::function<void(float*, int)>*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    const int samples = bytes / int(sizeof(float));
    if (*pull)
        (*pull)(out, samples);
    else
        std::fill(out, out + samples, 0.0f);
}

// Owns the SDL objects of one run, released in the right order on every path out.
struct sdlSession {
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_AudioDeviceID audio = 0;

    ~sdlSession() {
        if (audio) SDL_CloseAudioDevice(audio);
        if (window) SDL_DestroyWindow(window);
        if (videoUp) SDL_Quit();
    }
};

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Display and sound libraries probed by SDL print their own complaints on stderr when there is
// no display or device; ours is the one line the player needs.
class quietStderr {
public:
    quietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~quietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }

private:
    int saved_ = -1;
};

class sdlLoop {
public:
    sdlLoop(world& w, inputSystem& input, const sdlConfig& config)
        : world_(w), input_(input), config_(config), display_(w.service<displayOptions>()) {}

    int run();

private:
    bool open();
    void openAudio();
    std::string openAudioDevice();
    void measureScreen();
    void chooseFramebuffer();
    void pumpEvents();
    void simulate(int steps);
    void pauseSilence();
    bool present(const std::vector<pixelBounds>& boxes);
    void windowChanged();
    void waitForStep(double seconds);
    bool activeSceneChanged();
    void toggleFullscreen();
    void followDisplayOptions();

    world& world_;
    inputSystem& input_;
    const sdlConfig& config_;
    displayOptions& display_;  // what the player asks for; we write back what the window is
    sdlSession sdl_;
    sdlInput events_;
    windowMapping mapping_;
    framebuffer fb_;
    frameRenderer frames_;
    std::unique_ptr<windowPresenter> screen_;
    std::unique_ptr<windowMode> mode_;
    bool fill_ = false;  // the picture scaled to fit, not by whole pixels
    frameLoop loop_;
    bool running_ = true;
    bool audioPaused_ = true;
    ref<sceneObject> activeRoot_;
    long steps_ = 0, presents_ = 0;
    std::vector<double> stepTimes_;  // seconds since start of each step, kept when verbose
};

bool sdlLoop::open() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches reach us as fingers only
    int initialised = 0;
    {
        quietStderr quiet;
        initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (initialised != 0) {
        std::fprintf(stderr, "kestawenna: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    sdl_.videoUp = true;
    // With no display SDL falls back to drivers that draw nowhere; a player would see nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "kestawenna: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set"
                     " or not reachable); --headless runs without one\n");
        return false;
    }
    // We scale the changed parts of one small picture into the window's own surface ourselves:
    // cheaper than any SDL renderer here (a GL driver costs about 90 ms of start-up, and without a
    // GPU its presenting took 4x the CPU time; the software renderer scales and converts every
    // pixel of the window each frame). Under X the surface is shared memory the server shows;
    // SDL would put it in a GL texture instead if it found GL. Other systems keep SDL's choice
    // (some have no surface of their own and need the texture).
    if (driver == "x11") SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "kestawenna: no game controllers: %s\n", SDL_GetError());

    // The largest whole multiple of the standard picture that fits in most of the screen.
    int scale = 3;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
        scale = std::max(1, std::min(mode.w * 8 / 10 / 288, mode.h * 8 / 10 / framebuffer::standardHeight));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool fullscreen = config_.fullscreen || display_.fullscreen;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = 288 * scale, height = framebuffer::standardHeight * scale;
    sdl_.window = SDL_CreateWindow("Kesta & Wenna", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
    if (!sdl_.window) {
        std::fprintf(stderr, "kestawenna: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(sdl_.window, 288, framebuffer::standardHeight);
    mode_ =
        std::make_unique<windowMode>(sdl_.window, fullscreen, width, height, secondsSince(config_.startedAt));
    display_.canFullscreen = true;
    display_.fullscreen = fullscreen;
    fill_ = display_.fillScaling;
    screen_ = std::make_unique<windowPresenter>(sdl_.window);
    int w = 0, h = 0;
    if (!screen_->outputSize(w, h)) {
        std::fprintf(stderr, "kestawenna: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void sdlLoop::openAudio() {
    std::string problem;
    {
        quietStderr quiet;
        problem = openAudioDevice();
    }
    if (!problem.empty()) std::fprintf(stderr, "kestawenna: %s; playing silent\n", problem.c_str());
}

std::string sdlLoop::openAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string("no sound (") + SDL_GetError() + ")";
    }
    SDL_AudioSpec want{};
    want.freq = audioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = audioBlock;
    want.callback = audioCallback;
    want.userdata = const_cast<std::function<void(float*, int)>*>(&config_.audio);
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    sdl_.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!sdl_.audio) return std::string("no sound device (") + SDL_GetError() + ")";
    audioPaused_ = true;
    pauseSilence();
    return {};
}

void sdlLoop::measureScreen() {
    SDL_GetWindowSize(sdl_.window, &mapping_.windowWidth, &mapping_.windowHeight);
    if (!screen_->outputSize(mapping_.outputWidth, mapping_.outputHeight))
        SDL_GetWindowSizeInPixels(sdl_.window, &mapping_.outputWidth, &mapping_.outputHeight);
    mapping_.framebufferWidth = fb_.width;
    mapping_.framebufferHeight = fb_.height;
    mapping_.picture = fitPicture(mapping_.outputWidth, mapping_.outputHeight, fb_.width, fb_.height, fill_);
}

void sdlLoop::chooseFramebuffer() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(sdl_.window, &w, &h);
    const float aspect = (w > 0 && h > 0) ? std::clamp(float(w) / float(h), 0.25f, 8.0f) : 2.0f;
    framebuffer next = framebuffer::forAspect(aspect);
    if (next.width != fb_.width || next.height != fb_.height) {
        fb_ = std::move(next);
        frames_.invalidate();
    }
    if (camera* cam = mainCamera(world_)) cam->aspect = float(fb_.width) / float(fb_.height);
    windowChanged();
}

void sdlLoop::windowChanged() {
    screen_->invalidate();
    measureScreen();
    loop_.showWhole();
}

bool sdlLoop::activeSceneChanged() {
    sceneObject* root = world_.scenes().empty() ? nullptr : &world_.activeScene().root();
    if (activeRoot_ == root) return false;
    activeRoot_ = root;
    return true;
}

void sdlLoop::toggleFullscreen() {
    mode_->set(!mode_->fullscreen(), secondsSince(config_.startedAt));
    display_.fullscreen = mode_->fullscreen();
    windowChanged();
}

// The options may change in any step; the window follows, and says what it became.
void sdlLoop::followDisplayOptions() {
    const double now = secondsSince(config_.startedAt);
    mode_->check(now);
    if (display_.fullscreen != mode_->fullscreen()) {
        mode_->set(display_.fullscreen, now);
        windowChanged();
    }
    display_.fullscreen = mode_->fullscreen();
    if (display_.fillScaling != fill_) {
        fill_ = display_.fillScaling;
        windowChanged();
    }
}

void sdlLoop::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_KEYDOWN: {
                const auto sc = e.key.keysym.scancode;
                const bool altEnter = (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) &&
                                      (e.key.keysym.mod & KMOD_ALT);
                if (sc == SDL_SCANCODE_F11 || altEnter) {
                    if (!e.key.repeat) toggleFullscreen();
                    break;
                }
                events_.handle(e, input_, mapping_);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input_.releaseAll();  // keys let go elsewhere never reach us
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                        windowChanged();
                        break;
                    default:
                        break;
                }
                break;
            default:
                events_.handle(e, input_, mapping_);
                break;
        }
    }
}

void sdlLoop::simulate(int steps) {
    for (int i = 0; i < steps; ++i) {
        if (camera* cam = mainCamera(world_)) cam->aspect = float(fb_.width) / float(fb_.height);
        input_.flush();
        world_.step();
        ++steps_;
        if (input_.quitRequested()) running_ = false;  // as the window's close button does
        if (config_.maxSteps > 0 && steps_ >= config_.maxSteps) running_ = false;
        if (config_.verbose && stepTimes_.size() < 1000000)
            stepTimes_.push_back(secondsSince(config_.startedAt));
        if (activeSceneChanged()) chooseFramebuffer();  // before the new scene's first step
    }
}

void sdlLoop::waitForStep(double seconds) {
    // Nothing new to show: sleep until the next step is due, to the microsecond so that steps
    // keep their 60 Hz. Input that comes meanwhile waits for that step anyway, so waking early
    // for it would only cost a second wake-up a frame.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void sdlLoop::pauseSilence() {
    if (!sdl_.audio) return;
    const bool pause = config_.sounding && !config_.sounding();
    if (pause == audioPaused_) return;
    SDL_PauseAudioDevice(sdl_.audio, pause ? 1 : 0);
    audioPaused_ = pause;
}

bool sdlLoop::present(const std::vector<pixelBounds>& boxes) {
    if (!screen_->present(fb_, boxes, mapping_.picture)) {
        // The surface went away (a resize under way): measure again and send it all next time.
        windowChanged();
        return false;
    }
    loop_.presented();
    if (++presents_ == 1) {
        if (config_.verbose)
            std::fprintf(stderr, "kestawenna: first frame presented %.1f ms after start\n",
                         secondsSince(config_.startedAt) * 1000.0);
        // Probing sound devices can take a while; the first picture does not wait for it.
        openAudio();
    }
    return true;
}

int sdlLoop::run() {
    if (!open()) return 1;
    activeSceneChanged();
    chooseFramebuffer();
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    const std::vector<pixelBounds> nothing;
    const auto began = std::chrono::steady_clock::now();
    while (running_) {
        pumpEvents();
        if (!running_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const int steps = loop_.advance(double(now - last) / frequency);
        last = now;
        simulate(steps);
        if (steps > 0) {
            pauseSilence();  // a sound started this step plays within one frame
            followDisplayOptions();
        }
        const bool draw = loop_.shouldDraw(steps);
        const std::vector<pixelBounds>& changed = draw ? frames_.render(world_, fb_) : nothing;
        if (draw) loop_.drew();
        if (!loop_.shouldPresent(!changed.empty()) || !present(changed)) waitForStep(loop_.untilNextStep());
    }
    if (config_.verbose) {
        const double seconds = secondsSince(began);
        std::vector<double> gaps;
        for (std::size_t i = 1; i < stepTimes_.size(); ++i)
            gaps.push_back((stepTimes_[i] - stepTimes_[i - 1]) * 1000.0);
        std::sort(gaps.begin(), gaps.end());
        const double p95 = gaps.empty() ? 0.0 : gaps[gaps.size() * 95 / 100];
        std::fprintf(
            stderr,
            "kestawenna: %ld steps, %ld presents in %.1f s; step interval p95 %.2f ms; %dx%d picture in a "
            "%dx%d window\n",
            steps_, presents_, seconds, p95, mapping_.picture.width, mapping_.picture.height,
            mapping_.outputWidth, mapping_.outputHeight);
    }
    return 0;
}

}  // namespace

int runSdl(world& w, inputSystem& input, const sdlConfig& config) {
    sdlLoop loop(w, input, config);
    return loop.run();
}

}  // namespace kw
