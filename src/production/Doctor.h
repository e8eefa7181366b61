#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Animator;
class Transform;
}  // namespace Platform

namespace Game {

// The floor's doctor: shows the working animation while a customer is treated.
class Doctor : public Platform::Component {
public:
    static constexpr std::string_view WorkingParameter = "Working";

    Platform::Animator* animator = nullptr;
    Platform::Transform* patientPosition = nullptr;

    // Where a customer stands for treatment (world position).
    [[nodiscard]] Platform::Vector3 PatientPosition() const;
    // Shows the working animation for time seconds of real time. A shorter treatment that overlaps a
    // longer one does not cut the longer one short.
    void Work(float time);
    [[nodiscard]] bool IsWorking() const;

    void Awake() override;

private:
    void StopWorking();

    Platform::Tween stopWorking;
    std::int64_t workEndsNs = 0;
};

}  // namespace Game
