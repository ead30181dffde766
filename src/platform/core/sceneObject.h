#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform2d.h"
#include "platform/core/vec.h"

namespace kw {

class scene;

// An object of a scene: a name, an own active flag, ordered owned children (their order is the
// drawing order), a transform and components.
class sceneObject : public lifeTracked {
public:
    sceneObject(std::string name, scene& owner);
    ~sceneObject() override;

    std::string name;
    vec3 localPosition{};
    vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about the depth axis

    scene& owningScene() const { return *scene_; }
    world& engine() const;

    // None for an object at the top of its scene.
    sceneObject* parent() const;
    // Moves the object under another parent (none: the top of its scene), keeping its local transform.
    void setParent(sceneObject* newParent);
    const std::vector<std::unique_ptr<sceneObject>>& children() const { return children_; }
    sceneObject& createChild(std::string childName);
    int siblingIndex() const;
    void setAsLastSibling();

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // "title/chapterNumber": children by name, inactive ones included.
    sceneObject* findChild(std::string_view path) const;

    vec3 position() const;  // world position
    void setPosition(vec3 world);
    transform2d worldTransform() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *owned;
        attach(std::move(owned));
        return added;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then its descendants in hierarchy order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->getComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<component>>& components() const { return components_; }

    // Destroys the object and its children at the end of the frame.
    void destroy();
    bool isDestroyRequested() const { return destroyRequested_; }

private:
    friend class world;
    friend class scene;
    void attach(std::unique_ptr<component> c);
    void refreshLiveStates();
    void notifyDestroy();
    std::unique_ptr<sceneObject> detach();

    scene* scene_;
    sceneObject* parent_ = nullptr;  // the scene's root for objects at the top
    std::vector<std::unique_ptr<sceneObject>> children_;
    std::vector<std::unique_ptr<component>> components_;
    bool active_ = true;
    bool destroyRequested_ = false;
};

// Destroys the object at the end of the frame; a null pointer is ignored.
void destroy(sceneObject* object);

}  // namespace kw
