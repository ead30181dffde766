#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/commandLine.h"
#include "platform/audio/mixer.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/storage/resources.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/uiSystem.h"

namespace kw {

// The platform services of one run, owned together and handed to the world.
class appServices {
public:
    // The store: the file given, else the desktop default (windowed) or memory (headless).
    // Throws std::runtime_error for a resources folder that is not there.
    appServices(world& w, const commandLine& options);
    ~appServices();
    appServices(const appServices&) = delete;
    appServices& operator=(const appServices&) = delete;

    inputSystem& input() { return input_; }
    settingsStore& store() { return *store_; }
    uiSystem& ui() { return ui_; }
    mixer& audio() { return mixer_; }

    // One block of mono samples at 48 kHz from the mixer (any thread).
    void pullAudio(float* mono, int samples) { mixer_.render(mono, samples); }

private:
    world& world_;
    mixer mixer_;
    inputSystem input_;
    std::unique_ptr<settingsStore> store_;
    std::unique_ptr<resources> files_;
    uiSystem ui_;
};

}  // namespace kw
