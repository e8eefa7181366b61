/*
 * Turns a treatment into a timed animator flag. Work raises it and schedules a delayed call that
 * lowers it again. The remembered end time decides whether an overlapping request replaces that
 * call or is absorbed.
 */
#include "production/Doctor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Animator.h"

namespace Game {

void Doctor::Awake() {
    if (!animator)
        animator = GetComponent<Platform::Animator>();
}

Platform::Vector3 Doctor::PatientPosition() const {
    return patientPosition ? patientPosition->position() : transform().position();
}

bool Doctor::IsWorking() const {
    return animator && animator->GetBool(std::string(WorkingParameter));
}

void Doctor::Work(float time) {
    if (!animator) {
        Platform::Log::Warning("Doctor '{}' has no animator to show the treatment", gameObject().name());
        return;
    }
    const std::int64_t now = App().GetTime().realNs;
    // The cap of 9e18 keeps the rounded nanoseconds within 64 bits; 2.5 seconds gives
    // 2,500,000,000.
    const std::int64_t ends =
        now + (time > 0 ? std::llround(std::min(static_cast<double>(time) * 1e9, 9e18)) : 0);
    animator->SetBool(std::string(WorkingParameter), true);
    if (stopWorking.IsActive()) {
        // A treatment ending at second 5 absorbs a one-second request made at second 3, which
        // would end at 4.
        if (ends <= workEndsNs)
            return;
        stopWorking.Kill();
    }
    workEndsNs = ends;
    if (!(time > 0)) {
        StopWorking();
        return;
    }
    stopWorking = Platform::Tween::DelayedCall(
        time, [this] { StopWorking(); }, true);
    stopWorking.SetLink(*this);
}

void Doctor::StopWorking() {
    if (animator)
        animator->SetBool(std::string(WorkingParameter), false);
}

}  // namespace Game
