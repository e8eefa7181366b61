/*
 * Combines the canvas groups on an object and its ancestors into one effective alpha or
 * permission. Each query starts from the neutral value, 1 or true, and folds in the groups that
 * ForEachGroup visits, so an object without groups is opaque and unrestricted.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace Platform {
namespace {

// Visits the enabled groups from the object up, until one ignores its parents.
template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->enabled())
                continue;
            visit(*group);
            // The flag is only acted on after this object's groups are all visited, so the others
            // beside an ignoring group still count. A disabled group never ends the chain.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Each alpha is clamped before multiplying, so 0.5 under a parent of 2 stays 0.5; NaN
        // counts as transparent.
        alpha *= std::isnan(g.alpha) ? 0.0f : std::clamp(g.alpha, 0.0f, 1.0f);
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

}  // namespace Platform
