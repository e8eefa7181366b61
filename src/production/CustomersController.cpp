/*
 * Spawns customers, lends them out for visits and takes them back. When the layout gate opens,
 * PreparePool makes the first inactive ones; LetIn draws from the pool, spawns more when it is
 * empty and starts the visits one slot apart. Each customer's OnDisable brings it back through
 * ReturnToPool. A customer given to a LetIn call is out of the pool until its visit ends, so
 * overlapping calls don't share one.
 */
#include "production/CustomersController.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "production/Doctor.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace Game {

void CustomersController::Awake() {
    layoutInitilizeWaiter = GetComponent<LayoutInitilizeWaiter>();
    if (!layoutInitilizeWaiter)
        layoutInitilizeWaiter = &gameObject().AddComponent<LayoutInitilizeWaiter>();
    layoutHandle = layoutInitilizeWaiter->AddOnInitializedWithHandle([this] {
        layoutHandle = 0;
        PreparePool();
    });
}

void CustomersController::OnDestroy() {
    if (layoutInitilizeWaiter && layoutHandle != 0 && !layoutInitilizeWaiter->IsDestroyed())
        layoutInitilizeWaiter->RemoveOnInitialized(layoutHandle);
    layoutHandle = 0;
}

Platform::Transform& CustomersController::SpawnPoint() const {
    return customersSpawnPoint ? *customersSpawnPoint : transform();
}

void CustomersController::PreparePool() {
    for (const Customer::Template& customerTemplate : customerPrefabs) {
        Customer* customer = SpawnCustomer(customerTemplate);
        if (!customer)
            continue;
        pool.push_back(customer);
        customer->gameObject().SetActive(false);
    }
}

Customer* CustomersController::SpawnCustomer(const Customer::Template& customerTemplate) {
    if (!customerTemplate) {
        Platform::Log::Error("Customer template of '{}' is empty", gameObject().name());
        return nullptr;
    }
    Platform::GameObject& parent = walkingArea ? walkingArea->gameObject() : gameObject();
    Customer* customer = scene().Instantiate([&](Platform::Scene&) { return customerTemplate(parent); });
    if (!customer) {
        Platform::Log::Error("Customer template of '{}' made no customer", gameObject().name());
        return nullptr;
    }
    Platform::Transform& t = customer->transform();
    Platform::Vector3 position = t.position();
    // Only x comes from the spawn point; the other coordinates stay as the template placed them.
    position.x = SpawnPoint().position().x;
    t.SetPosition(position);
    // Subscribed once per spawned customer and kept across reuse, so each finished visit puts it
    // into the pool once.
    customer->OnDisable.Add([this](Customer* c) { ReturnToPool(c); });
    return customer;
}

void CustomersController::ReturnToPool(Customer* customer) {
    if (!customer)
        return;
    pool.push_back(customer);
    customer->gameObject().SetActive(false);
}

Customer* CustomersController::TakeCustomer() {
    Platform::IRandom& random = App().Random();
    if (!pool.empty()) {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
        Customer* customer = pool[index];
        // Removed at once, so the next draw of the same LetIn cannot pick this customer again.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        return customer;
    }
    if (customerPrefabs.empty())
        return nullptr;
    // A customer made here joins the pool after its first visit, so the pool grows with demand.
    const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(customerPrefabs.size())));
    return SpawnCustomer(customerPrefabs[index]);
}

void CustomersController::LetIn(int amount, float time, std::function<void()> callback) {
    if (amount <= 0) {
        if (callback)
            callback();
        return;
    }
    // Three customers in 12 seconds get 4 seconds each: they set off at 0, 4 and 8, and the
    // callback comes at 12. A time that is not positive gives slots of no length.
    const float slot = time > 0 ? time / static_cast<float>(amount) : 0.0f;
    std::vector<Customer*> visitors;
    // All visitors are drawn before the first slot starts, so one who finishes early is not used
    // again within this call.
    if (doctor) {
        visitors.reserve(static_cast<std::size_t>(amount));
        for (int k = 0; k < amount; ++k)
            if (Customer* customer = TakeCustomer())
                visitors.push_back(customer);
        if (visitors.size() < static_cast<std::size_t>(amount))
            Platform::Log::Error("'{}' has no customer templates; {} of {} customers come",
                                 gameObject().name(), visitors.size(), amount);
    } else {
        Platform::Log::Error("'{}' has no doctor; customers stay outside", gameObject().name());
    }

    // Each slot has its own wait, so the floor's cycle keeps its length even when customers are missing.
    Platform::Sequence timeline = Platform::Sequence::Create();
    timeline.SetLink(*this);
    for (int k = 0; k < amount; ++k) {
        // Missing customers leave the last slots empty: with two visitors for three slots, the
        // third passes with nobody coming.
        Customer* customer =
            static_cast<std::size_t>(k) < visitors.size() ? visitors[static_cast<std::size_t>(k)] : nullptr;
        timeline.AppendCallback([this, customer, slot] {
            if (!customer)
                return;
            customer->gameObject().SetActive(true);
            // Visitors are drawn only when a doctor is set, so a customer here implies one; the
            // doctor must stay set until the last slot has started.
            customer->InitMovementToDoctor(slot, *doctor, SpawnPoint());
        });
        timeline.AppendInterval(slot);
    }
    // Tied to the slots and not to the visits: a customer whose walks outlast the slot may still
    // be on the way when the callback runs.
    timeline.OnComplete(std::move(callback));
}

}  // namespace Game
