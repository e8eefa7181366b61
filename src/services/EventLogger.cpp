/*
 * Turns game milestones into named events with parameters and passes them to the remote services
 * manager, if there is one. The public methods build name and parameters from the ToString texts,
 * and all of them end in Send. Renaming a text therefore changes what is logged.
 */
#include "services/EventLogger.h"

#include <string>
#include <vector>

#include "services/RemoteServicesManager.h"

namespace Game::Analytics {

namespace {

void Send(const std::string& name, std::vector<Services::RemoteServicesManager::EventParameter> parameters) {
    // The front is a run-long service; a scene started without it (tools, tests) logs nothing.
    if (auto* services = Services::RemoteServicesManager::Instance())
        services->LogEvent(name, parameters);
}

}  // namespace

std::string_view ToString(Type type) {
    switch (type) {
        case Type::BigUpgradeReached:
            return "BigUpgradeReached";
        case Type::BoughtFloor:
            return "BoughtFloor";
        case Type::Tutorial:
            return "Tutorial";
    }
    // Reached only by a value outside the enumerators, such as a number cast to the type.
    return "Unknown";
}

std::string_view ToString(Sender sender) {
    switch (sender) {
        case Sender::Floor:
            return "Floor";
        case Sender::Elevator:
            return "Elevator";
        case Sender::Shop:
            return "Shop";
    }
    return "Unknown";
}

void EventLogger::BigUpgradeReached(Sender sender) {
    const std::string senderName(ToString(sender));
    // The sender appears twice, in the event name and as a parameter: for Sender::Floor the name
    // is "BigUpgradeReached_Floor" and "sender" is "Floor". The level is read at this moment, not
    // when the logger was made.
    Send(std::string(ToString(Type::BigUpgradeReached)) + "_" + senderName,
         {{"sender", senderName}, {"level", std::int64_t{PlayerLevel()}}});
}

void EventLogger::BoughtFloor(std::int32_t floor) {
    Send(std::string(ToString(Type::BoughtFloor)), {{"level_floor", std::int64_t{floor}}});
}

void EventLogger::TutorialStageCompleted(const std::string& stageName) {
    Send(std::string(ToString(Type::Tutorial)), {{"stage", stageName}});
}

}  // namespace Game::Analytics
