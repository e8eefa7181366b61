#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/io/Serialization.h"
#include "shell/ISaveable.h"
#include "shell/SaveValue.h"

namespace Game {

// The save store: one map from global string ids to records, kept in one file.
//
//     save.SaveState("Gems", 12.5);                     // a copy
//     save.SaveState(settingsId, statsRecord);          // std::shared_ptr<T>: shared, written as it is then
//     double gems = 0;
//     if (save.TryLoadState("Gems", gems)) ...
//     std::shared_ptr<ClickableStats::SaveData> data;
//     if (save.TryLoadState(settingsId, data)) ...      // the stored object itself
//
// Loading answers false ("no record") when the id is absent or holds another type than asked for.
// Nothing here throws: a failed write is logged and retried with the next write.
class IGameSaveProvider {
public:
    virtual ~IGameSaveProvider() = default;

    // Registers an entity whose state each autosave tick captures. The entity must stay alive while
    // registered.
    virtual void AddToAutosave(ISaveable& saveableEntity) = 0;
    virtual void RemoveFromAutosave(ISaveable& saveableEntity) = 0;

    // Stores the value under the id (adding or replacing) and writes the whole map to the file.
    void SaveState(const std::string& id, SaveValue data) { StoreValue(id, std::move(data)); }
    // Shares the caller's object: a later change to it reaches the file with the next write.
    template <Platform::Savable T>
    void SaveState(const std::string& id, std::shared_ptr<T> data) {
        StoreValue(id, SaveValue::Share(std::move(data)));
    }
    // Stores a copy of the value.
    template <Platform::Savable T>
    void SaveState(const std::string& id, const T& data) {
        StoreValue(id, SaveValue::Copy(data));
    }
    void SaveState(const std::string& id, const char* text) {
        StoreValue(id, SaveValue::Copy(std::string(text)));
    }

    // Forgets the id; the file loses it with the next write of any kind.
    virtual void RemoveSaveData(const std::string& id) = 0;

    // The stored object when the id holds a T (a record read from the file becomes the stored object).
    template <Platform::Savable T>
    bool TryLoadState(const std::string& id, std::shared_ptr<T>& state) {
        std::shared_ptr<void> object;
        if (!LoadValue(id, Platform::SaveTypeOf<T>(), object))
            return false;
        state = std::static_pointer_cast<T>(std::move(object));
        return true;
    }
    // A copy of the stored value when the id holds a T; `state` is untouched otherwise.
    template <Platform::Savable T>
    bool TryLoadState(const std::string& id, T& state) {
        std::shared_ptr<void> object;
        if (!LoadValue(id, Platform::SaveTypeOf<T>(), object))
            return false;
        state = *static_cast<const T*>(object.get());
        return true;
    }

protected:
    virtual void StoreValue(const std::string& id, SaveValue data) = 0;
    // Gives the stored object when it is of `type`; otherwise false and `object` is untouched.
    virtual bool LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                           std::shared_ptr<void>& object) = 0;
};

}  // namespace Game
