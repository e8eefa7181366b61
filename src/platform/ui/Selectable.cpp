/*
 * Combines the component's own flag with the verdict of its canvas groups, and picks the normal or
 * disabled tint accordingly.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace Platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectiveInteractable(gameObject());
}

Color Selectable::CurrentColor() const {
    return IsInteractable() ? transition.normalColor : transition.disabledColor;
}

}  // namespace Platform
