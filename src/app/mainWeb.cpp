// The browser entry: the desktop game with the page's loop and the settings in localStorage.
// Only the web build compiles this file (cmake/web.cmake).
#include <emscripten.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/appServices.h"
#include "app/commandLine.h"
#include "app/gameScenes.h"
#include "app/storeSettings.h"
#include "effects/panelIcon.h"
#include "harness/inputRecorder.h"
#include "harness/jsonWriter.h"
#include "harness/levelDump.h"
#include "harness/stateDump.h"
#include "levelplay/game.h"
#include "platform/backend/web/webBackend.h"
#include "platform/backend/web/webLevelShelf.h"
#include "platform/backend/web/webStoreBackend.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/displayOptions.h"
#include "platform/render/sprite.h"
#include "platform/storage/levelShelf.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/uiRect.h"
#include "platform/ui/uiSystem.h"

namespace kw {
namespace {

// One run lives as long as the page; the test hooks below read it.
struct webRun {
    world w;
    settingsStore store{std::make_unique<webStoreBackend>()};
    std::unique_ptr<appServices> services;
    std::string hookText;  // what the last test hook returned
    // `?record=NAME`: every input since the start, for kw_web_recording.
    std::ostringstream recording;
    std::unique_ptr<inputRecorder> recorder;
};
webRun* run = nullptr;

// The page passes its query string as arguments ("?seed=5&level=3" gives --seed 5 --level 3);
// only the options of the windowed game mean anything here.
commandLine parseOptions(int argc, char** argv) {
    const parseOutcome parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "kestawenna: %s; starting with the defaults\n", parsed.message.c_str());
        return {};
    }
    if (parsed.options.mode != runMode::game) {
        std::fprintf(stderr, "kestawenna: the browser only plays the game; starting with the defaults\n");
        return {};
    }
    return parsed.options;
}

bool isUi(const sceneObject& o) {
    for (const sceneObject* p = &o; p; p = p->parent())
        if (p->getComponent<canvas>()) return true;
    return false;
}

// Where an object is on the framebuffer: its UI rectangle's centre, or its world position seen
// through the main camera.
vec2 framebufferPixelOf(const sceneObject& o) {
    if (isUi(o)) return screenRectOf(o).centre();
    const camera* cam = mainCamera(run->w);
    return cam ? cam->worldToScreen(o.position()) : vec2{};
}

// "a/b/c": the first active object named "a", then its descendants by path.
sceneObject* findByPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    sceneObject* top = run->w.find(path.substr(0, slash));
    if (!top || slash == std::string_view::npos) return top;
    return top->findChild(path.substr(slash + 1));
}

// The code of a `#level=CODE` link, empty without one. A new link pasted into the same tab
// changes only the hash, so the page loads again to play it.
// clang-format off
EM_JS(int, linkedLevelCode, (char* out, int capacity), {
    if (!Module.kwWatchingLevelLinks) {
        Module.kwWatchingLevelLinks = true;
        window.addEventListener("hashchange", () => {
            if (window.location.hash.startsWith("#level=")) window.location.reload();
        });
    }
    const found = /^#level=([^&]*)/.exec(window.location.hash);
    let code = "";
    try {
        code = found ? decodeURIComponent(found[1]) : "";
    } catch (e) {
        code = found[1];  // a stray % : the decoder names what is wrong with it
    }
    const length = lengthBytesUTF8(code);
    if (out && capacity > length) stringToUTF8(code, out, capacity);
    return length;
});
// clang-format on

std::string linkedCode() {
    const int length = linkedLevelCode(nullptr, 0);
    if (length <= 0) return {};
    std::string code(static_cast<std::size_t>(length) + 1, '\0');
    linkedLevelCode(code.data(), static_cast<int>(code.size()));
    code.resize(code.find('\0'));
    return code;
}

const char* keep(std::string text) {
    run->hookText = std::move(text);
    return run->hookText.c_str();
}

const char* keepPixel(vec2 p) {
    return keep(jsonWriter().beginObject().field("x", p.x).field("y", p.y).endObject().str());
}

}  // namespace
}  // namespace kw

