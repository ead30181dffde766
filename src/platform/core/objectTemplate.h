#pragma once
#include <functional>
#include <string>

namespace kw {

class sceneObject;

// An editor-set object template: a builder that gives a fresh object its components, children
// and editor-set fields. `world::instantiate` makes the object and runs the builder on it.
struct objectTemplate {
    std::string name;
    std::function<void(sceneObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace kw
