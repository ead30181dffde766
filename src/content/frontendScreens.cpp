/*
 * Builds the front end as a tree of UI objects and wires its buttons to the `frontend` script.
 * buildFrontendScreens makes the canvas and the script first, because the screen builders store
 * pointers in the script's fields and their listeners call back into it. The builders share small
 * helpers that place rows, buttons, sliders and panels in framebuffer pixels. The main screen is
 * left active, the other screens and the panels start hidden, and level select is stored only as a
 * template. buildWallpaper makes the logo and its decals as world sprites, with a mode for the
 * finale.
 */
#include "content/frontendScreens.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "content/editorScreens.h"
#include "content/menuLook.h"
#include "content/screenLayout.h"
#include "content/selectionLook.h"
#include "effects/wallpaper.h"
#include "frontend/frontend.h"
#include "frontend/optionKeys.h"
#include "levelplay/game.h"
#include "levelplay/staticVars.h"
#include "platform/audio/soundLibrary.h"
#include "platform/audio/soundSource.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteMask.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rawImage.h"
#include "platform/ui/slider.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

using namespace layout;

namespace {

// ---- Little scripts of the layout ----

// The number beside a volume slider.
class sliderReadout : public script {
public:
    // Must be set before the first update, which reads it without a check; volumeSlider sets it as
    // soon as it adds the script.
    slider* source = nullptr;