// Hooks for the browser tests (web/tests), returning JSON text valid until the next call.
extern "C" {

// The headless harness's state dump.
EMSCRIPTEN_KEEPALIVE const char* kw_web_state() {
    return kw::keep(kw::dumpState(kw::run->w, kw::run->w.frameIndex()));
}

// {"x","y"}: the framebuffer pixel at the centre of play-field cell (col, row), where a tap on it
// lands, as the harness's `tap COL ROW`.
EMSCRIPTEN_KEEPALIVE const char* kw_web_cellPixel(int col, int row) {
    const kw::camera* cam = kw::mainCamera(kw::run->w);
    if (!cam) return "null";
    return kw::keepPixel(cam->worldToScreen({float(col), -float(row), 0}));
}

// {"x","y"}: the framebuffer pixel at the centre of the level panel's rewind icon, where a tap
// on it lands; null outside a level.
EMSCRIPTEN_KEEPALIVE const char* kw_web_rewindIcon() {
    const kw::game* g = kw::findGame(kw::run->w);
    const kw::camera* cam = kw::mainCamera(kw::run->w);
    if (!g || !cam) return "null";
    for (const kw::game::panelData& icon : g->panelPositions)
        if (icon.type == kw::panelIcon::rewind)
            return kw::keepPixel(cam->worldToScreen({icon.pos.x, icon.pos.y, 0}));
    return "null";
}

// An active object by path ("" for the UI's selected control): {"name", "x", "y", "images"}, its
// framebuffer pixel and the sprites of the active images in its tree; null when there is none.
EMSCRIPTEN_KEEPALIVE const char* kw_web_probe(const char* path) {
    const std::string_view wanted(path ? path : "");
    kw::sceneObject* o = nullptr;
    if (wanted.empty())
        o = kw::run->w.services.ui ? kw::run->w.services.ui->selected() : nullptr;
    else
        o = kw::findByPath(wanted);
    if (!o || !o->activeInHierarchy()) return "null";
    const kw::vec2 p = kw::framebufferPixelOf(*o);
    std::vector<kw::image*> images;
    o->getComponentsInChildren(images);
    kw::jsonWriter json;
    json.beginObject().field("name", o->name).field("x", p.x).field("y", p.y).key("images").beginArray();
    for (const kw::image* i : images)
        if (i->isEnabled()) json.value(i->source ? i->source->name : std::string());
    json.endArray().endObject();
    return kw::keep(json.str());
}

// {"pointer": [x, y], "move": [x, y]}: where the input system has the pointer, in framebuffer
// pixels, and the move action's value.
EMSCRIPTEN_KEEPALIVE const char* kw_web_input() {
    const kw::inputSystem& input = kw::run->services->input();
    const kw::vec2 pointer = input.pointerPixel();
    const kw::vec2 move = input.move.readValue();
    kw::jsonWriter json;
    json.beginObject().key("pointer").beginArray().value(pointer.x).value(pointer.y).endArray();
    json.key("move").beginArray().value(move.x).value(move.y).endArray().endObject();
    return kw::keep(json.str());
}

// {"script", "aspect", "state"}: with `?record=NAME`, every input so far as a harness script
// ending in a `quit` at this step, the picture's aspect for the replay's --aspect, and the state
// dump of this same moment; null without. From the console, a player's bug report:
//   copy(JSON.parse(Module.ccall('kw_web_recording', 'string', [], [])).script)
EMSCRIPTEN_KEEPALIVE const char* kw_web_recording() {
    if (!kw::run->recorder) return "null";
    const kw::camera* cam = kw::mainCamera(kw::run->w);
    const long step = kw::run->services->input().frame();
    kw::jsonWriter json;
    json.beginObject().field("script", kw::run->recording.str() + std::to_string(step) + " quit\n");
    json.field("aspect", cam ? cam->aspect : 0.0f)
        .field("state", kw::dumpState(kw::run->w, kw::run->w.frameIndex()));
    return kw::keep(json.endObject().str());
}

// {"fullscreen", "fillScaling", "canFullscreen"}: the display options as the page carries them
// out; `fillScaling` 0 or 1 asks for whole-number or fill scaling first, -1 leaves it.
EMSCRIPTEN_KEEPALIVE const char* kw_web_display(int fillScaling) {
    kw::displayOptions& display = kw::run->w.service<kw::displayOptions>();
    if (fillScaling >= 0) display.fillScaling = fillScaling != 0;
    kw::jsonWriter json;
    json.beginObject().field("fullscreen", display.fullscreen).field("fillScaling", display.fillScaling);
    return kw::keep(json.field("canFullscreen", display.canFullscreen).endObject().str());
}

// Writes a store key and saves, as the game does when it records progress; 1 when saved.
EMSCRIPTEN_KEEPALIVE int kw_web_storeSet(const char* key, int value) {
    if (!kw::isValidStoreKey(key)) return 0;
    kw::run->store.setInt(key, value);
    return kw::run->store.save() ? 1 : 0;
}

// The player's levels as the game sees them: saves TEXT under NAME when TEXT is given (an empty
// NAME saves nothing), then {"saved", "names"}.
EMSCRIPTEN_KEEPALIVE const char* kw_web_shelf(const char* name, const char* text) {
    kw::levelShelf& shelf = kw::run->w.service<kw::levelShelf>();
    const bool saved = name && *name && text && shelf.save(name, text);
    kw::jsonWriter json;
    json.beginObject().field("saved", saved).key("names").beginArray();
    for (const std::string& each : shelf.names()) json.value(each);
    return kw::keep(json.endArray().endObject().str());
}
}

int main(int argc, char** argv) {
    using namespace kw;
    const commandLine options = parseOptions(argc, argv);
    const std::uint32_t seed =
        options.seed.value_or(std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    run = new webRun;  // never freed: the page ends the program
    run->w.random() = randomGenerator(seed);
    // The services keep their store in memory; the world reads ours, in localStorage.
    commandLine serviceOptions;
    serviceOptions.mode = runMode::headless;
    run->services = std::make_unique<appServices>(run->w, serviceOptions);
    run->w.services.store = &run->store;
    run->w.service<levelShelf>().useStorage(std::make_unique<webLevelShelf>(), "the browser's storage");
    applyStoreSettings(run->store, options.settings);

    registerGameScenes(run->w);
    startMainScene(run->w);
    if (options.level) {
        if (const std::string problem = startLevel(run->w, options.level); !problem.empty())
            std::fprintf(stderr, "kestawenna: %s\n", problem.c_str());
    }
    std::string linked = linkedCode();
    if (!linked.empty())
        if (const std::string problem = startCode(run->w, linked); !problem.empty()) {
            std::fprintf(stderr, "kestawenna: the level of the link: %s\n", problem.c_str());
            linked.clear();
        }
    // A code that checked out holds letters and digits besides what a player types between them.
    std::erase_if(linked, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    if (!options.recordPath.empty()) {
        std::string replay = "replay: kestawenna --headless --seed " + std::to_string(seed);
        if (options.level) replay += " --level " + std::to_string(options.level);
        if (!linked.empty()) replay += " --code " + linked;
        run->recorder =
            std::make_unique<inputRecorder>(run->services->input(), run->recording,
                                            replay + " --aspect PAGE_ASPECT --script " + options.recordPath);
    }
    webConfig config;
    config.sound = &run->services->audio();
    runWeb(run->w, run->services->input(), std::move(config));
}
