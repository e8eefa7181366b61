#pragma once

#include <array>
#include <string_view>

#include "production/ClickableStats.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/UpgradeShop.h"
#include "shell/Formatter.h"

namespace Game::Content {

// A localization key that the code looks up by a fixed name.
struct CodeLocalizationKey {
    std::string_view key;
    // The class that looks it up, for the message when the table lacks it.
    std::string_view usedBy;
    // How many arguments that code fills in.
    int arguments = 0;
};

// Every key the code looks up by a fixed name, taken from the constants the code itself uses, so the content
// check covers exactly what the game will ask for. A test scans the sources for keys missing here.
struct LocalizationKeys {
    static constexpr std::array UsedByCode{
        CodeLocalizationKey{Utilities::Formatter::SecondsKey, "Formatter", 0},
        CodeLocalizationKey{Utilities::Formatter::MinutesKey, "Formatter", 0},
        CodeLocalizationKey{Utilities::Formatter::HoursKey, "Formatter", 0},
        CodeLocalizationKey{ClickableStats::NextRewardDescriptionLocalizationID, "ClickableStats", 2},
        CodeLocalizationKey{FloorStats::SecondsLocalizationID, "FloorStats", 0},
        CodeLocalizationKey{FloorBuyPanel::TitleLocalizationID, "FloorBuyPanel", 0},
        CodeLocalizationKey{FloorBuyPanel::BuyLocalizationID, "FloorBuyPanel", 0},
        CodeLocalizationKey{Shop::UpgradeShop::LevelUpLocalizationID, "UpgradeShop", 1},
    };
};

}  // namespace Game::Content
