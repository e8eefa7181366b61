/*
 * Runs a trip as a chain of callbacks. Collect sends the carrier to the first stop, arrival takes
 * the coins and starts the loading wait, and OnLoaded picks the next stop or the way home, where
 * unloading ends the trip. The trip lives in currentStop, totalProfit and currentCallback, which
 * all steps share, so one trip must have ended before the next Collect.
 */
#include "production/Collector.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "production/CollectorAnimation.h"
#include "production/ICollectable.h"
#include "production/Movement.h"
#include "shell/Formatter.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace Game {

void Collector::Awake() {
    // Rebuilt without the null entries, so the trip steps can use every stop unchecked. Stops
    // added before this point survive the clear because AddStops also puts them into
    // serializedStops.
    stops.clear();
    for (ICollectable* stop : serializedStops)
        if (stop)
            stops.push_back(stop);
    movement = GetComponent<Movement>();
    if (!movement)
        Platform::Log::Error("Collector '{}' has no Movement and cannot travel", gameObject().name());
    layoutInitilizeWaiter = GetComponent<LayoutInitilizeWaiter>();
    if (!layoutInitilizeWaiter)
        layoutInitilizeWaiter = &gameObject().AddComponent<LayoutInitilizeWaiter>();
    layoutHandle = layoutInitilizeWaiter->AddOnInitializedWithHandle([this] {
        // The handler has run, so zero tells OnDestroy that nothing is left to remove.
        layoutHandle = 0;
        initialized = true;
        defaultRotation = transform().eulerAngles();
    });
}

void Collector::Start() {
    ChangeState(AnimationState::Idle);
}

void Collector::OnDestroy() {
    if (layoutInitilizeWaiter && layoutHandle != 0 && !layoutInitilizeWaiter->IsDestroyed())
        layoutInitilizeWaiter->RemoveOnInitialized(layoutHandle);
    layoutHandle = 0;
}

void Collector::AddStops(const std::vector<ICollectable*>& newStops) {
    for (ICollectable* stop : newStops) {
        if (!stop)
            continue;
        serializedStops.push_back(stop);
        stops.push_back(stop);
    }
}

float Collector::PathLength() const {
    float length = 0;
    for (std::size_t i = 1; i < stops.size(); ++i)
        length += Platform::Vector3::Distance(stops[i - 1]->CollectionPoint(), stops[i]->CollectionPoint());
    return length;
}

void Collector::SetTotalProfit(double value) {
    totalProfit = value;
    if (cargoLabel)
        cargoLabel->text = Utilities::Formatter::FormatNumberWithMultiplier(value);
}

void Collector::ChangeState(AnimationState newState) {
    state = newState;
    if (collectorAnimation)
        collectorAnimation->ChangeState(newState);
}

void Collector::AfterRealSeconds(float seconds, std::function<void()> next) {
    // A wait of nothing goes on at once rather than a frame later, so empty stops cost no time at all.
    if (!(seconds > 0)) {
        next();
        return;
    }
    Platform::Tween::DelayedCall(seconds, std::move(next), true).SetLink(*this);
}

float Collector::LoadingTime(double amount) const {
    // The negated comparison also sends NaN down this path. Otherwise 50 coins at a loading speed
    // of 20 take 2.5 seconds.
    if (!(amount > 0))
        return 0;
    if (!(loadingSpeed > 0)) {
        Platform::Log::Error("LoadingSpeed <= 0");
        return 0;
    }
    return static_cast<float>(amount / loadingSpeed);
}

void Collector::Collect(Callback callback) {
    // A refused call passes its callback straight to the wait and leaves the shared trip fields
    // untouched.
    if (stops.empty() || !initialized || !movement) {
        AfterRealSeconds(0.5f, [callback = std::move(callback)] {
            if (callback)
                callback(0);
        });
        Platform::Log::Warning("The list of stops is empty or it's called before initialization completed");
        return;
    }
    SetTotalProfit(0);
    currentStop = 0;
    currentCallback = std::move(callback);
    MoveToCurrentStop();
}

void Collector::MoveToCurrentStop() {
    movement->MoveToWorldPos(speed, stops[static_cast<std::size_t>(currentStop)]->CollectionPoint())
        .SetLink(*this)
        .OnComplete([this] { OnArrivedAtStop(); });
    ChangeState(AnimationState::Moving);
}

void Collector::OnArrivedAtStop() {
    // If the capacity drops to 60 with 70 aboard, the free room is 0 and the stop is asked for
    // nothing. The field is set directly below, so the label keeps the old cargo until loading
    // ends.
    ICollectable* stop = stops[static_cast<std::size_t>(currentStop)];
    // The capacity may have shrunk during the trip; a stop is never asked for a negative amount.
    const double freeCapacity = std::max(0.0, capacity - totalProfit);
    const double collected = stop->Collect(freeCapacity);
    // A stop that fills the free room fills the car exactly; the sum itself can round a hair above it.
    totalProfit = freeCapacity > 0 && collected == freeCapacity ? capacity : totalProfit + collected;
    ChangeState(AnimationState::Loading);
    AfterRealSeconds(LoadingTime(collected), [this] { OnLoaded(); });
}

void Collector::OnLoaded() {
    ++currentStop;
    // Assigns the value to itself for the sake of the label, which now shows what was just loaded.
    SetTotalProfit(totalProfit);
    // currentStop already points past the stop just served. With capacity 100 and three stops,
    // where the first two give 60 and 40, the carrier turns back after the second and the third
    // waits for another trip.
    if (totalProfit >= capacity || static_cast<std::size_t>(currentStop) >= stops.size()) {
        // Can happen when the capacity shrinks during the trip; the surplus is still brought home
        // and reported.
        if (totalProfit > capacity)
            Platform::Log::Error("totalProfit > Capacity");
        movement->MoveToStartPoint(speed).SetLink(*this).OnComplete([this] { OnCameBack(); });
        ChangeState(AnimationState::Moving);
        return;
    }
    MoveToCurrentStop();
}

void Collector::OnCameBack() {
    ChangeState(AnimationState::Unloading);
    AfterRealSeconds(LoadingTime(totalProfit), [this] { OnUnloaded(); });
}

void Collector::OnUnloaded() {
    ChangeState(AnimationState::Idle);
    const double cargo = totalProfit;
    Callback callback = std::move(currentCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    currentCallback = nullptr;
    // The carrier is at rest before the caller hears of it: the caller may send it out again right away,
    // and that trip must keep its own callback and its own facing.
    SetTotalProfit(0);
    transform().SetEulerAngles(defaultRotation);
    if (callback)
        callback(cargo);
}

}  // namespace Game
