#pragma once

#include "platform/engine/Component.h"

namespace Platform {

class GameObject;

// Fades and locks a whole branch of the interface: an object's effective alpha is the product of the
// groups on it and above it, and it is interactable or blocks taps only when all of them allow it. A
// group with ignoreParentGroups ends the chain. Disabled groups do not count.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool EffectiveInteractable(const GameObject& object);
    [[nodiscard]] static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace Platform
