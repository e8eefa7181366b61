/*
 * Looks up a reminder's title and body by key at each read; without a current application the key
 * itself is returned.
 */
#include "services/NotificationData.h"

#include "platform/engine/Application.h"

namespace Game::Notifications {

namespace {
std::string Localized(const std::string& key) {
    auto* app = Platform::Application::Current();
    return app ? app->GetLocalization().Get(key) : key;
}
}  // namespace

std::string NotificationData::Title() const { return Localized(titleLocalizationId); }
std::string NotificationData::Body() const { return Localized(bodyLocalizationId); }

}  // namespace Game::Notifications
