/*
 * Builds a small playable world around a level controller, with numbered sprites, silent clips and
 * levels written as text. The constructor fills in the settings and services, registers the
 * scenes, then loads "testMain", whose callback wires the controller and records its pointer. A
 * level travels from text through levelBytes into an in-memory file, and putLevel rebuilds the
 * file table before startLevel asks the controller to play. After that a test drives everything by
 * stepping the world and reads the result through the lookup helpers.
 */
#include "levelplay/levelWorld.h"

#include <array>
#include <deque>
#include <stdexcept>

#include "characters/player.h"
#include "content/frontendScreens.h"
#include "content/templates/templates.h"
#include "effects/rewindScript.h"
#include "effects/wallpaper.h"
#include "effects/wipeScript.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "levelplay/staticVars.h"
#include "model/levelAlphabet.h"
#include "platform/audio/soundAsset.h"
#include "platform/audio/soundSource.h"
#include "platform/core/frameTime.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"
#include "platform/storage/storeBackend.h"

namespace kw::levelTest {

namespace {

// Counts the saves into the fixture.
class countingBackend : public storeBackend {
public:
    // Holds a reference, so the count can still be read from the fixture once the store owns the
    // backend.
    explicit countingBackend(int& saves) : saves_(saves) {}
    storedText load() override { return {}; }
    // Reports success but keeps no text, so nothing saved here can be loaded again.
    bool save(const std::string&) override {
        ++saves_;
        return true;
    }

private:
    int& saves_;
};

// Returns pointers into store, which has to be a deque: its push_back leaves earlier elements
// where they are, while a growing vector would move them and leave the list dangling. With prefix
// "c64/" and count 110 the names run from "c64/0" to "c64/109".
spriteList numberedSheet(std::deque<sprite>& store, const std::string& prefix, int count) {
    spriteList list;
    for (int i = 0; i < count; ++i) {
        store.push_back(sprite{prefix + std::to_string(i), 16, 16, 0.5f, 0.5f, {}});
        list.push_back(&store.back());
    }
    return list;
}

// The clip's length comes from its sample count, seconds times audioSampleRate with any fraction
// cut off.
std::shared_ptr<const soundAsset> silence(const std::string& name, double seconds) {
    return soundAsset::fromClip(
        name, std::vector<float>(static_cast<std::size_t>(seconds * audioSampleRate), 0.0f));
}

soundSource& addSound(sceneObject& parent, const std::string& name, double seconds, bool loop) {
    auto& source = parent.createChild(name).addComponent<soundSource>();
    source.clip = silence(name, seconds);
    source.loop = loop;
    return source;
}

constexpr std::array<const char*, 5> themes = {"caves", "space", "egypt", "water", "spooky"};

}  // namespace

// The sheets are built on the first call and shared by later ones. The initialisers follow the
// field order of tileSheets; they all have the same type, so two swapped entries would still
// compile.
const tileSheets& testSheets() {
    static std::deque<sprite> store;
    static const tileSheets sheets{
        numberedSheet(store, "c64/", 110),        numberedSheet(store, "amiga/", 145),
        numberedSheet(store, "c64Gray/", 110),    numberedSheet(store, "amigaGray/", 145),
        numberedSheet(store, "shadow/", 6),       numberedSheet(store, "effect/", 20),
        numberedSheet(store, "amigaFrames/", 32), numberedSheet(store, "c64Frames/", 17)};
    return sheets;
}

// Each byte is the character's index in levelAlphabet, written row by row from the top.
std::vector<unsigned char> levelBytes(std::string_view text) {
    std::vector<unsigned char> bytes;
    std::size_t lines = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; text then becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        // Skipping blank lines lets a raw string open with a newline before its first row.
        if (line.empty()) continue;
        if (line.size() != game::levelWidth)
            throw std::invalid_argument("level line is not 11 characters: " + std::string(line));
        for (char c : line) {
            const auto code = levelAlphabet.find(c);
            if (code == std::string::npos)
                throw std::invalid_argument(std::string("not a level character: ") + c);
            bytes.push_back(static_cast<unsigned char>(code));
        }
        ++lines;
    }
    // Together with the width check this fixes the size: short, long or missing rows throw instead
    // of giving a shifted level.
    if (lines != game::levelHeight) throw std::invalid_argument("a level has 8 lines");
    return bytes;
}

