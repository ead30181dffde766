#include "platform/core/world.h"

#include <algorithm>
#include <stdexcept>

namespace kw {

world::world() = default;

world::~world() {
    // Tear down without callbacks: at exit nothing may rely on other objects still being there.
    scenes_.clear();
}

void world::registerScene(std::string name, sceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

scene& world::loadSceneAdditive(std::string_view name) {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) throw std::runtime_error("unknown scene: " + std::string(name));
    noteStructureChange();
    scenes_.push_back(std::make_unique<scene>(std::string(name), *this));
    scene& loaded = *scenes_.back();
    if (!active_) active_ = &loaded;
    it->second(loaded);
    return loaded;
}

void world::unloadScene(std::string_view name) { pendingUnloads_.emplace_back(name); }

void world::loadSceneSingle(std::string_view name) {
    if (!builders_.count(std::string(name))) throw std::runtime_error("unknown scene: " + std::string(name));
    pendingSingle_ = std::string(name);
}

scene* world::findScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

scene& world::activeScene() const {
    if (!active_) throw std::logic_error("no scene is loaded");
    return *active_;
}

namespace {
sceneObject* findActive(const sceneObject& o, std::string_view name) {
    for (auto& child : o.children()) {
        if (!child->activeSelf()) continue;
        if (child->name == name) return child.get();
        if (auto* found = findActive(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

sceneObject* world::find(std::string_view name) const {
    for (auto& s : scenes_)
        if (auto* found = findActive(s->root(), name)) return found;
    return nullptr;
}

sceneObject& world::createObject(std::string name, sceneObject* parent) {
    return parent ? parent->createChild(std::move(name)) : activeScene().createObject(std::move(name));
}

sceneObject& world::instantiate(const objectTemplate& tmpl, sceneObject* parent) {
    if (!tmpl) throw std::logic_error("instantiate: template '" + tmpl.name + "' is not set");
    sceneObject& made = createObject(tmpl.name, parent);
    tmpl.build(made);
    made.refreshLiveStates();
    return made;
}

void world::collectLiveScripts(sceneObject& o) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components_)
        if (auto* s = dynamic_cast<script*>(c.get()); s && s->isEnabled() && !s->isDestroyRequested())
            scripts_.emplace_back(s);
    for (auto& child : o.children_) collectLiveScripts(*child);
}

const std::vector<ref<component>>& world::liveScripts() {
    if (scriptsAt_ != structure_) {
        scripts_.clear();
        for (auto& s : scenes_) collectLiveScripts(s->root());
        scriptsAt_ = structure_;
    }
    return scripts_;
}

namespace {
// An object marked for destruction (itself or through a parent) takes no more frame steps: it
// must not act on a level that is being torn down around it.
bool goingAway(const sceneObject& o) {
    for (const sceneObject* p = &o; p; p = p->parent())
        if (p->isDestroyRequested()) return true;
    return false;
}
}  // namespace

void world::step() {
    ++frame_;
    time_.advanceFrame();
    // Built again only when the hierarchy changed. Scripts can destroy or deactivate others while
    // this frame runs, so each is checked again; the list itself is not rebuilt before next frame.
    const std::vector<ref<component>>& order = liveScripts();
    // While the hierarchy stays as it was when the list was built, with nothing marked for
    // destruction, every started script on it is live: the checks cannot fail and are skipped.
    const long unchanged = pendingObjects_.empty() && pendingComponents_.empty() ? structure_ : -1;
    for (auto& r : order) {
        auto* s = static_cast<script*>(r.get());
        if (s && s->started_ && structure_ == unchanged) continue;
        if (!s || !s->isActiveAndEnabled()) continue;
        s->refreshLiveState();
        if (!s->started_) {
            s->started_ = true;
            s->start();
        }
    }
    for (auto& r : order) {
        auto* s = static_cast<script*>(r.get());
        if (s && s->started_ &&
            (structure_ == unchanged ||
             (s->isActiveAndEnabled() && !s->isDestroyRequested() && !goingAway(s->object()))))
            s->update();
    }
    flushDestroys();
    flushSceneRequests();
}

void world::markForDestroy(sceneObject& o) {
    noteStructureChange();
    pendingObjects_.emplace_back(&o);
}
void world::markForDestroy(component& c) {
    noteStructureChange();
    pendingComponents_.emplace_back(&c);
}

void world::flushDestroys() {
    // onDestroy may destroy more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        noteStructureChange();
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& r : components) {
            component* c = r.get();
            if (!c) continue;
            if (auto* s = dynamic_cast<script*>(c)) {
                s->refreshLiveState();
                s->onDestroy();
            }
            auto& list = c->owner_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& r : objects) {
            sceneObject* o = r.get();
            if (!o) continue;  // already gone with a destroyed parent
            o->notifyDestroy();
            auto owned = o->detach();
        }
    }
}

void world::unloadNow(std::string_view name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name() == name; });
    if (it == scenes_.end()) return;
    noteStructureChange();
    for (auto& child : (*it)->root().children()) child->notifyDestroy();
    flushDestroys();
    if (active_ == it->get()) active_ = nullptr;
    scenes_.erase(it);
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

void world::flushSceneRequests() {
    auto unloads = std::move(pendingUnloads_);
    pendingUnloads_.clear();
    for (auto& name : unloads) unloadNow(name);
    if (!pendingSingle_.empty()) {
        const std::string name = std::move(pendingSingle_);
        pendingSingle_.clear();
        while (!scenes_.empty()) unloadNow(scenes_.back()->name());
        active_ = nullptr;
        loadSceneAdditive(name);
    }
}

}  // namespace kw
