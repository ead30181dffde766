#include "app/appServices.h"

namespace kw {

appServices::appServices(world& w, const commandLine& options) : world_(w), ui_(w) {
    if (!options.storePath.empty())
        store_ = std::make_unique<settingsStore>(settingsStore::fromFile(options.storePath));
    else if (options.mode == runMode::headless)
        store_ = std::make_unique<settingsStore>(settingsStore::inMemory());
    else
        store_ = std::make_unique<settingsStore>(settingsStore::fromFile(defaultStorePath()));
    for (const auto& s : options.settings) store_->setInt(s.key, s.value);

    if (options.resourcesDir.empty())
        files_ = std::make_unique<resources>();
    else
        files_ = std::make_unique<resources>(std::filesystem::path(options.resourcesDir));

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
