#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Game::Boosters {

class BoostersInventory;

// The list of owned booster kinds: one row per kind with its icon, its description and how many are
// owned, refreshed whenever the inventory changes.
class BoostersInventoryGUI : public Platform::Component {
public:
    struct Row {
        std::string settingsId;
        Platform::GameObject* root = nullptr;
        Platform::Image* icon = nullptr;
        Platform::Text* description = nullptr;
        Platform::Text* amount = nullptr;
    };

    BoostersInventory* inventory = nullptr;
    // Where the rows go; the panel's own object when not set.
    Platform::GameObject* itemsRoot = nullptr;
    // Distance between the tops of two rows, top to bottom.
    float rowHeight = 120;

    // In the inventory's order.
    [[nodiscard]] const std::vector<Row>& Rows() const { return rows; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInventoryChanged(BoostersInventory& changed);
    Row& MakeRow(const std::string& settingsId);

    std::vector<Row> rows;
    Platform::EventHandle changedHandle = 0;
};

}  // namespace Game::Boosters
