/*
 * Plays a visit as a timed sequence of walk, treatment and walk back, then raises OnDisable so
 * that the customer can be reused. The walking time is measured once, at the start, and serves for
 * both directions. Without a Movement the walks take no time and the treatment fills the whole
 * visit.
 */
#include "production/Customer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ProgressBar.h"
#include "production/CollectorAnimation.h"
#include "production/Doctor.h"
#include "production/Movement.h"

namespace Game {

void Customer::Awake() {
    if (!movement)
        movement = GetComponent<Movement>();
    if (!collectorAnimation)
        collectorAnimation = GetComponent<CollectorAnimation>();
    if (!movement)
        Platform::Log::Warning("Customer '{}' has no Movement and will not walk", gameObject().name());
}

void Customer::ChangeState(bool moving) {
    if (collectorAnimation)
        collectorAnimation->ChangeState(moving ? AnimationState::Moving : AnimationState::Idle);
}

void Customer::ShowProgress(bool visible) {
    if (progressBar)
        progressBar->gameObject().SetActive(visible);
}

void Customer::ShowComplete(bool visible) {
    if (completeAnimation)
        completeAnimation->SetActive(visible);
}

Platform::Sequence Customer::InitMovementToDoctor(float time, Doctor& doctor, Platform::Transform& startPos) {
    const Platform::Vector3 patientPosition = doctor.PatientPosition();
    // With 10 seconds and a walk of 3, the treatment gets 4. With 5 seconds it gets 0 and the
    // visit takes 6.
    const float walk = movement ? movement->DurationTo(speed, patientPosition) : 0.0f;
    // When both walks do not fit into the time, the treatment is skipped and the visit outlasts its slot.
    const float treatment = std::max(0.0f, time - 2 * walk);

    Platform::Sequence visit = Platform::Sequence::Create();
    visit.SetLink(*this);

    ShowProgress(true);
    if (progressBar)
        progressBar->SetValue(0);
    ChangeState(true);
    if (movement)
        visit.Append(movement->MoveToWorldPos(speed, patientPosition));
    else
        visit.AppendInterval(walk);

    // The callbacks run after this method has returned, so the doctor and the start point must
    // outlive the visit.
    Doctor* doctorPtr = &doctor;
    Platform::Transform* start = &startPos;
    visit.AppendCallback([this, doctorPtr, treatment] {
        ChangeState(false);
        doctorPtr->Work(treatment);
        if (!progressBar)
            return;
        if (!(treatment > 0)) {
            progressBar->SetValue(1);
            return;
        }
        Platform::ProgressBar* bar = progressBar;
        // The bar fills beside the sequence rather than as a part of it; the interval appended
        // below holds the sequence for the same time.
        Platform::Tween::Float([bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); }, 1.0f,
                               treatment)
            .SetLink(*this);
    });
    visit.AppendInterval(treatment);
    visit.AppendCallback([this, start, walk] {
        ChangeState(true);
        // Created only now, so that the customer turns around when it sets off.
        if (movement)
            movement->MoveToWorldPosForTime(start->position(), walk).SetLink(*this);
        ShowProgress(false);
        ShowComplete(true);
    });
    // The walk back also runs on its own, so this wait keeps the visit open until the customer is
    // out.
    visit.AppendInterval(walk);
    visit.AppendCallback([this] {
        ChangeState(false);
        ShowComplete(false);
        // Raised last, because a listener may deactivate the customer and put it up for reuse
        // straight away.
        OnDisable.Invoke(this);
    });
    return visit;
}

}  // namespace Game
