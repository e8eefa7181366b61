#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/io/Serialization.h"
#include "platform/time/DateTime.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

// Counts the application's starts, remembers the install date, and sets the frame rate and the
// interface language when the application starts.
class AppLifecycleStats final : public Platform::Component {
public:
    struct SaveData {
        static constexpr const char* TypeName = "AppLifecycleStats.SaveData";
        Platform::DateTime InstallDate{0, Platform::DateTimeKind::Local};  // local time of the first start
        std::int32_t AppOpenCount = 0;

        void Write(Platform::RecordWriter& writer) const;
        void Read(const Platform::RecordReader& reader);
    };

    void Construct(IGameSaveProvider& gameSaveProvider) { this->gameSaveProvider = &gameSaveProvider; }

    // Starts including the current one.
    [[nodiscard]] std::int32_t AppOpenCount() const { return appOpenCount; }
    // Whole days from the install date to now in local time, truncated toward zero (negative when the
    // clock was set back before the install).
    [[nodiscard]] std::int64_t InstalDays() const;
    [[nodiscard]] const Platform::DateTime& InstallDate() const { return installDate; }

    void Awake() override;

private:
    std::string saveId = "AppLifecycleStats";
    Platform::DateTime installDate{0, Platform::DateTimeKind::Local};
    IGameSaveProvider* gameSaveProvider = nullptr;
    std::int32_t appOpenCount = 0;
};

}  // namespace Game
