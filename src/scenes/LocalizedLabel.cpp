/*
 * Fills a text component from its localization key on waking and again on every language change,
 * until destruction ends the subscription.
 */
#include "scenes/LocalizedLabel.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Game {

void LocalizedLabel::Awake() {
    if (!label)
        label = GetComponent<Platform::Text>();
    languageHandle = App().GetLocalization().OnLanguageChanged.Add([this] { Show(); });
    Show();
}

void LocalizedLabel::OnDestroy() {
    App().GetLocalization().OnLanguageChanged.Remove(languageHandle);
    languageHandle = 0;
}

void LocalizedLabel::Show() {
    // With an empty key the text keeps what it had.
    if (label && !key.empty())
        label->text = App().GetLocalization().Get(key);
}

}  // namespace Game
