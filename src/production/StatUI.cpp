/*
 * Writes ready-made text into two labels; an unset label is skipped.
 */
#include "production/StatUI.h"

#include "platform/ui/Text.h"

namespace Game::Shop {

void StatUI::UpdateCurrent(const std::string& text) {
    if (currentLabel)
        currentLabel->text = text;
}

void StatUI::UpdateDelta(const std::string& text) {
    if (deltaLabel)
        deltaLabel->text = text;
}

}  // namespace Game::Shop
