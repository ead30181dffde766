#include "content/levelOverlays.h"

#include <charconv>
#include <stdexcept>

#include "content/menuLook.h"
#include "content/resultOverlays.h"
#include "content/selectionLook.h"
#include "content/templates/templates.h"
#include "effects/panelIcon.h"
#include "effects/rewindScript.h"
#include "effects/wipeScript.h"
#include "frontend/frontend.h"
#include "levelplay/game.h"
#include "levelplay/staticVars.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteMask.h"
#include "platform/render/spriteRenderer.h"
#include "platform/storage/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

// Above every piece, the star and the touch markers; below the confetti and the wipe.
constexpr int rewindLineOrder = 9;
constexpr int wipeOrder = 20;

// Shown when the level designer's file is missing, so a first-time player still gets a hint.
constexpr std::string_view sampleTutorials =
    "1|Walk into a monster to kick it.\\nKick them all to win!\\n\\n"
    "Tap where to go, or use the keys.\\nHold fire to rewind.\n";

const sprite* optionalSprite(const char* name) {
    return sprites().has(name) ? &sprites().get(name) : nullptr;
}

sceneObject& uiBox(sceneObject& parent, std::string name, vec2 offset, vec2 size) {
    sceneObject& box = parent.createChild(std::move(name));
    box.addComponent<uiRect>(vec2{0.5f, 0.5f}, offset, size);
    return box;
}

textLabel& centredLabel(sceneObject& parent, std::string name, std::string text, vec2 offset, vec2 size) {
    auto& label = uiBox(parent, std::move(name), offset, size).addComponent<textLabel>(std::move(text));
    label.alignment = textAlignment::centre;
    label.vertical = verticalAlignment::middle;
    return label;
}

button& labelledButton(sceneObject& parent, std::string name, const char* text, vec2 offset) {
    sceneObject& at = uiBox(parent, std::move(name), offset, {56, 16});
    auto& press = framedButton(at);
    centredLabel(at, "text", text, {0, 0}, {56, 10});
    return press;
}

// The pause menu's title lights its frame while the selection is on the menu itself (fire then
// resumes), as a selected button does; while an icon is selected the icon flashes instead. Its
// OPTIONS box sits beside it and lights the same way.
class pausedTitleLook : public script {
public:
    const game* pGame = nullptr;
    image* frame = nullptr;
    image* optionsFrame = nullptr;
    const sprite* normalFrame = nullptr;
    const sprite* selectedFrame = nullptr;

    void update() override {
        const bool menu = pGame->pauseState == game::pauseStates::menu;
        const bool onMenu = menu && pGame->panelIconIdx == panelIcon::pause;
        const bool onOptions = menu && pGame->panelIconIdx == game::pauseOptionsEntry;
        frame->source = spriteInLook(onMenu ? selectedFrame : normalFrame, !pGame->isAmiga());
        optionsFrame->source = spriteInLook(onOptions ? selectedFrame : normalFrame, !pGame->isAmiga());
        // The controller puts the title in the row it leaves free; the two share it.
        uiRect* title = frame->object().getComponent<uiRect>();
        uiRect* options = optionsFrame->object().getComponent<uiRect>();
        title->offset.x = -boxGap;
        options->anchorMin = title->anchorMin;
        options->anchorMax = title->anchorMax;
        options->offset = {boxGap, title->offset.y};
    }

    static constexpr float boxGap = 36;
};

// Opens the options asked for from the pause menu, on the frame after the press that asked, and
// takes a tap on the OPTIONS box as that press.
class pauseOptionsLink : public script {
public:
    game* pGame = nullptr;
    sceneObject* optionsBox = nullptr;

    void start() override {
        inputSystem* input = engine().services.input;
        if (!input) return;
        input->pointerPress.onStarted(*this, [this](const callbackContext&) { tapped(); });
        // The pause control steps back as Escape does: from the keys to the options, from the
        // options to the menu (Escape does it at once through the UI; this waits a frame).
        input->pause.onStarted(*this, [this](const callbackContext&) {
            const frontend* f = frontendOf(*pGame);
            if (f && f->optionsOverLevel()) closing_ = f->keysOpen() ? closing::keys : closing::options;
        });
    }