// store is declared before saves, so the backend binds its reference before saves receives its 0.
// That works because binding does not read the value.
levelWorld::levelWorld(float aspect, float successSeconds) : store(std::make_unique<countingBackend>(saves)) {
    staticVarsOf(w).musicVolume = 80;
    staticVarsOf(w).fxVolume = 60;
    w.services.store = &store;
    refreshFiles();

    // aspect and successSeconds are captured by value because the world keeps the callback after
    // the constructor's parameters are gone. The captured this ties the fixture to its address, so
    // it must not be moved.
    w.registerScene("testMain", [this, aspect, successSeconds](scene& s) {
        sceneObject& cameraObject = s.createObject("Main Camera");
        cameraObject.localPosition = {0, 0, -10};
        auto& cam = cameraObject.addComponent<camera>();
        // The view is 9 units high, twice this size, and 9 times the aspect wide, so 18 units at
        // the default 2.0.
        cam.orthographicSize = 4.5f;
        cam.aspect = aspect;

        sceneObject& gameObject = s.createObject("game");
        gameObject.addComponent<playField>();
        auto& g = gameObject.addComponent<game>();
        // controller() and field() dereference this pointer, so neither may be used before the
        // scene has been built.
        controller_ = &g;
        sceneObject& canvasObject = s.createObject("gameCanvas");
        g.gameCanvas = &canvasObject;
        g.touchRendererTemplate = touchMarkerTemplate(nullptr);
        g.touchRenderer = &s.engine().instantiate(g.touchRendererTemplate, &canvasObject);
        sceneObject& overlay = canvasObject.createChild("rewindEffect");
        overlay.addComponent<rewindScript>();
        overlay.setActive(false);
        g.rewindEffect = &overlay;

        g.wallTemplate = wallTemplate();
        g.ladderTemplate = ladderTemplate();
        const spriteList& effect = testSheets().effect;
        const objectTemplate explosion = explosionTemplate(effect, effect);
        g.monsterTemplate = monsterTemplate(explosion);
        g.rockTemplate = rockTemplate(rockDustTemplate(effect, effect));
        g.dirtTemplate = dirtTemplate(dirtDustTemplate(effect, effect));
        g.ghostTemplate = ghostTemplate(explosion);
        characterArt characters;
        // Both characters and their gray variants share one sheet, so a frame's name does not tell
        // them apart.
        characters.kestaFramesAmiga = characters.wennaFramesAmiga = characters.kestaFramesAmigaGray =
            characters.wennaFramesAmigaGray = testSheets().amigaFrames;
        characters.kestaFramesC64 = characters.wennaFramesC64 = characters.kestaFramesC64Gray =
            characters.wennaFramesC64Gray = testSheets().c64Frames;
        characters.bubblesAmiga = characters.bubblesC64 = testSheets().effect;
        characters.starSprites = testSheets().effect;
        g.kestaTemplate = kestaTemplate(characters);
        g.backdropTemplate = backdropTemplate();
        g.bgShadowTemplate = bgShadowTemplate(testSheets().shadows, testSheets().shadows);
        g.confettiCannon = confettiCannonTemplate(nullptr);
        g.field().tilesC64 = testSheets().c64;
        g.field().tilesAmiga = testSheets().amiga;
        g.field().tilesC64Gray = testSheets().c64Gray;
        g.field().tilesAmigaGray = testSheets().amigaGray;

        sceneObject& effects = gameObject.createChild("fx");
        // The sources are stored in sfxNum order, which fx() relies on when it indexes by the enum
        // value.
        for (int i = 0; i < game::sfxCount; ++i)
            g.fxSources[i] = &addSound(effects, "fx" + std::to_string(i), 0.1, false);
        g.successTune = &addSound(gameObject, "success", successSeconds, false);

        sceneObject& wipeObject = s.createObject("wipe");
        auto& wipe = wipeObject.addComponent<wipeScript>();
        wipe.gameScript = &gameObject;
        g.wipe = &wipeObject;

        g.frontendCanvas = &s.createObject("frontendCanvas");
        g.wallpaper = &buildWallpaper(s, false, 0.0f);
    });
    for (const char* theme : themes)
        w.registerScene(theme, [](scene& s) { addSound(s.createObject("music"), "tune", 2.0, true); });
    w.registerScene("gameComplete", [](scene& s) { s.createObject("Main Camera").addComponent<camera>(); });
    // Loaded last, when the services are set and the theme scenes can already be found by name.
    w.loadSceneAdditive("testMain");
}

