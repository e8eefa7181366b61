#pragma once

namespace Game {

// The axes a moving figure travels along.
enum class MoveDirection { Horizontal = 0, Vertical = 1, All = 2 };

}  // namespace Game
