#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class Context;
}

namespace Game::Quests {

class QuestManager;

// Binds the main scene's quest manager.
class QuestInstaller : public Platform::Component {
public:
    QuestManager* questManager = nullptr;

    void InstallBindings(Platform::Context& context);
};

}  // namespace Game::Quests
