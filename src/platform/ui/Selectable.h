#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

class Image;

// Colours a backend tints the target graphic with.
struct ColorTransition {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// What a tap can press: buttons and toggles.
class Selectable : public Component {
public:
    bool interactable = true;
    ColorTransition transition;
    Image* targetGraphic = nullptr;

    // Its own flag and every canvas group above it allow interaction.
    [[nodiscard]] bool IsInteractable() const;
    // The tint for the current state.
    [[nodiscard]] Color CurrentColor() const;
    // Acts as a tap would. False (and nothing happens) when inactive, disabled or not interactable.
    virtual bool Press() = 0;

protected:
    [[nodiscard]] bool CanPress() const { return isActiveAndEnabled() && IsInteractable(); }
};

}  // namespace Platform