    void update() override {
        if (frontend* f = frontendOf(*pGame); f && f->optionsOverLevel()) {
            if (closing_ == closing::keys && f->keysOpen()) f->keysBack();
            if (closing_ == closing::options && !f->keysOpen()) f->optionsBack();
        }
        closing_ = closing::none;
        if (!pGame->optionsRequested || pGame->optionsOverPause) return;
        frontend* f = frontendOf(*pGame);
        pGame->optionsRequested = false;
        if (!f || pGame->pauseState != game::pauseStates::menu) return;
        pGame->optionsOverPause = true;
        f->openOptionsOverLevel();
    }

private:
    static frontend* frontendOf(const game& g) {
        return g.frontendCanvas ? g.frontendCanvas->getComponent<frontend>() : nullptr;
    }

    void tapped() {
        const inputSystem* input = engine().services.input;
        if (!isActiveAndEnabled() || !input || pGame->pauseState != game::pauseStates::menu ||
            pGame->optionsOverPause)
            return;
        if (!screenRectOf(*optionsBox).contains(input->pointerPixel())) return;
        pGame->panelIconIdx = game::pauseOptionsEntry;
        pGame->openPauseOptions();
    }

    enum class closing { none, keys, options };
    closing closing_ = closing::none;  // on the next frame, so the game's pause handler sees them up
};

void buildRewindOverlay(game& controller, sceneObject& gameObject) {
    sceneObject& overlay = controller.gameCanvas->createChild("rewindEffect");
    auto& lines = overlay.addComponent<rewindScript>();
    lines.lineTemplate = {"rewindLine",
                          [](sceneObject& o) { o.addComponent<spriteRenderer>(nullptr, rewindLineOrder); }};
    if (sprites().hasList("rewindLines")) lines.spriteImages = sprites().list("rewindLines");
    lines.gameScript = &gameObject;
    overlay.setActive(false);
    controller.rewindEffect = &overlay;
}

void buildWipe(scene& s, game& controller, sceneObject& gameObject) {
    // On the camera, so that the wipe closes in on the middle of the screen wherever the level
    // build puts the view.
    sceneObject* view = s.root().findChild("Main Camera");
    sceneObject& wipeObject = view ? view->createChild("wipe") : s.createObject("wipe");
    if (view) wipeObject.localPosition = {0, 0, -view->localPosition.z};
    auto& wipe = wipeObject.addComponent<wipeScript>();
    wipe.gameScript = &gameObject;
    if (sprites().hasList("wipeMasks")) wipe.wipeMasks = sprites().list("wipeMasks");
    // The growing silhouette covers the level; as a mask it also marks what the wipe has closed.
    sceneObject& shape = wipeObject.createChild("wipeSprite");
    wipe.wipeSprite = &shape.addComponent<spriteRenderer>(nullptr, wipeOrder);
    shape.addComponent<spriteMask>();
    shape.setActive(false);
    controller.wipe = &wipeObject;
}

void buildDialog(scene& s, game& controller) {
    sceneObject& dialog = s.createObject("pauseMenu");
    dialog.addComponent<canvas>();
    dialog.addComponent<menuLook>().pGame = &controller;
    sceneObject& frame = uiBox(dialog, "frame", {0, 0}, {150, 60});
    frame.addComponent<image>(optionalSprite("dialogFrame"), colour{0.1f, 0.1f, 0.2f, 0.95f}).border = {8, 8,
                                                                                                        8, 8};
    centredLabel(frame, "question", "", {0, -12}, {140, 10});
    labelledButton(frame, "yes", "YES", {-34, 12}).onClick.addListener([&controller] {
        controller.pauseYes();
    });
    labelledButton(frame, "no", "NO", {34, 12}).onClick.addListener([&controller] { controller.pauseNo(); });
    dialog.setActive(false);
    controller.pauseMenu = &dialog;
}

