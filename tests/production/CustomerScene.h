/*
 * Builds a floor with a customers controller, a doctor and customer templates, and logs the visits
 * so that tests can compare them with a timetable. The templates call MakeCustomer whenever the
 * controller wants a new customer. Each customer made that way writes its animation states and its
 * return into the shared list visits. The doctor writes no log, so RunRecordingDoctor polls it
 * frame by frame.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChainSceneHost.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "production/CollectorAnimation.h"
#include "production/Customer.h"
#include "production/CustomersController.h"
#include "production/Doctor.h"
#include "production/Movement.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace ChainTest {

struct VisitEvent {
    double at;
    Game::Customer* customer;
    std::string what;  // "Moving", "Idle", "Returned"
};

// Writes the customer's animation states to the scene's visit log.
class VisitRecorder : public Game::CollectorAnimation {
public:
    std::vector<VisitEvent>* log = nullptr;
    Game::Customer* customer = nullptr;
    void ChangeState(Game::AnimationState state) override {
        // log is set only after AddComponent has returned, so a state announced before that is
        // dropped instead of being written through a null pointer.
        if (log)
            log->push_back({SceneHost::Now(), customer, std::string(Game::AnimationStateName(state))});
    }
};

// A floor with a customers controller: customers enter at x = -4 (world), the doctor treats them at x = 2;
// the walking area is 1 below the floor. Templates make customers at local (7, 0.3) with the given speed.
class CustomerScene {
public:
    // Both lambdas hold on to this, and the templates can run long after construction, when the
    // pool is filled or runs dry. The object therefore has to stay at its address and must not be
    // moved.
    explicit CustomerScene(std::vector<std::string> templateNames, float speed = 6) {
        host = std::make_unique<SceneHost>([this, templateNames, speed](Platform::Scene& s) {
            Platform::GameObject& floor = s.CreateObject("Floor");
            floor.AddComponent<Game::LayoutInitilizeWaiter>();
            controller = &floor.AddComponent<Game::CustomersController>();
            Platform::GameObject& area = floor.CreateChild("WalkingArea");
            area.transform().SetLocalPosition({0, -1, 0});
            Platform::GameObject& spawn = floor.CreateChild("Spawn");
            spawn.transform().SetLocalPosition({-4, 0, 0});
            Platform::GameObject& doctorObject = floor.CreateChild("Doctor");
            // The spawn point at -4 is 6 units away, so at the default speed of 6 one walk takes 1
            // s.
            doctorObject.transform().SetLocalPosition({2, 0, 0});
            doctorAnimator = &doctorObject.AddComponent<Platform::Animator>();
            doctor = &doctorObject.AddComponent<Game::Doctor>();
            Platform::GameObject& patient = doctorObject.CreateChild("Patient");
            patient.transform().SetLocalPosition({0, 0.5f, 0});
            doctor->patientPosition = &patient.transform();
            controller->walkingArea = &area.transform();
            controller->customersSpawnPoint = &spawn.transform();
            controller->doctor = doctor;
            for (const std::string& name : templateNames)
                controller->customerPrefabs.push_back([this, name, speed](Platform::GameObject& parent) {
                    return MakeCustomer(parent, name, speed);
                });
        });
    }

    Game::Customer* MakeCustomer(Platform::GameObject& parent, const std::string& name, float speed) {
        Platform::GameObject& o = parent.CreateChild(name);
        // The pool test expects x to be replaced by the door's, while height and depth stay; the
        // odd values make a mix-up visible.
        o.transform().SetLocalPosition({7, 0.3f, 0.25f});
        auto& customer = o.AddComponent<Game::Customer>();
        auto& movement = o.AddComponent<Game::Movement>();
        movement.direction = Game::MoveDirection::Horizontal;
        movement.faceToMoveDirection = true;
        auto& recorder = o.AddComponent<VisitRecorder>();
        recorder.log = &visits;
        recorder.customer = &customer;
        customer.collectorAnimation = &recorder;
        customer.movement = &movement;
        customer.speed = speed;
        Platform::GameObject& bar = o.CreateChild("Bar");
        bar.SetActive(false);
        auto& progress = bar.AddComponent<Platform::ProgressBar>();
        progress.fillImage = &bar.AddComponent<Platform::Image>();
        progress.text = &bar.CreateChild("Percent").AddComponent<Platform::Text>();
        customer.progressBar = &progress;
        Platform::GameObject& done = o.CreateChild("Done");
        done.SetActive(false);
        customer.completeAnimation = &done;
        // Registered once, when the customer is made, so each later visit of the same customer
        // adds one entry. The timetable test expects it right after the Idle of the same moment.
        customer.OnDisable.Add([this](Game::Customer* c) {
            visits.push_back({SceneHost::Now(), c, "Returned"});
        });
        ++made[name];
        return &customer;
    }

    // Every customer of the floor, pooled or not.
    [[nodiscard]] std::vector<Game::Customer*> AllCustomers() const {
        return host->App().FindObjectsOfType<Game::Customer>(/*includeInactive=*/true);
    }
    [[nodiscard]] bool InPool(Game::Customer* c) const {
        const auto& pool = controller->Pool();
        return std::find(pool.begin(), pool.end(), c) != pool.end();
    }

    // Steps frame by frame, noting when the doctor starts and stops working.
    void RunRecordingDoctor(double seconds) {
        // Adding 0.5 makes the cast round to the nearest frame: 15 s give 900.5 and then 900, and
        // a product just below 900 still gives 900.
        const auto frames = static_cast<std::int64_t>(seconds * 60 + 0.5);
        for (std::int64_t i = 0; i < frames; ++i) {
            host->Frames(1);
            const bool working = doctor->IsWorking();
            // Only changes are kept, and they are seen after a frame has run. Work that starts and
            // ends within one frame leaves no entry.
            if (working != doctorWorking) {
                doctorWorking = working;
                doctorChanges.push_back({SceneHost::Now(), working});
            }
        }
    }

    struct DoctorChange {
        double at;
        bool working;
    };

    std::unique_ptr<SceneHost> host;
    Game::CustomersController* controller = nullptr;
    Game::Doctor* doctor = nullptr;
    Platform::Animator* doctorAnimator = nullptr;
    std::vector<VisitEvent> visits;
    std::map<std::string, int> made;
    std::vector<DoctorChange> doctorChanges;
    // Kept between calls of RunRecordingDoctor, so a second call goes on from the last state seen.
    bool doctorWorking = false;
};

}  // namespace ChainTest
