#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Platform {
class Text;
}

namespace Game::Shop {

// One figure of a worker in the upgrade shop: its current value and the gain the selected levels bring.
class StatUI : public Platform::Component {
public:
    Platform::Text* currentLabel = nullptr;
    Platform::Text* deltaLabel = nullptr;

    void UpdateCurrent(const std::string& text);
    void UpdateDelta(const std::string& text);
};

}  // namespace Game::Shop
