#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace Platform {

// The localization table (skeleton; filled in by the localization work).
class Localization {
public:
    [[nodiscard]] std::string Get(std::string_view key) const { return std::string(key); }
    Event<> OnLanguageChanged;
};

}  // namespace Platform