    void update() override {
        // Rewritten on each update, so the number follows the slider whatever moved it. The cast
        // drops the fraction: 49.9 shows as 49.
        if (auto* text = object().getComponent<textLabel>())
            text->setText(std::to_string(static_cast<int>(source->value())));
    }
};

// ---- Layout helpers (framebuffer pixels; the screen is 144 high and 192 to 336 wide) ----

colour paletteColour(staticVars::colours c) { return staticVars::getColour(c); }

// A row across the screen, `inset` pixels in from each side, centred `y` pixels from the top.
sceneObject& row(sceneObject& parent, std::string name, float y, float height, float inset) {
    // The anchors span the parent's width and the size is added to that span: an inset of 8 on a
    // 192-pixel screen gives 192 - 16 = 176 pixels.
    return stretch(parent, std::move(name), {0, 0}, {1, 0}, {0, y}, {-2 * inset, height});
}

// The anchor is a fraction of the parent and the offset is in pixels from that point, y downwards:
// {0.5, 1} with {0, -17} is centred 17 pixels above the bottom edge. The caller adds the click
// listener.
button& menuButton(sceneObject& parent, std::string name, const char* caption, vec2 anchor, vec2 offset,
                   vec2 size) {
    sceneObject& o = place(parent, std::move(name), anchor, offset, size);
    return captionButton(o, caption);
}

// A back button at the bottom centre of a screen.
button& backButton(sceneObject& screen, std::string name) {
    // On a screen of 144 rows the centre falls at 144 - 17 = 127, so the button fills rows 118 to
    // 136. KEYS and RESET use the same -17 to line up with it.
    return menuButton(screen, std::move(name), "BACK", {0.5f, 1}, {0, -17}, {56, 18});
}

// Sets the clip and the looping only; the volume is left alone and nothing starts to play here.
// Each source gets a child object of its own.
soundSource& addSound(sceneObject& parent, const char* objectName, const char* sound, bool loop) {
    auto& source = parent.createChild(objectName).addComponent<soundSource>();
    source.clip = sounds().get(sound);
    source.loop = loop;
    return source;
}

// A dark framed backing over the whole screen, so text stays readable over the wallpaper.
void backing(sceneObject& screen) {
    frameImage(stretch(screen, "backing", {0, 0}, {1, 1}, {}, {-8, -8}), "panelFrame", 4);
}

void screenTitle(sceneObject& screen, const char* text) {
    addText(row(screen, "title", 12, 8, 8), text, textAlignment::centre, paletteColour(staticVars::yellow));
}

// Body text between the title and the back button.
textLabel& screenBody(sceneObject& screen, std::string text) {
    // The box is 52 pixels shorter than the screen and centred 4 higher: of 144 rows it takes 22
    // to 114, below the title (8 to 16) and above the back button (from 118). A longer text has to
    // fit in those 92 rows.
    sceneObject& body = stretch(screen, "body", {0, 0}, {1, 1}, {0, -4}, {-20, -52});
    textLabel& label = addText(body, std::move(text), textAlignment::centre);
    label.lineSpacing = 1;
    return label;
}

// ---- The screens ----

void buildMainScreen(sceneObject& canvasObject, frontend& f) {
    sceneObject& screen = fill(canvasObject, "mainScreen");
    // Below the logo, which the wallpaper draws in the world above them.
    const vec2 size{84, 18};
    // PLAY and MAKE share the first row.
    auto& play = menuButton(screen, "buttonPlayGame", "PLAY", {0.5f, 0}, {-22, 68}, {40, 18});
    // Two buttons of 40 pixels, centred at -22 and 22, leave a gap of 4 and span 84 together, the
    // width of the buttons below.
    auto& make = menuButton(screen, "buttonMake", "MAKE", {0.5f, 0}, {22, 68}, {40, 18});
    auto& options = menuButton(screen, "buttonOptions", "OPTIONS", {0.5f, 0}, {0, 90}, size);
    auto& credits = menuButton(screen, "buttonCredits", "CREDITS", {0.5f, 0}, {0, 112}, size);
    auto& howToPlay = menuButton(screen, "buttonHowToPlay", "HOW TO PLAY", {0.5f, 0}, {0, 134}, size);
    // Where the hidden how-to-play button would be; the front end hides it where the program
    // cannot end itself.
    auto& quit = menuButton(screen, "buttonQuit", "QUIT", {0.5f, 0}, {0, 134}, size);
    // The listeners hold f by reference, so the script must stay in place for as long as a button
    // can be pressed; it sits on the canvas object that the screens hang from.
    play.onClick.addListener([&f] { f.startLevelSelect(); });
    make.onClick.addListener([&f] { f.startEditor(); });
    options.onClick.addListener([&f] { f.startOptions(); });
    credits.onClick.addListener([&f] { f.startCredits(); });
    howToPlay.onClick.addListener([&f] { f.startHowToPlay(); });
    quit.onClick.addListener([&f] { f.startQuit(); });
    f.mainScreen = &screen;
    f.buttonPlayGame = &play.object();
    f.buttonMake = &make.object();
    f.buttonOptions = &options.object();
    f.buttonCredits = &credits.object();
    f.buttonHowToPlay = &howToPlay.object();
    f.buttonQuit = &quit.object();
}

// The backing comes first so that it lies behind the title and the body. The screen is switched
// off last, and the front end reaches it through the pointer stored just before.
void buildCreditsScreen(sceneObject& canvasObject, frontend& f) {
    sceneObject& screen = fill(canvasObject, "creditsScreen");
    backing(screen);
    screenTitle(screen, "CREDITS");
    screenBody(screen,
               "<color=#eecc55>KESTA & WENNA</color>\n"
               "Design, art, music and code\nby the Kesta & Wenna team.\n\n"
               "<color=#99bbbb>Made with</color>\n"
               "C++, SDL2, CMake, GoogleTest, emscripten and stb.\n\n"
               "Thanks for playing!");
    auto& back = backButton(screen, "buttonCreditsBack");
    back.onClick.addListener([&f] { f.clickBack(); });
    f.creditsScreen = &screen;
    f.buttonCreditsBack = &back.object();
    screen.setActive(false);
}

void buildHowToPlayScreen(sceneObject& canvasObject, frontend& f) {
    sceneObject& screen = fill(canvasObject, "howToPlayScreen");
    backing(screen);
    screenTitle(screen, "HOW TO PLAY");
    screenBody(screen,
               "Walk into every <color=#dd8877>monster</color> and <color=#dd8877>ghost</color> to clear the "
               "level.\n"
               "Tap a cell in line with your character to walk or climb there, tap the other one to switch.\n"
               "Push rocks, dig dirt, and hold fire to rewind.");
    auto& back = backButton(screen, "buttonHowToPlayBack");
    back.onClick.addListener([&f] { f.clickBack(); });
    f.howToPlayScreen = &screen;
    f.buttonHowToPlayBack = &back.object();
    screen.setActive(false);
}

// A 0–100 slider: track, handle in "Handle Slide Area/Handle", and a readout beside it.
slider& volumeSlider(sceneObject& screen, const char* name, const char* caption, float y) {
    // The caption and the readout are named after the slider: "musicSlider" gets
    // "musicSliderLabel" and "musicSliderValue". All three share y, which keeps them on one line.
    addText(place(screen, std::string(name) + "Label", {0.5f, 0}, {-60, y}, {48, 8}), caption,
            textAlignment::left);

    sceneObject& o = place(screen, name, {0.5f, 0}, {10, y}, {84, 14});
    auto& control = o.addComponent<slider>();
    control.minValue = 0;
    control.maxValue = 100;
    control.keyStep = 5;
    // A marker behind the track shows the selection; the handle keeps its colour.
    control.tints.selected = white;
    // Created before the track and the handle so that it lies behind them. It is 4 pixels wider
    // and 2 higher than the slider, so a rim shows 2 pixels at the sides and 1 above and below.
    sceneObject& marker = stretch(o, "selectedMarker", {0, 0}, {1, 1}, {}, {4, 2});
    frameImage(marker, "buttonFrameSelected", 4);
    marker.setActive(false);
    frameImage(stretch(o, "Background", {0, 0.5f}, {1, 0.5f}, {}, {0, 6}), "sliderTrack", 3);

    // Narrower than the slider by 4 pixels at each end, half the width of the handle, so a handle
    // centred on either end of this area still stays within the slider's 84 pixels.
    sceneObject& area = stretch(o, "Handle Slide Area", {0, 0}, {1, 1}, {}, {-8, 0});
    sceneObject& handle = place(area, "Handle", {0, 0.5f}, {}, {8, 12});
    auto& handleImage = handle.addComponent<image>(art("sliderHandle"), paletteColour(staticVars::lightBlue));
    control.handleRect = handle.getComponent<uiRect>();
    control.targetGraphic = &handleImage;
    o.addComponent<selectionLook>().marker = &marker;

    // The label starts empty; sliderReadout writes the number on its first update.
    sceneObject& readout = place(screen, std::string(name) + "Value", {0.5f, 0}, {72, y}, {20, 8});
    addText(readout, "", textAlignment::right);
    readout.addComponent<sliderReadout>().source = &control;
    return control;
}

// A choice with its tick in child "lock".
button& tickButton(sceneObject& screen, const char* name, const char* caption, float x, float y,
                   float width = 56, float height = 18) {
    sceneObject& o = place(screen, name, {0.5f, 0}, {x, y}, {width, height});
    button& press = framedButton(o);
    place(o, "lock", {0, 0.5f}, {2, 0}, {16, 16}, {0, 0.5f}).addComponent<image>(art("tick"));
    // The caption gives up 18 pixels of width and moves 8 to the right: in a button of 56 it is
    // centred between 17 and 55, beside the tick instead of across the whole button.
    addText(stretch(o, "text", {0, 0}, {1, 1}, {8, 0}, {-18, 0}), caption, textAlignment::centre);
    return press;
}

// A caption and two ticked choices beside it, in the options' rows of 16 pixels. The first
// choice is centred right of the sliders' centre, so that right from it never lands on a slider.
std::pair<button*, button*> choiceRow(sceneObject& screen, const char* label, float y, const char* firstName,
                                      const char* first, const char* secondName, const char* second) {
    addText(place(screen, std::string(firstName) + "Label", {0.5f, 0}, {-60, y}, {48, 8}), label,
            textAlignment::left);
    // Braces evaluate from left to right, so the first choice is also the earlier child. Measured
    // from the screen's centre the two cover -16 to 38 and 41 to 95, which just fits the 96 pixels
    // to the edge of the narrowest screen.
    return {&tickButton(screen, firstName, first, 11, y, 54, 16),
            &tickButton(screen, secondName, second, 68, y, 54, 16)};
}

void buildOptionsScreen(sceneObject& canvasObject, frontend& f) {
    sceneObject& screen = fill(canvasObject, "optionsScreen");
    backing(screen);
    screenTitle(screen, "OPTIONS");

    // The row centres leave no overlap: the sliders, 14 high, take rows 19 to 33 and 34 to 48, the
    // tick rows, 16 high, start at 49, 66, 83 and 100, and the last ends at 116, two above BACK. A
    // taller row means moving those after it.
    f.musicSlider = &volumeSlider(screen, "musicSlider", "MUSIC", 26);
    f.musicSlider->onValueChanged.addListener([&f](float) { f.changeMusicVolume(); });
    f.fxSlider = &volumeSlider(screen, "fxSlider", "EFFECTS", 41);
    f.fxSlider->onValueChanged.addListener([&f](float) { f.changeFXVolume(); });

    // The pair goes straight into the two fields. The listeners are added through those fields, so
    // this must come before them.
    std::tie(f.eightBitButton, f.sixteenBitButton) =
        choiceRow(screen, "GRAPHICS", 57, "eightBitButton", "8-BIT", "sixteenBitButton", "16-BIT");
    f.eightBitButton->onClick.addListener([&f] { f.eightBit(); });
    f.sixteenBitButton->onClick.addListener([&f] { f.sixteenBit(); });
    std::tie(f.sharpButton, f.fillButton) =
        choiceRow(screen, "SCALING", 74, "sharpButton", "SHARP", "fillButton", "FILL");
    f.sharpButton->onClick.addListener([&f] { f.sharpScaling(); });
    f.fillButton->onClick.addListener([&f] { f.fillScaling(); });
    f.flashingButton = &tickButton(screen, "flashingButton", "REDUCE FLASHING", 0, 91, 172, 16);
    f.flashingButton->onClick.addListener([&f] { f.toggleReduceFlashing(); });
    // Straight above BACK, so that one step up from there reaches it; hidden where the device
    // cannot go fullscreen, which leaves REDUCE FLASHING one step up.
    f.fullscreenButton = &tickButton(screen, "fullscreenButton", "FULLSCREEN", 0, 108, 172, 16);
    f.fullscreenButton->onClick.addListener([&f] { f.toggleFullscreen(); });

    // KEYS covers -84 to -40 from the centre and BACK -28 to 28, so a wider button here soon meets
    // either BACK or the edge of the backing.
    auto& keys = menuButton(screen, "buttonKeys", "KEYS", {0.5f, 1}, {-62, -17}, {44, 18});
    keys.onClick.addListener([&f] { f.startKeys(); });
    auto& back = backButton(screen, "buttonOptionsBack");
    back.onClick.addListener([&f] { f.optionsBack(); });
    f.optionsScreen = &screen;
    f.buttonOptionsBack = &back.object();
    f.buttonKeys = &keys.object();
    screen.setActive(false);
}

// The key screen: two columns of four actions, each a caption and a button showing its key.
void buildKeysScreen(sceneObject& canvasObject, frontend& f) {
    sceneObject& screen = fill(canvasObject, "keysScreen");
    backing(screen);
    screenTitle(screen, "KEYS");
    const auto& captions = optionKeys::actionCaptions;
    // In the order of boundAction, because the loop casts the index to the action and reads the
    // caption by the same index. A further action needs a name here too: its entry would otherwise
    // be null, and a string cannot be built from that.
    constexpr std::array<const char*, boundActionCount> names = {
        "keyLeft", "keyRight", "keyUp", "keyDown", "keyFire", "keySwitch", "keyPause", "keyHint"};
    for (std::size_t i = 0; i < boundActionCount; ++i) {
        // Indices 0 to 3 fill the left column and 4 to 7 the right. For i = 5 x is 4 and y is 30 +
        // 20 * 1 = 50, the second row on the right.
        const float x = i < 4 ? -96 : 4;
        const float y = 30 + 20 * static_cast<float>(i % 4);
        // Placed by the middle of its left edge, like the button after it, so x is where the entry
        // starts: 42 pixels of caption, a gap of 2 and 48 of button make 92. The columns cover -96
        // to -4 and 4 to 96, the full width of a 192-pixel screen.
        addText(place(screen, std::string(names[i]) + "Label", {0.5f, 0}, {x, y}, {42, 8}, {0, 0.5f}),
                captions[i], textAlignment::right);
        sceneObject& o = place(screen, names[i], {0.5f, 0}, {x + 44, y}, {48, 18}, {0, 0.5f});
        // Within the loop this name hides the row() helper, which the status line after the loop
        // calls again.
        button& row = framedButton(o);
        addText(fill(o, "key"), "", textAlignment::centre, paletteColour(staticVars::yellow));
        const auto action = static_cast<boundAction>(i);
        // The action is copied into the listener because it differs on each pass and is gone when
        // the pass ends; f outlives the loop and is held by reference.
        row.onClick.addListener([&f, action] { f.chooseKey(action); });
        f.keyRows[i] = &row;
    }
    // Takes rows 106 to 114, between the last key button, which ends at 99, and the back button,
    // which starts at 118.
    f.keysStatus = &addText(row(screen, "status", 110, 8, 8), "", textAlignment::centre,
                            paletteColour(staticVars::teal));
    auto& reset = menuButton(screen, "buttonKeysReset", "RESET", {0.5f, 1}, {-66, -17}, {48, 18});
    reset.onClick.addListener([&f] { f.resetKeys(); });
    auto& back = backButton(screen, "buttonKeysBack");
    back.onClick.addListener([&f] { f.keysBack(); });
    f.keysScreen = &screen;
    f.buttonKeysBack = &back.object();
    screen.setActive(false);
}

// A modal panel over a screen: the screen below dimmed, a framed box and its text (the first
// label inside); the callers add its buttons. Its width follows the screen: 183 pixels at 4:3,
// 259 at 21:9.
sceneObject& modalPanel(sceneObject& canvasObject, const char* name, float height, std::string text) {
    // The anchors cover 0.764 - 0.236 = 0.528 of the width and 82 pixels are added: 0.528 * 192 +
    // 82 is about 183. Both vertical anchors are 0.5, so the height stays as given and the panel
    // is centred.
    sceneObject& panel = stretch(canvasObject, name, {0.236f, 0.5f}, {0.764f, 0.5f}, {}, {82, height});
    // Wide enough to cover any screen around the centred panel.
    stretch(panel, "dim", {0, 0}, {1, 1}, {}, {400, 400})
        .addComponent<image>(nullptr, colour{0, 0, 0, 0.45f});
    // An opaque fill, 2 pixels in from the panel's edges, that keeps the dimmed screen from
    // showing through behind the text.
    stretch(panel, "shade", {0, 0}, {1, 1}, {}, {-4, -4})
        .addComponent<image>(nullptr, colour{0.07f, 0.07f, 0.13f, 1});
    frameImage(fill(panel, "frame"), "dialogFrame", 8);
    // Leaves 10 pixels free at the top and 30 at the bottom for the buttons. In the quit panel, 56
    // high, the text gets rows 10 to 26 and the buttons 32 to 50.
    textLabel& label = addText(stretch(panel, "text", {0, 0}, {1, 1}, {0, -10}, {-20, -40}), std::move(text),
                               textAlignment::centre);
    label.lineSpacing = 1;
    panel.setActive(false);
    return panel;
}

// A modal panel over level select with a close button.
sceneObject& hintPanel(sceneObject& canvasObject, const char* name, const char* closeName, float height,
                       std::string text) {
    sceneObject& panel = modalPanel(canvasObject, name, height, std::move(text));
    // No listener is added here: buildPanels finds the button by this name and uses the result
    // without a check, so the name must be the same in both places.
    menuButton(panel, closeName, "OK", {0.5f, 1}, {0, -15}, {40, 18});
    return panel;
}

// "QUIT?" with YES on the left and NO on the right; NO comes first among the children, so it is
// the button the panel opens on and keeps the selection in.
sceneObject& quitQuestion(sceneObject& canvasObject, frontend& f) {
    sceneObject& panel = modalPanel(canvasObject, "quitPanel", 56, "QUIT?");
    menuButton(panel, "quitNo", "NO", {0.5f, 1}, {30, -15}, {48, 18}).onClick.addListener([&f] {
        f.quitNo();
    });
    menuButton(panel, "quitYes", "YES", {0.5f, 1}, {-30, -15}, {48, 18}).onClick.addListener([&f] {
        f.quitYes();
    });
    return panel;
}

void buildPanels(sceneObject& canvasObject, frontend& f) {
    f.tutorialPanel = &hintPanel(canvasObject, "tutorialPanel", "tutorialClose", 140, "");
    f.tutorialPanel->findChild("tutorialClose")->getComponent<button>()->onClick.addListener([&f] {
        f.closeTutorial();
    });
    f.tutorial100Panel =
        &hintPanel(canvasObject, "tutorial100Panel", "tutorial100Close", 80,
                   "LEVEL 100 IS THE FINALE.\nCLEAR <color=#dd8877>99 LEVELS</color>\nTO OPEN IT.");
    f.tutorial100Panel->findChild("tutorial100Close")->getComponent<button>()->onClick.addListener([&f] {
        f.close100Tutorial();
    });
    f.quitPanel = &quitQuestion(canvasObject, f);
}

// ---- The level-select template ----

std::string twoDigits(int n) {
    // Pads to at least two digits: 7 gives "07" and 12 gives "12". From 10 up the string starts
    // with no zeros at all, that is, empty.
    std::string s(n < 10 ? 1 : 0, '0');
    return s += std::to_string(n);
}

void levelButton(sceneObject& panelObject, int j) {
    constexpr int columns = 5, rows = 4;
    // Centres the button in its cell, filling the grid row by row: j = 7 is column 2 of row 1, so
    // the anchor is {2.5 / 5, 1.5 / 4} = {0.5, 0.375} and the name "button08". The division by
    // columns must stay in integers, or the buttons of a row would step downwards.
    const vec2 anchor{(static_cast<float>(j % columns) + 0.5f) / columns,
                      (static_cast<float>(j / columns) + 0.5f) / rows};
    sceneObject& o = place(panelObject, "button" + twoDigits(j + 1), anchor, {}, {35, 19});
    framedButton(o);
    // Wide enough for three digits of either font; the status sprites keep clear of it.
    addText(stretch(o, "number", {0, 0}, {0, 1}, {3, 0}, {21, 0}, {0, 0.5f}), "000", textAlignment::left);
    place(o, "status", {1, 0.5f}, {}, {16, 16}, {1, 0.5f}).addComponent<image>(art("padlock"));
}

// `captionLeft` pixels on the left are kept free for a picture.
sceneObject& arrowButton(sceneObject& container, const char* name, const char* caption, float captionLeft) {
    sceneObject& o = fill(container, name);
    framedButton(o);
    // Moving right by half of what the width loses puts all the free space on the left: 16 pixels
    // off a 32-pixel button leave the caption between 16 and 32, and 0 keeps it in the middle.
    addText(stretch(o, "text", {0, 0}, {1, 1}, {captionLeft / 2, 0}, {-captionLeft, 0}), caption,
            textAlignment::centre);
    return o;
}

// Serves as the template's builder and gets just the new object, so it adds no listeners and sets
// none of the front end's fields.
void buildLevelSelect(sceneObject& screen) {
    screen.addComponent<uiRect>().fillParent();

    // Everything spans half the screen plus 90 pixels: nearly all of a 4:3 screen, and a compact
    // block in the middle of a 21:9 one.
    sceneObject& title = stretch(screen, "title", {0.25f, 0}, {0.75f, 0}, {0, 2}, {90, 32}, {0.5f, 0});
    frameImage(fill(title, "backing"), "panelFrame", 4);
    addText(row(title, "chapterNumber", 6, 8, 4), "", textAlignment::centre,
            paletteColour(staticVars::yellow));
    addText(row(title, "chapterTitle", 16, 8, 4), "", textAlignment::centre);
    addText(row(title, "complete", 26, 8, 4), "", textAlignment::centre, paletteColour(staticVars::teal));

    // At 4:3 the panel is 188 wide, so each of the five columns has 37.6 pixels for a button of
    // 35, and each of the four rows has 21 for one of 19.
    sceneObject& panelObject = stretch(screen, "Panel", {0.25f, 0}, {0.75f, 0}, {0, 37}, {92, 84}, {0.5f, 0});
    // 20 is the 5 columns times the 4 rows of levelButton's grid; change them together.
    for (int j = 0; j < 20; ++j) levelButton(panelObject, j);

    sceneObject& prevNext = stretch(screen, "prevNext", {0.25f, 1}, {0.75f, 1}, {0, -3}, {90, 18}, {0.5f, 1});
    arrowButton(place(prevNext, "prevContainer", {0, 0.5f}, {}, {32, 18}, {0, 0.5f}), "prevChapter", "<", 0);
    menuButton(prevNext, "back", "BACK", {0.5f, 0.5f}, {}, {56, 18});
    sceneObject& next = arrowButton(place(prevNext, "nextContainer", {1, 0.5f}, {}, {32, 18}, {1, 0.5f}),
                                    "nextChapter", ">", 16);
    place(next, "lock", {0, 0.5f}, {2, 0}, {16, 16}, {0, 0.5f}).addComponent<rawImage>(art("chapterLock"));
}

}  // namespace

