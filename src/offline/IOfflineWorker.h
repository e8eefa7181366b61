#pragma once

#include "platform/time/DateTime.h"
#include "production/WorkerType.h"

namespace Game::OfflineProfit {

// What the offline profit sees of a worker.
class IOfflineWorker {
public:
    virtual ~IOfflineWorker() = default;

    // Bought: level above 0.
    [[nodiscard]] virtual bool IsActive() const = 0;
    // Live production (floor) or carrying (elevator) rate.
    [[nodiscard]] virtual double CoinsPerSecond() const = 0;
    [[nodiscard]] virtual Game::WorkerType WorkerType() const = 0;
    // UTC moment the worker's offline time began; now for a worker that did not keep working.
    [[nodiscard]] virtual Platform::DateTime LastClickTime() const = 0;
    // Adds the coins to the worker's balance and starts its offline time afresh at the current time.
    virtual void SetOfflineRemainder(double amount) = 0;
};

}  // namespace Game::OfflineProfit
