#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "production/AnimationState.h"

namespace Platform {
class Text;
}

namespace Game {

class CollectorAnimation;
class ICollectable;
class LayoutInitilizeWaiter;
class Movement;

// A moving carrier with a list of stops. A trip visits the stops in order, loads at each until the carrier
// is full, comes back to its start point, unloads and reports what it brought. Needs a Movement on its
// object; the layout gate on the object decides when trips may start.
class Collector : public Platform::Component {
public:
    using Callback = std::function<void(double)>;

    CollectorAnimation* collectorAnimation = nullptr;
    Platform::Text* cargoLabel = nullptr;
    // The configured stops; empty entries are skipped.
    std::vector<ICollectable*> serializedStops;

    void AddStops(const std::vector<ICollectable*>& newStops);
    // Starts one trip; callback receives the coins brought back. A trip that cannot start (no stops, or
    // the layout gate still closed) answers 0 after half a second.
    void Collect(Callback callback);

    // Sum of the distances between the collection points of consecutive stops (not from the start point).
    [[nodiscard]] float PathLength() const;

    [[nodiscard]] float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    [[nodiscard]] double LoadingSpeed() const { return loadingSpeed; }
    void SetLoadingSpeed(double value) { loadingSpeed = value; }
    [[nodiscard]] double Capacity() const { return capacity; }
    void SetCapacity(double value) { capacity = value; }
    // The cargo of the current trip; writing it also shows it on the cargo label.
    [[nodiscard]] double TotalProfit() const { return totalProfit; }
    void SetTotalProfit(double value);

    [[nodiscard]] const std::vector<ICollectable*>& Stops() const { return stops; }
    [[nodiscard]] int CurrentStop() const { return currentStop; }
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    [[nodiscard]] AnimationState State() const { return state; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChangeState(AnimationState newState);
    void MoveToCurrentStop();
    void OnArrivedAtStop();
    void OnLoaded();
    void OnCameBack();
    void OnUnloaded();
    // Loading or unloading time of an amount; a loading speed that is not positive loads at once.
    [[nodiscard]] float LoadingTime(double amount) const;
    void AfterRealSeconds(float seconds, std::function<void()> next);

    float speed = 1;
    double loadingSpeed = 1;
    double capacity = 1;
    std::vector<ICollectable*> stops;
    int currentStop = 0;
    double totalProfit = 0;
    Callback currentCallback;
    bool initialized = false;
    AnimationState state = AnimationState::Idle;
    LayoutInitilizeWaiter* layoutInitilizeWaiter = nullptr;
    std::size_t layoutHandle = 0;
    Movement* movement = nullptr;
    Platform::Vector3 defaultRotation{};
};

}  // namespace Game