levelWorld::~levelWorld() = default;

// The table holds raw pointers into files_, and resources reads the table in place, so both are
// rebuilt after every change to files_. The services pointer must follow, since the old resources
// object is destroyed here.
void levelWorld::refreshFiles() {
    table_.clear();
    for (auto& [path, bytes] : files_) table_.push_back({path.c_str(), bytes.data(), bytes.size()});
    // The table is passed without a length, so this null entry marks its end.
    table_.push_back({nullptr, nullptr, 0});
    resources_ = std::make_unique<resources>(std::nullopt, table_.data());
    w.services.files = resources_.get();
}

void levelWorld::putLevel(int number, std::vector<unsigned char> bytes) {
    // The number is padded to three digits: 2 gives "Levels/lv_002", 47 gives "Levels/lv_047" and
    // 100 gives "Levels/lv_100". Using a number again replaces that level.
    files_["Levels/lv_" +
           std::string(number < 10    ? "00"
                       : number < 100 ? "0"
                                      : "") +
           std::to_string(number)] = std::move(bytes);
    refreshFiles();
}

// startGame takes no arguments, so the number and the style have to be in place before the call.
void levelWorld::startLevel(int number, game::levelStyles style) {
    store.setInt(gameDefines::levelNumber, number);
    field().levelStyle = style;
    controller().startGame();
}

void levelWorld::playLevel(int number, std::string_view text, game::levelStyles style) {
    // Malformed text throws in levelBytes, before the files or the store are touched.
    putLevel(number, levelBytes(text));
    startLevel(number, style);
    steps(4);
}

void levelWorld::steps(int n) {
    for (int i = 0; i < n; ++i) w.step();
}

// Gives up after 600 frames, ten seconds at 60 a second. The condition is checked again after the
// loop because the loop also ends when the frames run out.
void levelWorld::settle() {
    for (int frame = 0; frame < 60 * 10 && field().animationsBlockPlayer(); ++frame) w.step();
    if (field().animationsBlockPlayer()) throw std::runtime_error("the level did not settle in ten seconds");
}

// The cast is unchecked, so the caller must know that the cell holds a mapObject or nothing.
mapObject* levelWorld::cell(int x, int y) const {
    return static_cast<mapObject*>(field().cellAt(column(x), field().levelStartTileY + y));
}

int levelWorld::column(int levelColumn) const { return field().levelStartTileX + levelColumn; }

// A bad index throws from at(); a negative one turns into a huge unsigned value and throws too.
player* levelWorld::character(int i) const {
    return &asPlayer(*field().playerList.at(static_cast<std::size_t>(i)));
}

soundSource& levelWorld::fx(game::sfxNum fx) const { return *controller().fxSources[static_cast<int>(fx)]; }

}  // namespace kw::levelTest
