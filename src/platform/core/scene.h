#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/sceneObject.h"

namespace kw {

// A loaded scene: a name and its top-level objects (children of a hidden root).
class scene {
public:
    scene(std::string name, world& owner);
    ~scene();

    const std::string& name() const { return name_; }
    world& engine() const { return *world_; }
    sceneObject& root() { return *root_; }
    const sceneObject& root() const { return *root_; }
    sceneObject& createObject(std::string objectName) { return root_->createChild(std::move(objectName)); }

private:
    std::string name_;
    world* world_;
    std::unique_ptr<sceneObject> root_;
};

using sceneBuilder = std::function<void(scene&)>;

}  // namespace kw