sceneObject& buildWallpaper(scene& s, bool finale, float logoY) {
    sceneObject& paper = s.createObject("wallpaper");
    auto& script = paper.addComponent<wallpaper>();
    script.caveTexture = art("decalCaves");
    script.spaceTexture = art("decalSpace");
    script.egyptTexture = art("decalEgypt");
    script.waterTexture = art("decalWater");
    script.spookyTexture = art("decalSpooky");
    script.starTexture = art("decalStar");
    // In the finale the script's pointer keeps its default, as no such child is made.
    if (!finale)
        script.wallpaperDecal =
            &paper.createChild("wallpaperDecal")
                 .addComponent<spriteRenderer>(art("decalStar"), frontendOrder::wallpaperDecal);

    auto& logoDecal = paper.createChild("logoDecal")
                          .addComponent<spriteRenderer>(art("decalStar"), frontendOrder::logoDecal);
    // Confines the decal to the logo's shape. It is drawn over the logo's background and under the
    // overlay, by the orders -30, -20 and -10.
    logoDecal.masking = maskInteraction::visibleInsideMask;
    script.logoDecal = &logoDecal;

    sceneObject& mask = paper.createChild("logoMask");
    // The mask and the overlay need the same height, or the colours would no longer line up with
    // the logo drawn over them. The background is the mask's child and moves with it.
    mask.localPosition = {0, logoY, 0};
    script.logoMask = &mask.addComponent<spriteMask>(art("logoMask"));
    script.logoBG = &mask.createChild("logoBackground")
                         .addComponent<spriteRenderer>(art("logoBackground"), frontendOrder::logoBackground);

    sceneObject& overlay = paper.createChild("logoOverlay");
    overlay.localPosition = {0, logoY, 0};
    overlay.addComponent<spriteRenderer>(art("logo"), frontendOrder::logo);
    return paper;
}

