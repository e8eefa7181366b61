#pragma once

#include <cstdint>

namespace Game {

// The two kinds of worker the offline profit tells apart. Configured per worker; never renumber.
enum class WorkerType : std::int32_t { Floor = 0, Elevator = 1 };

}  // namespace Game
