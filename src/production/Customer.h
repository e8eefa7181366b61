#pragma once

#include <functional>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/tween/Sequence.h"

namespace Platform {
class GameObject;
class ProgressBar;
class Transform;
}  // namespace Platform

namespace Game {

class CollectorAnimation;
class Doctor;
class Movement;

// A figure that walks to the floor's doctor, is treated, and walks back out.
class Customer : public Platform::Component {
public:
    // Builds one customer object as a child of the given parent and returns its Customer.
    using Template = std::function<Customer*(Platform::GameObject& parent)>;

    // States Idle and Moving.
    CollectorAnimation* collectorAnimation = nullptr;
    Movement* movement = nullptr;
    float speed = 1;
    Platform::ProgressBar* progressBar = nullptr;
    // Shown while the customer leaves.
    Platform::GameObject* completeAnimation = nullptr;

    // Raised when the visit is over.
    Platform::Event<Customer*> OnDisable;

    // Plays one visit that lasts time seconds: the walk in, the treatment (what is left of the time after
    // both walks, at least nothing), the walk back to startPos. Returns the visit's sequence.
    Platform::Sequence InitMovementToDoctor(float time, Doctor& doctor, Platform::Transform& startPos);

    void Awake() override;

private:
    void ChangeState(bool moving);
    void ShowProgress(bool visible);
    void ShowComplete(bool visible);
};

}  // namespace Game
