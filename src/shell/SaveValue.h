#pragma once

#include <memory>
#include <utility>

#include "platform/io/Serialization.h"

namespace Game {

// A value handed to the save store: an object of any savable type (a record, a number, a date-time,
// a list, a map...). Shared values stay the caller's object: the store writes whatever state the object
// has at the moment of each write. Copies belong to the store.
class SaveValue {
public:
    SaveValue() = default;

    template <Platform::Savable T>
    static SaveValue Share(std::shared_ptr<T> object) {
        SaveValue v;
        if (object) {
            v.type_ = &Platform::SaveTypeOf<T>();
            v.object_ = std::move(object);
        }
        return v;
    }

    template <Platform::Savable T>
    static SaveValue Copy(T value) {
        return Share(std::make_shared<T>(std::move(value)));
    }

    // An object known only through its type description; it must be of that type.
    static SaveValue Adopt(const Platform::SaveTypeInfo& type, std::shared_ptr<void> object) {
        SaveValue v;
        if (object) {
            v.type_ = &type;
            v.object_ = std::move(object);
        }
        return v;
    }

    // No object (a null pointer was shared); stored as a null value that no type can load.
    [[nodiscard]] bool IsEmpty() const { return object_ == nullptr; }
    [[nodiscard]] const Platform::SaveTypeInfo* Type() const { return type_; }
    [[nodiscard]] const std::shared_ptr<void>& Object() const { return object_; }

    [[nodiscard]] Platform::SaveNode ToNode() const {
        return object_ ? type_->toNode(object_.get()) : Platform::SaveNode::Null();
    }

private:
    const Platform::SaveTypeInfo* type_ = nullptr;
    std::shared_ptr<void> object_;
};

}  // namespace Game
