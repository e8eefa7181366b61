#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/ui/Text.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace Platform

namespace Game {

// Where a new interface element sits in its parent: anchors as fractions of the parent rect, the pivot as a
// fraction of the element, the pivot's offset from the anchors and the element's size (what it adds to the
// anchors' span when they are apart).
struct UiPlacement {
    Platform::Vector2 anchorMin{0.5f, 0.5f};
    Platform::Vector2 anchorMax{0.5f, 0.5f};
    Platform::Vector2 pivot{0.5f, 0.5f};
    Platform::Vector2 position{};
    Platform::Vector2 size{100, 100};

    // A fixed-size element whose pivot sits at a point of the parent.
    static UiPlacement At(Platform::Vector2 anchor, Platform::Vector2 pivot, Platform::Vector2 position,
                          Platform::Vector2 size);
    // An element that fills the parent, less the insets.
    static UiPlacement Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

// The building blocks of the scene's interface: rects, pictures, labels and buttons laid out in one call.
class UiBuilder {
public:
    static Platform::RectTransform& Rect(Platform::GameObject& parent, const std::string& name,
                                         const UiPlacement& placement);
    static Platform::Image& Picture(Platform::GameObject& parent, const std::string& name,
                                    const UiPlacement& placement, const std::string& sprite,
                                    Platform::Color color = Platform::Color::White());
    static Platform::Text& Label(Platform::GameObject& parent, const std::string& name,
                                 const UiPlacement& placement, float fontSize,
                                 Platform::TextAlignment alignment = Platform::TextAlignment::Center,
                                 Platform::Color color = Platform::Color::White());
    // A label whose text comes from the localization table and follows the language.
    static Platform::Text& LocalizedLabel(Platform::GameObject& parent, const std::string& name,
                                          const UiPlacement& placement, const std::string& key,
                                          float fontSize,
                                          Platform::TextAlignment alignment = Platform::TextAlignment::Center,
                                          Platform::Color color = Platform::Color::White());
    // A button drawn by its own picture, which is what taps hit.
    static Platform::Button& MakeButton(Platform::GameObject& parent, const std::string& name,
                                        const UiPlacement& placement, const std::string& sprite,
                                        Platform::Color color = Platform::Color::White());
};

}  // namespace Game
