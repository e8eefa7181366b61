#pragma once

namespace Platform {
class Animator;
}

namespace Game {

// Which animator in the scene plays an upgradable part of a worker.
template <typename T>
struct UpgradableAnimatorData {
    T Id{};
    Platform::Animator* Animator = nullptr;
};

}  // namespace Game
