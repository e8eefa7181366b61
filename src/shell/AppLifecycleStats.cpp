/*
 * Loads the start count and install date in Awake, counts the current start and saves both
 * straight away, then applies the device's refresh rate and language. Construct has to run before
 * Awake; without a store the count is 1 and nothing is saved.
 */
#include "shell/AppLifecycleStats.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace Game {

// Write and Read share these record names; changing one on either side loses the values in
// existing saves.
void AppLifecycleStats::SaveData::Write(Platform::RecordWriter& writer) const {
    writer.Write("InstallDate", InstallDate);
    writer.Write("AppOpenCount", AppOpenCount);
}

void AppLifecycleStats::SaveData::Read(const Platform::RecordReader& reader) {
    reader.Read("InstallDate", InstallDate);
    reader.Read("AppOpenCount", AppOpenCount);
}

std::int64_t AppLifecycleStats::InstalDays() const {
    return (App().Clock().LocalNow() - installDate).Days();
}

void AppLifecycleStats::Awake() {
    Platform::Application& app = App();
    if (gameSaveProvider) {
        auto data = std::make_shared<SaveData>();
        // With a stored count of 4 this start becomes 5; a failed load starts from 0 and becomes
        // 1.
        if (gameSaveProvider->TryLoadState(saveId, data)) {
            appOpenCount = data->AppOpenCount;
            installDate = data->InstallDate;
        } else {
            appOpenCount = 0;
            installDate = app.Clock().LocalNow();
        }
        ++appOpenCount;
        data->AppOpenCount = appOpenCount;
        data->InstallDate = installDate;
        gameSaveProvider->SaveState(saveId, data);
    } else {
        Platform::Log::Error("AppLifecycleStats has no save store: the start is not counted");
        appOpenCount = 1;
        installDate = app.Clock().LocalNow();
    }

    // A screen that does not report its rate (0) keeps the engine's default.
    if (const int refreshRate = app.Backend().RefreshRate(); refreshRate > 0)
        app.SetTargetFrameRate(refreshRate);
    app.GetLocalization().SetLanguage(app.Backend().SystemLanguage() == "Russian" ? "Russian" : "English");
}

}  // namespace Game
