#pragma once

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "progression/QuestChangeData.h"

namespace Game::Quests {

// The one entry for quest progress in the main scene. The tiers and quests that consume the progress
// hang off OnQuestChange.
class QuestManager : public Platform::Component {
public:
    virtual void ChangeQuest(QuestChangeData questChangeData);

    // Raised for every piece of progress, in the order it arrives.
    Platform::Event<QuestChangeData> OnQuestChange;
};

}  // namespace Game::Quests
