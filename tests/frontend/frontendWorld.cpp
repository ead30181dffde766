/*
 * Runs the game's scenes in memory for a test, with the saved text held in a device that outlives
 * the run. The constructor connects store, level files, UI and input to the world and then loads
 * the main scene. Tests act through nav(), submit() and back() or on the input directly, and
 * steps() carries the effect into the scene. Lookups that return a reference throw when their
 * object is not there.
 */
#include "frontend/frontendWorld.h"

#include <memory>
#include <stdexcept>

#include "content/gameCompleteScene.h"
#include "content/mainScene.h"
#include "harness/frontendHarness.h"
#include "harness/levelDump.h"
#include "levelplay/gameDefines.h"
#include "levelplay/staticVars.h"
#include "platform/core/sceneObject.h"
#include "platform/render/camera.h"
#include "platform/storage/storeBackend.h"

namespace kw::frontendTest {

namespace {

// Stands in for the settings file: loads from and saves to the device's string, and counts the
// saves. It keeps a reference, so the device must outlive the world.
class deviceBackend : public storeBackend {
public:
    explicit deviceBackend(device& d) : d_(d) {}
    storedText load() override { return {d_.text, "test device"}; }
    bool save(const std::string& text) override {
        d_.text = text;
        ++d_.saves;
        return true;
    }

private:
    device& d_;
};

// The entries point into `levels` without copying, so that vector must stay alive and unchanged.
// The null entry marks the end, as files_ gets a bare pointer and no count.
std::vector<embeddedFile> tableOf(
    const std::vector<std::pair<std::string, std::vector<unsigned char>>>& levels) {
    std::vector<embeddedFile> table;
    for (auto& [path, bytes] : levels) table.push_back({path.c_str(), bytes.data(), bytes.size()});
    table.push_back({nullptr, nullptr, 0});
    return table;
}

}  // namespace

// The order of the members matters: levels_ is filled first, table_ points into it, and files_
// reads table_.
frontendWorld::frontendWorld(device& d, float aspect,
                             std::vector<std::pair<std::string, std::vector<unsigned char>>> levels)
    : dev(d),
      store(std::make_unique<deviceBackend>(d)),
      levels_(std::move(levels)),
      table_(tableOf(levels_)),
      files_(std::nullopt, table_.data()) {
    w.services.store = &store;
    w.services.files = &files_;
    w.services.ui = &ui;
    w.services.input = &input;
    input.setUi(&ui);
    registerMainScene(w);
    registerThemeScenes(w);
    registerGameCompleteScene(w);
    w.loadSceneAdditive(mainSceneName);
    if (camera* cam = mainCamera(w)) cam->aspect = aspect;
}

frontendWorld::~frontendWorld() = default;

void frontendWorld::steps(int n) {
    for (int i = 0; i < n; ++i) {
        // Input goes first, so what a test pressed since the last frame is ready for this step.
        input.flush();
        w.step();
    }
}

void frontendWorld::nav(navDirection d) {
    ui.navigate(d);
    steps();
}

void frontendWorld::submit() {
    ui.submit();
    steps();
}

void frontendWorld::back() {
    ui.back();
    steps();
}

frontend& frontendWorld::fe() const {
    frontend* f = findFrontend(w);
    if (!f) throw std::logic_error("no front end loaded");
    return *f;
}

game& frontendWorld::controller() const {
    game* g = findGame(w);
    if (!g) throw std::logic_error("no level controller loaded");
    return *g;
}

std::string frontendWorld::selected() const {
    const sceneObject* s = ui.selected();
    return s ? s->name : std::string();
}

sceneObject& frontendWorld::screenObject(const char* path) const {
    sceneObject* o = fe().object().findChild(path);
    if (!o) throw std::logic_error(std::string("no front-end object ") + path);
    return *o;
}

std::string storeText(const std::vector<std::pair<std::string, int>>& values) {
    std::string text;
    for (auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

// Adds to the text and keeps what it holds. Call it before building the world, which reads the
// text at its start.
void clearLevels(device& d, const std::vector<int>& levels) {
    for (int level : levels) d.text += gameDefines::levelKey(level) + "=1\n";
}

}  // namespace kw::frontendTest
