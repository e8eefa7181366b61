/*
 * Keeps animation state as plain data and raises an event with the new value when a controller,
 * trigger or played state is set. Boolean parameters change silently; they sit in a vector
 * searched from the front, which keeps the order they were first set.
 */
#include "platform/ui/Animator.h"

namespace Platform {

void Animator::SetController(std::string name) {
    // Setting the same controller again raises no event.
    if (name == controller_)
        return;
    controller_ = std::move(name);
    OnControllerChanged.Invoke(controller_);
}

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& [key, current] : parameters_)
        if (key == name) {
            current = value;
            return;
        }
    parameters_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& [key, value] : parameters_)
        if (key == name)
            return value;
    return false;
}

bool Animator::HasParameter(const std::string& name) const {
    for (const auto& parameter : parameters_)
        if (parameter.first == name)
            return true;
    return false;
}

std::vector<std::string> Animator::ParameterNames() const {
    std::vector<std::string> names;
    names.reserve(parameters_.size());
    for (const auto& parameter : parameters_)
        names.push_back(parameter.first);
    return names;
}

void Animator::SetTrigger(const std::string& name) {
    // The set holds a name once, but the event is raised even if the trigger was already set.
    triggers_.insert(name);
    OnTriggerSet.Invoke(name);
}

void Animator::Play(const std::string& stateName) {
    state_ = stateName;
    // Grows on a replay of the same state too, so a reader of the count can tell a restart from no
    // change.
    ++playCount_;
    OnStateChanged.Invoke(state_);
}

}  // namespace Platform
