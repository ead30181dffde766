#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levelplay/game.h"
#include "platform/core/world.h"
#include "platform/storage/resources.h"
#include "platform/storage/settingsStore.h"

namespace kw {

class soundSource;
class player;

namespace levelTest {

// 8 lines of 11 characters in the level text alphabet (. H M O % # G K W) to the 88 bytes.
// Lines are separated by newlines; blank lines and surrounding spaces are skipped.
std::vector<unsigned char> levelBytes(std::string_view text);

// A world with a small main scene around a level controller: the real piece templates, tile
// sheets of numbered placeholder sprites, a camera of the given aspect, sound sources with short
// silent clips (they keep time without a mixer), the five theme scenes and "gameComplete", and
// an in-memory store and level files.
class levelWorld {
public:
    explicit levelWorld(float aspect = 2.0f, float successSeconds = 0.5f);
    ~levelWorld();

    void putLevel(int number, std::vector<unsigned char> bytes);
    // Writes "level_number" and starts the level as the front end does.
    void startLevel(int number, game::levelStyles style = game::levelStyles::caves);
    // Starts the level and steps into its first running frame.
    void playLevel(int number, std::string_view text, game::levelStyles style = game::levelStyles::caves);
    void steps(int n);
    // Steps until nothing holds up a move any more (the characters' entrance included).
    void settle();

    game& controller() const { return *controller_; }
    playField& field() const { return controller_->field(); }
    mapObject* cell(int x, int y) const;  // x, y inside the level area
    int column(int levelColumn) const;    // play-field column of a level column
    player* character(int i) const;
    soundSource& fx(game::sfxNum fx) const;

    world w;
    settingsStore store;
    int saves = 0;

private:
    void refreshFiles();

    game* controller_ = nullptr;
    std::map<std::string, std::vector<unsigned char>> files_;
    std::vector<embeddedFile> table_;
    std::unique_ptr<resources> resources_;
};

// The placeholder tile sheets the fixture hands the controller.
struct tileSheets {
    spriteList c64, amiga, c64Gray, amigaGray, shadows, effect, amigaFrames, c64Frames;
};
const tileSheets& testSheets();

}  // namespace levelTest
}  // namespace kw
