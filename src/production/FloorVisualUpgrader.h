/*
 * Binds the generic visual upgrader to the floor's animator ids.
 */
#pragma once

#include "production/FloorUpgradableAnimatorId.h"
#include "production/VisualUpgrader.h"

namespace Game {

class FloorVisualUpgrader final : public VisualUpgrader<FloorUpgradableAnimatorId> {};

}  // namespace Game
