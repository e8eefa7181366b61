#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "production/Customer.h"

namespace Platform {
class Transform;
}

namespace Game {

class Doctor;
class LayoutInitilizeWaiter;

// The visible traffic of one floor: a pool of reusable customers, let in so that their visits fill a
// work cycle exactly. The pool is filled (one customer per template) when the floor's layout gate opens.
class CustomersController : public Platform::Component {
public:
    std::vector<Customer::Template> customerPrefabs;
    // Parent of all customers of this floor.
    Platform::Transform* walkingArea = nullptr;
    // Where customers enter and leave.
    Platform::Transform* customersSpawnPoint = nullptr;
    Doctor* doctor = nullptr;

    // Lets amount customers visit one after another, each in a slot of time / amount seconds, and calls
    // callback (may be empty) when time has passed; at once when amount is 0.
    void LetIn(int amount, float time, std::function<void()> callback);

    // Idle customers, inactive.
    [[nodiscard]] const std::vector<Customer*>& Pool() const { return pool; }

    void Awake() override;
    void OnDestroy() override;

private:
    void PreparePool();
    Customer* SpawnCustomer(const Customer::Template& customerTemplate);
    void ReturnToPool(Customer* customer);
    // A random pooled customer, or a new one from a random template when the pool is empty.
    Customer* TakeCustomer();
    Platform::Transform& SpawnPoint() const;

    std::vector<Customer*> pool;
    LayoutInitilizeWaiter* layoutInitilizeWaiter = nullptr;
    std::size_t layoutHandle = 0;
};

}  // namespace Game
