#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boosters/BoosterSettings.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/io/Serialization.h"

namespace Game {
class IGameSaveProvider;
}

namespace Game::Boosters {

class ActiveBoostersHandler;

// Counts of the booster kinds the player owns, kept under "BoostersInventory" as one entry per kind in
// the order the kinds were first owned.
class BoostersInventory : public Platform::Component {
public:
    struct ItemData {
        std::shared_ptr<BoosterSettings> Settings;
        std::int32_t Amount = 0;
    };

    struct SaveData {
        static constexpr const char* TypeName = "BoostersInventory.SaveData";
        std::string Id;
        std::int32_t Amount = 0;

        void Write(Platform::RecordWriter& w) const {
            w.Write("Id", Id);
            w.Write("Amount", Amount);
        }
        void Read(const Platform::RecordReader& r) {
            r.Read("Id", Id);
            r.Read("Amount", Amount);
        }
    };

    std::string saveId = "BoostersInventory";
    // What would start an owned booster.
    ActiveBoostersHandler* activeBoostersHandler = nullptr;
    // Every booster kind of the game's content; stored counts find their settings here by id.
    std::vector<std::shared_ptr<BoosterSettings>> boosterSettings;

    void Construct(IGameSaveProvider* gameSaveProvider);

    // One more of that kind.
    void Add(const std::shared_ptr<BoosterSettings>& boosterSettings);
    // The owned kinds, in the order they were first owned.
    [[nodiscard]] const std::vector<ItemData>& Boosters() const { return currentBoostersSettings; }
    [[nodiscard]] ActiveBoostersHandler* BoostersHandler() const { return activeBoostersHandler; }

    // Raised after each change, and once when the inventory starts.
    Platform::Event<BoostersInventory&> OnChanged;

    void Awake() override;
    void Start() override;

private:
    void Save();

    IGameSaveProvider* gameSaveProvider = nullptr;
    std::vector<ItemData> currentBoostersSettings;
    // Stored counts of kinds the content no longer has: kept in the save, not shown.
    std::vector<SaveData> unknownItems_;
};

}  // namespace Game::Boosters
