/*
 * Creates interface elements in layers: Rect makes the object and applies the placement, Picture
 * and Label add a component to that object, and LocalizedLabel and MakeButton add one more on top
 * of those. Each call returns the component it is named for, so the caller can go on adjusting it.
 * UiPlacement supplies the two common layouts, a fixed-size element at a point and one stretched
 * over its parent.
 */
#include "scenes/UiBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LocalizedLabel.h"

namespace Game {

// Both anchors get the same point, so their span is zero and the size given is the element's
// actual size.
UiPlacement UiPlacement::At(Platform::Vector2 anchor, Platform::Vector2 pivot, Platform::Vector2 position,
                            Platform::Vector2 size) {
    return {anchor, anchor, pivot, position, size};
}

// The anchors span the whole parent, so the size is negative by the sum of the insets and the
// centre shifts by half their difference. In a parent 200 wide and 100 high, Fill(10, 20, 30, 40)
// gives position (-10, -10) and size (-40, -60): the element is 160 by 40 and runs from 10 to 170
// across and from 20 to 60 upwards.
UiPlacement UiPlacement::Fill(float left, float bottom, float right, float top) {
    UiPlacement placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) / 2, (bottom - top) / 2}, {}};
    placement.size = {-(left + right), -(bottom + top)};
    return placement;
}

Platform::RectTransform& UiBuilder::Rect(Platform::GameObject& parent, const std::string& name,
                                         const UiPlacement& placement) {
    auto& rect = Platform::RectTransform::Create(parent, name);
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.position;
    // With the anchors apart the size is what the rect adds to their span.
    rect.sizeDelta = placement.size;
    return rect;
}

Platform::Image& UiBuilder::Picture(Platform::GameObject& parent, const std::string& name,
                                    const UiPlacement& placement, const std::string& sprite,
                                    Platform::Color color) {
    auto& image = Rect(parent, name, placement).gameObject().AddComponent<Platform::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

Platform::Text& UiBuilder::Label(Platform::GameObject& parent, const std::string& name,
                                 const UiPlacement& placement, float fontSize,
                                 Platform::TextAlignment alignment, Platform::Color color) {
    auto& text = Rect(parent, name, placement).gameObject().AddComponent<Platform::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.color = color;
    return text;
}

Platform::Text& UiBuilder::LocalizedLabel(Platform::GameObject& parent, const std::string& name,
                                          const UiPlacement& placement, const std::string& key,
                                          float fontSize, Platform::TextAlignment alignment,
                                          Platform::Color color) {
    Platform::Text& text = Label(parent, name, placement, fontSize, alignment, color);
    // The namespace is needed: inside this class the plain name means this function, not the
    // component.
    auto& localized = text.gameObject().AddComponent<Game::LocalizedLabel>();
    // The key must be set by the time the component wakes, since an empty key shows nothing and
    // after that only a language change writes the text.
    localized.key = key;
    localized.label = &text;
    return text;
}

Platform::Button& UiBuilder::MakeButton(Platform::GameObject& parent, const std::string& name,
                                        const UiPlacement& placement, const std::string& sprite,
                                        Platform::Color color) {
    Platform::Image& image = Picture(parent, name, placement, sprite, color);
    auto& button = image.gameObject().AddComponent<Platform::Button>();
    // The picture and the button share one object, and the picture serves as the button's graphic.
    button.targetGraphic = &image;
    return button;
}

}  // namespace Game
