#include "platform/ui/ProgressBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void ProgressBar::SetValue(float value) {
    value_ = Clamp01(value);
    if (fillImage)
        fillImage->SetFillAmount(value_);
    if (text)
        text->text = FormatPercent(value_, App().GetLocalization().Numbers().decimalSeparator);
}

std::string ProgressBar::FormatPercent(float value, std::string_view decimalSeparator) {
    const float percent = Clamp01(value) * 100.0f;
    // Tenths of a percent, from the exact float value (times 10 is exact in double), halves away from zero.
    const auto tenths = static_cast<long long>(std::round(static_cast<double>(percent) * 10.0));
    return fmt::format("{}{}{}%", tenths / 10, decimalSeparator, tenths % 10);
}

}  // namespace Platform
