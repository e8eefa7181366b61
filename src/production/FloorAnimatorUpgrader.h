/*
 * Binds the generic animator upgrader to the floor's animator ids and adds nothing else.
 */
#pragma once

#include "production/AnimatorUpgrader.h"
#include "production/FloorUpgradableAnimatorId.h"

namespace Game {

class FloorAnimatorUpgrader final : public AnimatorUpgrader<FloorUpgradableAnimatorId> {};

}  // namespace Game
