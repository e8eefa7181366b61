/*
 * Fixes the generic visual upgrader to the elevator's own animator ids.
 */
#pragma once

#include "production/ElevatorUpgradableAnimatorId.h"
#include "production/VisualUpgrader.h"

namespace Game {

class ElevatorVisualUpgrader final : public VisualUpgrader<ElevatorUpgradableAnimatorId> {};

}  // namespace Game
