/*
 * Builds the panel's rows in code and keeps them in step with the inventory. Awake subscribes to
 * the change event; each event walks all owned kinds, reuses the row with the same id or makes
 * one, then sets its position and contents again. The first fill comes from the event the
 * inventory raises in its Start. Rows are added but not removed, which fits an inventory that only
 * adds kinds once it is running.
 */
#include "boosters/BoostersInventoryGUI.h"

#include <algorithm>
#include <string>

#include "boosters/BoostersInventory.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Boosters {

void BoostersInventoryGUI::Awake() {
    if (!inventory) {
        Platform::Log::Error("The boosters inventory panel {} has no inventory to show", gameObject().name());
        return;
    }
    changedHandle =
        inventory->OnChanged.Add([this](BoostersInventory& changed) { OnInventoryChanged(changed); });
}

void BoostersInventoryGUI::OnDestroy() {
    // The handler captures this object, so it must be gone before the panel is; a later event
    // would otherwise call into a destroyed panel.
    if (inventory)
        inventory->OnChanged.Remove(changedHandle);
    changedHandle = 0;
}

// The returned reference points into the rows vector and holds only until the next call, which may
// move the storage.
BoostersInventoryGUI::Row& BoostersInventoryGUI::MakeRow(const std::string& settingsId) {
    Platform::GameObject& parent = itemsRoot ? *itemsRoot : gameObject();
    Row row;
    row.settingsId = settingsId;
    auto& rect = Platform::RectTransform::Create(parent, settingsId);
    // Anchors and pivot sit on the top edge, so a row can be placed by a plain downward offset.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.SetSize({0, rowHeight});
    row.root = &rect.gameObject();

    auto& iconRect = Platform::RectTransform::Create(*row.root, "Icon");
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.pivot = {0, 0.5f};
    iconRect.SetSize({rowHeight, rowHeight});
    row.icon = &iconRect.gameObject().AddComponent<Platform::Image>();

    auto& descriptionRect = Platform::RectTransform::Create(*row.root, "Description");
    descriptionRect.SetAnchors({0, 0}, {1, 1});
    // Leaves room for the two square cells: at a rowHeight of 120 the text is 240 narrower than
    // the row.
    descriptionRect.sizeDelta = {-2 * rowHeight, 0};
    row.description = &descriptionRect.gameObject().AddComponent<Platform::Text>();
    row.description->alignment = Platform::TextAlignment::Left;

    auto& amountRect = Platform::RectTransform::Create(*row.root, "Amount");
    amountRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    amountRect.pivot = {1, 0.5f};
    amountRect.SetSize({rowHeight, rowHeight});
    row.amount = &amountRect.gameObject().AddComponent<Platform::Text>();
    row.amount->alignment = Platform::TextAlignment::Right;

    rows.push_back(row);
    return rows.back();
}

void BoostersInventoryGUI::OnInventoryChanged(BoostersInventory& changed) {
    const auto& items = changed.Boosters();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const std::string& id = item.Settings->ID();
        auto found =
            std::find_if(rows.begin(), rows.end(), [&id](const Row& r) { return r.settingsId == id; });
        Row& row = found != rows.end() ? *found : MakeRow(id);
        // At the default height the first three rows sit at 0, -120 and -240.
        row.root->GetComponent<Platform::RectTransform>()->SetAnchoredPosition(
            {0, -rowHeight * static_cast<float>(i)});
        row.icon->sprite = item.Settings->Icon();
        row.description->text = item.Settings->Data().Description();
        row.amount->text = "x" + std::to_string(item.Amount);
    }
}

}  // namespace Game::Boosters