void buildFrontendScreens(scene& s, game& controller) {
    sceneObject& canvasObject = s.createObject("frontendCanvas");
    canvasObject.addComponent<canvas>();
    auto& f = canvasObject.addComponent<frontend>();
    f.pGame = &controller;
    f.fxButton = &addSound(canvasObject, "click", "click", false);
    f.titleTune = &addSound(canvasObject, "titleTune", "title", true);
    f.playerInput = &canvasObject.createChild("playerInput");
    canvasObject.addComponent<menuLook>().pGame = &controller;

    buildMainScreen(canvasObject, f);
    buildCreditsScreen(canvasObject, f);
    buildOptionsScreen(canvasObject, f);
    buildKeysScreen(canvasObject, f);
    buildHowToPlayScreen(canvasObject, f);
    buildEditorScreens(canvasObject, f, controller);
    buildPanels(canvasObject, f);
    f.levelSelectScreenTemplate = objectTemplate{"levelSelectScreen", buildLevelSelect};
    f.padlockTexture = art("padlock");
    f.tickTexture = art("tick");

    // The wallpaper hangs from the scene and not from the canvas, since its sprites are drawn in
    // the world. Its parts are then looked up by the names buildWallpaper gives them, so a rename
    // there must be repeated here.
    sceneObject& paper = buildWallpaper(s, false, logoCentreY);
    f.pWallpaper = paper.getComponent<wallpaper>();
    f.logoMask = paper.findChild("logoMask");
    f.logoOverlay = paper.findChild("logoOverlay");

    controller.frontendCanvas = &canvasObject;
    controller.wallpaper = &paper;
}

}  // namespace kw