void buildPausedTitle(scene& s, game& controller) {
    sceneObject& title = s.createObject("pausedTitle");
    title.addComponent<canvas>();
    title.addComponent<menuLook>().pGame = &controller;
    // The bottom row holds only border walls beside the level (the controller moves the box to
    // the top in the narrow layout, whose icons use that row).
    sceneObject& box = title.createChild("frame");
    box.addComponent<uiRect>(vec2{0.5f, 1}, vec2{0, -8}, vec2{64, 14});
    auto& look = box.addComponent<pausedTitleLook>();
    look.normalFrame = &sprites().get("buttonFrame");
    look.selectedFrame = &sprites().get("buttonFrameSelected");
    auto& frame = box.addComponent<image>(look.normalFrame);
    frame.border = {4, 4, 4, 4};
    look.pGame = &controller;
    look.frame = &frame;
    centredLabel(box, "text", "PAUSED", {0, 0}, {60, 10}).tint = staticVars::getColour(staticVars::yellow);

    sceneObject& options = title.createChild("options");
    options.addComponent<uiRect>(vec2{0.5f, 1}, vec2{pausedTitleLook::boxGap, -8}, vec2{64, 14});
    auto& optionsFrame = options.addComponent<image>(look.normalFrame);
    optionsFrame.border = {4, 4, 4, 4};
    look.optionsFrame = &optionsFrame;
    centredLabel(options, "text", "OPTIONS", {0, 0}, {60, 10});
    auto& link = title.addComponent<pauseOptionsLink>();
    link.pGame = &controller;
    link.optionsBox = &options;
    title.setActive(false);
    controller.pausedTitle = &title;
}

std::map<int, std::string> loadTutorials(const world& w) {
    const resources builtIn;
    const resources& files = w.services.files ? *w.services.files : builtIn;
    const auto bytes = files.load(tutorialsPath);
    if (!bytes) return parseTutorials(sampleTutorials);
    return parseTutorials(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void buildTutorialCanvas(scene& s, game& controller) {
    sceneObject& tutorial = s.createObject("tutorialCanvas");
    tutorial.addComponent<canvas>();
    tutorial.addComponent<menuLook>().pGame = &controller;
    // Nine tenths of the screen wide, so that a 4:3 screen shows it whole too.
    sceneObject& panel = tutorial.createChild("Panel");
    auto& frame = panel.addComponent<uiRect>();
    frame.anchorMin = {0.05f, 0.5f};
    frame.anchorMax = {0.95f, 0.5f};
    frame.size = {0, 104};
    panel.addComponent<image>(optionalSprite("panelFrame"), colour{0.1f, 0.1f, 0.2f, 0.95f}).border = {4, 4,
                                                                                                       4, 4};
    for (const auto& [level, text] : loadTutorials(s.engine())) {
        sceneObject& page = panel.createChild("level" + std::to_string(level));
        auto& area = page.addComponent<uiRect>();
        area.fillParent();
        area.offset = {0, -10};
        area.size = {-16, -32};
        auto& label = page.addComponent<textLabel>(text);
        label.alignment = textAlignment::centre;
        page.setActive(false);
    }
    labelledButton(panel, "close", "OK", {0, 38}).onClick.addListener([&controller] {
        controller.closeTutorial();
    });
    tutorial.setActive(false);
    controller.tutorialPanel = &tutorial;
}

}  // namespace

std::map<int, std::string> parseTutorials(std::string_view text) {
    std::map<int, std::string> pages;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto bar = line.find('|');
        int level = 0;
        const auto [rest, fault] =
            std::from_chars(line.data(), line.data() + (bar == std::string_view::npos ? 0 : bar), level);
        if (bar == std::string_view::npos || fault != std::errc() || rest != line.data() + bar) continue;
        std::string page;
        for (std::size_t i = bar + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                page += '\n';
                ++i;
            } else {
                page += line[i];
            }
        }
        pages[level] = std::move(page);
    }
    return pages;
}

// Right, left, up, down.
void setHintArrows(std::array<const sprite*, 4>& arrows, const char* listName) {
    if (!sprites().hasList(listName)) return;
    const auto& list = sprites().list(listName);
    for (std::size_t i = 0; i < arrows.size() && i < list.size(); ++i) arrows[i] = list[i];
}

void buildLevelOverlays(scene& s, game& controller) {
    if (!controller.gameCanvas)
        throw std::logic_error("buildLevelOverlays: the controller's gameCanvas is not set");
    setHintArrows(controller.hintArrowsAmiga, "hintArrowsAmiga");
    setHintArrows(controller.hintArrowsC64, "hintArrowsC64");
    sceneObject& gameObject = controller.object();
    buildRewindOverlay(controller, gameObject);
    buildWipe(s, controller, gameObject);
    buildDialog(s, controller);
    buildPausedTitle(s, controller);
    buildTutorialCanvas(s, controller);
    buildResultOverlays(s, controller);
}

}  // namespace kw
