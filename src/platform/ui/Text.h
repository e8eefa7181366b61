#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A label. The string is kept exactly as set, inline icons included: "<sprite index=N>" (also written
// "<sprite=N>") draws sprite N of the text's sprite sheet.
class Text : public Component {
public:
    std::string text;
    Color color = Color::Black();
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    // Labels let taps through to what lies under them unless asked otherwise.
    bool raycastTarget = false;

    // The sprite indexes of the inline icons, in order.
    [[nodiscard]] std::vector<int> SpriteIndices() const { return ParseSpriteIndices(text); }
    // The text without its sprite tags.
    [[nodiscard]] std::string PlainText() const { return StripSpriteTags(text); }

    [[nodiscard]] static std::vector<int> ParseSpriteIndices(std::string_view text);
    [[nodiscard]] static std::string StripSpriteTags(std::string_view text);
};

}  // namespace Platform
