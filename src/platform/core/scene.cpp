/*
 * Builds the scene's root from name_, which is declared, and so filled, first.
 */
#include "platform/core/scene.h"

namespace kw {

scene::scene(std::string sceneName, world& owner)
    : name_(std::move(sceneName)), world_(&owner), root_(std::make_unique<sceneObject>(name_, *this)) {}

scene::~scene() = default;

}  // namespace kw
