/*
 * Maintains the object tree, in which each parent owns its children and components. Changes to the
 * tree or to active and enabled flags are announced to the world through noteStructureChange.
 * Where they can alter what is active, refreshLiveStates then walks the subtree, and each script
 * compares its wanted state with live_ to decide on a callback. Destroying only sets a flag and
 * queues the target with the world; notifyDestroy delivers the scripts' last callbacks.
 */
#include "platform/core/sceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/world.h"

namespace kw {

world& component::engine() const { return owner_->engine(); }

void component::setEnabled(bool enabled) {
    if (enabled != enabled_ && owner_) owner_->engine().noteStructureChange();
    enabled_ = enabled;
    refreshLiveState();
}

bool component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void component::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    owner_->engine().markForDestroy(*this);
}

void script::refreshLiveState() {
    const bool wanted = isActiveAndEnabled() && !isDestroyRequested();
    if (wanted == live_) return;
    // Stored before the callback, so a callback that changes the state again, such as onEnable
    // disabling its own script, re-enters with the right live_ and gets its onDisable.
    live_ = wanted;
    if (wanted)
        onEnable();
    else
        onDisable();
}

sceneObject::sceneObject(std::string objectName, scene& owner)
    : name(std::move(objectName)), scene_(&owner) {}

sceneObject::~sceneObject() = default;

world& sceneObject::engine() const { return scene_->engine(); }

sceneObject* sceneObject::parent() const {
    // The hidden root is kept from callers; code here that must reach it uses parent_ instead.
    if (parent_ == nullptr || parent_ == &scene_->root()) return nullptr;
    return parent_;
}

sceneObject& sceneObject::createChild(std::string childName) {
    auto child = std::make_unique<sceneObject>(std::move(childName), *scene_);
    child->parent_ = this;
    engine().noteStructureChange();
    children_.push_back(std::move(child));
    // The reference outlasts growth of children_, since the vector moves only the owning pointers.
    return *children_.back();
}

// Needs a parent_, and leaves that pointer unchanged. The result owns this object, so dropping it
// would delete the object in the middle of its own method.
std::unique_ptr<sceneObject> sceneObject::detach() {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<sceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void sceneObject::setParent(sceneObject* newParent) {
    sceneObject* target = newParent ? newParent : &scene_->root();
    if (target == parent_) return;
    // Walks up from the target before anything is changed, so a refused move leaves the tree as it
    // was.
    for (auto* p = target; p; p = p->parent_)
        if (p == this) throw std::logic_error("setParent: '" + name + "' cannot go below itself");
    engine().noteStructureChange();
    auto self = detach();
    parent_ = target;
    scene_ = target->scene_;
    target->children_.push_back(std::move(self));
    // The new ancestors may differ in activity from the old ones, so scripts below may have to
    // switch.
    refreshLiveStates();
}

int sceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void sceneObject::setAsLastSibling() {
    if (!parent_) return;
    engine().noteStructureChange();
    auto self = detach();
    parent_->children_.push_back(std::move(self));
}

bool sceneObject::activeInHierarchy() const {
    // Follows parent_ up to and including the hidden root, so an inactive root switches off the
    // whole scene.
    for (const sceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void sceneObject::setActive(bool active) {
    if (active_ == active) return;
    engine().noteStructureChange();
    active_ = active;
    refreshLiveStates();
}

void sceneObject::refreshLiveStates() {
    for (auto& c : components_) c->refreshLiveState();
    for (auto& child : children_) child->refreshLiveStates();
}

// Takes the first child that matches each part and never backtracks: with two children "a", "a/b"
// searches only the first. An empty path gives this object, and "a/" the same as "a".
sceneObject* sceneObject::findChild(std::string_view path) const {
    const sceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const sceneObject* next = nullptr;
        for (auto& child : at->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<sceneObject*>(at);
}

transform2d sceneObject::worldTransform() const {
    const transform2d local = transform2d::fromLocal(localPosition, localScale, localRotation);
    const sceneObject* up = parent();
    // Recursion ends below the hidden root, whose own transform therefore has no effect.
    return up ? up->worldTransform() * local : local;
}

vec3 sceneObject::position() const {
    const sceneObject* up = parent();
    return up ? up->worldTransform().apply(localPosition) : localPosition;
}

void sceneObject::setPosition(vec3 worldPosition) {
    const sceneObject* up = parent();
    // Undoes the parent's transform, so that position() gives the point back when that transform
    // can be inverted.
    localPosition = up ? up->worldTransform().inverse().apply(worldPosition) : worldPosition;
}

void sceneObject::attach(std::unique_ptr<component> c) {
    // Components are built without an owner; object() and engine() are usable from here on, not in
    // their constructors.
    c->owner_ = this;
    engine().noteStructureChange();
    components_.push_back(std::move(c));
}

void sceneObject::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    engine().markForDestroy(*this);
}

void sceneObject::notifyDestroy() {
    // Descendants hear of it before this object's own scripts, which can still reach their
    // children here.
    for (auto& child : children_) child->notifyDestroy();
    for (auto& c : components_) {
        if (auto* s = dynamic_cast<script*>(c.get())) {
            // Only a script whose onEnable has run without a later onDisable gets onDisable here;
            // onDestroy comes either way.
            if (s->live_) {
                s->live_ = false;
                s->onDisable();
            }
            s->onDestroy();
        }
    }
}

void destroy(sceneObject* object) {
    if (object) object->destroy();
}

}  // namespace kw
