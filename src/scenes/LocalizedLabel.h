#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class Text;
}

namespace Game {

// A fixed label of the interface: shows the text of its key in the current language and follows changes of
// the language.
class LocalizedLabel : public Platform::Component {
public:
    std::string key;
    // The text on the same object when null.
    Platform::Text* label = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    void Show();

    Platform::EventHandle languageHandle = 0;
};

}  // namespace Game
