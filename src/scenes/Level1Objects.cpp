/*
 * Takes a snapshot of the playable objects in the active scene and reaches a worker's controls
 * through its WorkerView component. Find fills the pointers once and nothing here refreshes them,
 * so IsComplete speaks only for the moment of that search. The lookups by worker are static and
 * need no snapshot.
 */
#include "scenes/Level1Objects.h"

#include "boosters/GlobalActiveBoostersHandler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "production/Clickable.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorsController.h"
#include "production/UpgradeShop.h"
#include "scenes/UpgradeShopControls.h"
#include "scenes/WorkerView.h"
#include "shell/Bank.h"
#include "shell/SceneName.h"

namespace Game {

Level1Objects Level1Objects::Find(const Platform::Application& app) {
    Level1Objects found;
    const Platform::Scene* scene = app.ActiveScene();
    // The null test must come first, since name() is called through the pointer.
    if (!scene || scene->name() != ToString(SceneName::Level1))
        return found;
    found.bank = scene->FindObjectOfType<Bank>(true);
    found.floorsController = scene->FindObjectOfType<FloorsController>(true);
    // These three are read from the controller, not searched for, so without it they keep their
    // empty defaults and IsComplete gives false.
    if (found.floorsController) {
        found.floors = found.floorsController->floors;
        found.elevator = found.floorsController->GetElevator();
        found.buyPanel = found.floorsController->BuyPanel();
    }
    found.upgradeShop = scene->FindObjectOfType<Shop::UpgradeShop>(true);
    found.shopControls = scene->FindObjectOfType<UpgradeShopControls>(true);
    found.boosters = scene->FindObjectOfType<Boosters::GlobalActiveBoostersHandler>(true);
    found.camera = scene->FindObjectOfType<Platform::Camera>(true);
    return found;
}

bool Level1Objects::IsComplete() const {
    return bank && floorsController && elevator && buyPanel && upgradeShop && shopControls && boosters && camera;
}

WorkerView* Level1Objects::ViewOf(const Clickable& worker) {
    return worker.GetComponent<WorkerView>();
}

Platform::WorldClickable* Level1Objects::TapOf(const Clickable& worker) {
    const WorkerView* view = ViewOf(worker);
    // Null means either a worker without a view or a view whose tap is unset.
    return view ? view->tap : nullptr;
}

Platform::Button* Level1Objects::UpgradeButtonOf(const Clickable& worker) {
    const WorkerView* view = ViewOf(worker);
    return view ? view->upgradeButton : nullptr;
}

}  // namespace Game
