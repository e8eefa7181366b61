#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {

// The animation state of an object as data: a controller (an animation set, by name), named boolean
// parameters, triggers and the state last played. The backend shows what it says.
class Animator : public Component {
public:
    float speed = 1;

    [[nodiscard]] const std::string& controller() const { return controller_; }
    // Swaps the animation set; parameters and the current state carry over to the new one.
    void SetController(std::string name);

    // Setting an unknown parameter adds it, so a scene declares its parameters by setting them.
    void SetBool(const std::string& name, bool value);
    // False for an unknown parameter.
    [[nodiscard]] bool GetBool(const std::string& name) const;
    [[nodiscard]] bool HasParameter(const std::string& name) const;
    // In the order they were first set.
    [[nodiscard]] std::vector<std::string> ParameterNames() const;

    // A trigger stays set until the backend consumes it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    [[nodiscard]] bool GetTrigger(const std::string& name) const { return triggers_.contains(name); }
    bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

    // Plays a state from its start, also when it is the current one.
    void Play(const std::string& stateName);
    [[nodiscard]] const std::string& CurrentState() const { return state_; }
    [[nodiscard]] int PlayCount() const { return playCount_; }

    Event<const std::string&> OnStateChanged;
    Event<const std::string&> OnControllerChanged;
    Event<const std::string&> OnTriggerSet;

private:
    std::string controller_;
    std::vector<std::pair<std::string, bool>> parameters_;
    std::set<std::string, std::less<>> triggers_;
    std::string state_;
    int playCount_ = 0;
};

}  // namespace Platform
