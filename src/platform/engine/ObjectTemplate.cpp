/*
 * Creates the root under its parent before running the builder, so the builder can already reach
 * the scene, and does both inside one batch.
 */
#include "platform/engine/ObjectTemplate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Platform {

GameObject& Instantiate(const ObjectTemplate& objectTemplate, GameObject& parent) {
    return parent.scene().Instantiate([&](Scene&) -> GameObject& {
        GameObject& root = parent.CreateChild(objectTemplate.Name());
        objectTemplate.Build(root);
        return root;
    });
}

}  // namespace Platform
