#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/frameTime.h"
#include "platform/core/objectTemplate.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace kw {

class mixer;
class settingsStore;
class resources;
class inputSystem;
class uiSystem;

// The platform services a run provides; the application fills them in before the first frame.
struct platformServices {
    mixer* audio = nullptr;
    settingsStore* store = nullptr;
    const resources* files = nullptr;
    inputSystem* input = nullptr;
    uiSystem* ui = nullptr;
};

// Scenes, their objects, the frame step, and what lives as long as they do: the clocks, the
// random numbers and the game's own lasting state. One per run; worlds in one process share
// nothing, so tests make their own.
class world {
public:
    static constexpr std::uint32_t defaultSeed = 12345;

    world();
    ~world();
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    platformServices services;

    frameTime& time() { return time_; }
    const frameTime& time() const { return time_; }
    // Seeded with defaultSeed; a run seeds it again from the command line.
    randomGenerator& random() { return random_; }

    // State that outlives scene reloads, kept by type: the world's one T, made on first use.
    template <class T>
    T& service() {
        std::shared_ptr<void>& held = lasting_[std::type_index(typeid(T))];
        if (!held) held = std::make_shared<T>();
        return *static_cast<T*>(held.get());
    }
    // The world's T if something made it, else none; for readers that must change nothing.
    template <class T>
    const T* findService() const {
        const auto it = lasting_.find(std::type_index(typeid(T)));
        return it == lasting_.end() ? nullptr : static_cast<const T*>(it->second.get());
    }

    void registerScene(std::string name, sceneBuilder builder);
    // Builds the named scene beside the loaded ones at once; its scripts first run next frame.
    scene& loadSceneAdditive(std::string_view name);
    // Unloads at the end of the frame.
    void unloadScene(std::string_view name);
    // At the end of the frame: unloads every scene, then loads this one and makes it active.
    void loadSceneSingle(std::string_view name);
    scene* findScene(std::string_view name) const;
    scene& activeScene() const;
    void setActiveScene(scene& s) { active_ = &s; }
    const std::vector<std::unique_ptr<scene>>& scenes() const { return scenes_; }

    // The first active object of that name in the loaded scenes, in hierarchy order.
    sceneObject* find(std::string_view name) const;
    // Parent none: the top of the active scene.
    sceneObject& createObject(std::string name, sceneObject* parent = nullptr);
    sceneObject& instantiate(const objectTemplate& tmpl, sceneObject* parent = nullptr);

    // One frame: advance the clocks, start new scripts, update every live script in hierarchy
    // order, then destroy what was marked and carry out scene changes.
    void step();
    long frameIndex() const { return frame_; }

    // Internal bookkeeping used by sceneObject and component.
    void markForDestroy(sceneObject& o);
    void markForDestroy(component& c);
    // Counts changes to what the per-frame lists hold: objects and components added or removed,
    // activated, enabled, reparented or reordered, or marked for destruction. Lists built from
    // the hierarchy (the scripts to step, the renderers to draw) stay valid while it stands still.
    void noteStructureChange() { ++structure_; }
    long structureVersion() const { return structure_; }

private:
    void collectLiveScripts(sceneObject& o);
    const std::vector<ref<component>>& liveScripts();
    void flushDestroys();
    void flushSceneRequests();
    void unloadNow(std::string_view name);

    frameTime time_;
    randomGenerator random_{defaultSeed};
    std::unordered_map<std::type_index, std::shared_ptr<void>> lasting_;  // see service()
    std::unordered_map<std::string, sceneBuilder> builders_;
    std::vector<std::unique_ptr<scene>> scenes_;
    scene* active_ = nullptr;
    std::vector<ref<sceneObject>> pendingObjects_;
    std::vector<ref<component>> pendingComponents_;
    std::vector<std::string> pendingUnloads_;
    std::string pendingSingle_;
    long frame_ = 0;
    long structure_ = 0;
    long scriptsAt_ = -1;                  // structure version the script list was built at
    std::vector<ref<component>> scripts_;  // live scripts in hierarchy order
};

}  // namespace kw
