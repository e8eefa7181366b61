/*
 * Binds the generic animator upgrader to the ids of the elevator's parts.
 */
#pragma once

#include "production/AnimatorUpgrader.h"
#include "production/ElevatorUpgradableAnimatorId.h"

namespace Game {

class ElevatorAnimatorUpgrader final : public AnimatorUpgrader<ElevatorUpgradableAnimatorId> {};

}  // namespace Game
