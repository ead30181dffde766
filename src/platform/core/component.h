#pragma once
#include "platform/core/handle.h"

namespace kw {

class sceneObject;
class world;

// Anything attached to a scene object: renderers, sound sources, scripts.
class component : public lifeTracked {
public:
    ~component() override = default;

    sceneObject& object() const { return *owner_; }
    bool isAttached() const { return owner_ != nullptr; }
    world& engine() const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Destroys just this component at the end of the frame.
    void destroy();
    bool isDestroyRequested() const { return destroyRequested_; }

protected:
    component() = default;

private:
    friend class sceneObject;
    friend class world;
    virtual void refreshLiveState() {}

    sceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool destroyRequested_ = false;
};

// Base of every behaviour. `start` runs before the first frame step the script takes part in;
// `update` each frame while the script is enabled and its object active in the hierarchy.
// Frame steps run in hierarchy order, so a run is deterministic.
class script : public component {
public:
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    bool hasStarted() const { return started_; }

private:
    friend class world;
    friend class sceneObject;
    void refreshLiveState() override;

    bool started_ = false;
    bool live_ = false;  // onEnable has been called and onDisable not since
};

}  // namespace kw
