#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Platform {

class Image;
class Text;

// A fill image and an optional percentage label. The value is kept in 0..1; the label shows it times
// 100 with one decimal ("45.6%").
class ProgressBar : public Component {
public:
    Image* fillImage = nullptr;
    Text* text = nullptr;

    [[nodiscard]] float Value() const { return value_; }
    void SetValue(float value);

    // The label for a value: one decimal, rounded half away from zero, with the given decimal separator.
    [[nodiscard]] static std::string FormatPercent(float value, std::string_view decimalSeparator = ".");

private:
    float value_ = 0;
};

}  // namespace Platform
