#pragma once
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "levelplay/game.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/storage/resources.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/uiSystem.h"

namespace kw::frontendTest {

// What the store keeps between runs of the program: the saved text, and how often it was saved.
struct device {
    std::string text;
    int saves = 0;
};

// One run of the program on a device: the real main scene, theme scenes and game-complete scene,
// a store read from the device at start, the UI and input systems, no mixer (sounds keep time
// without one) and level files given by the test.
class frontendWorld {
public:
    explicit frontendWorld(device& d, float aspect = 2.0f,
                           std::vector<std::pair<std::string, std::vector<unsigned char>>> levels = {});
    ~frontendWorld();
    frontendWorld(const frontendWorld&) = delete;
    frontendWorld& operator=(const frontendWorld&) = delete;

    void steps(int n = 1);
    // A UI command, then one frame for the front end to act on what it asked for.
    void nav(navDirection d);
    void submit();
    void back();

    frontend& fe() const;
    game& controller() const;
    playField& field() const { return controller().field(); }
    std::string selected() const;                       // name of the UI's selected control, "" for none
    sceneObject& screenObject(const char* path) const;  // below the front end's canvas

    device& dev;
    world w;
    settingsStore store;
    uiSystem ui{w};
    inputSystem input;

private:
    std::vector<std::pair<std::string, std::vector<unsigned char>>> levels_;
    std::vector<embeddedFile> table_;
    resources files_;
};

// Writes "level_unlock_NNN" = 1 for each level into the device's text (as saved by a win).
void clearLevels(device& d, const std::vector<int>& levels);
// The device text holding these keys and values.
std::string storeText(const std::vector<std::pair<std::string, int>>& values);

}  // namespace kw::frontendTest
