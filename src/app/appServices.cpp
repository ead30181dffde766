#include "app/appServices.h"

#include "app/storeSettings.h"
#include "model/shelfLevel.h"
#include "platform/storage/levelShelf.h"
#include "platform/storage/shelfFolder.h"

namespace kw {

namespace {

// The player's levels: the folder given, else the desktop default (windowed) or memory (headless).
// A text that is no level is damaged and left out of the list.
void useShelf(world& w, const commandLine& options) {
    levelShelf& shelf = w.service<levelShelf>();
    shelf.useCheck([](std::string_view text) {
        std::string why;
        return levels::parseShelfLevel(text, why) ? std::string() : why;
    });
    if (options.shelfPath.empty() && options.mode == runMode::headless) return;
    const std::filesystem::path folder =
        options.shelfPath.empty() ? defaultShelfPath() : std::filesystem::path(options.shelfPath);
    shelf.useStorage(std::make_unique<shelfFolder>(folder), folder.string());
}

}  // namespace

appServices::appServices(world& w, const commandLine& options) : world_(w), ui_(w) {
    if (!options.storePath.empty())
        store_ = std::make_unique<settingsStore>(settingsStore::fromFile(options.storePath));
    else if (options.mode == runMode::headless)
        store_ = std::make_unique<settingsStore>(settingsStore::inMemory());
    else
        store_ = std::make_unique<settingsStore>(settingsStore::fromFile(defaultStorePath()));
    applyStoreSettings(*store_, options.settings);

    if (options.resourcesDir.empty())
        files_ = std::make_unique<resources>();
    else
        files_ = std::make_unique<resources>(std::filesystem::path(options.resourcesDir));

    useShelf(w, options);

    input_.setUi(&ui_);
    world_.services.audio = &mixer_;
    world_.services.store = store_.get();
    world_.services.files = files_.get();
    world_.services.input = &input_;
    world_.services.ui = &ui_;
}

appServices::~appServices() {
    // The world may outlive us in tests; it must not keep pointers to what goes now.
    world_.services = {};
}

}  // namespace kw
