#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/io/SaveNode.h"
#include "platform/time/DateTime.h"

// Conversion of C++ values to and from save nodes.
//
// A record is a class with a stable type name and field-by-name writing and reading:
//
//     struct SaveData {
//         static constexpr const char* TypeName = "AppLifecycleStats.SaveData";
//         Platform::DateTime InstallDate;
//         std::int32_t AppOpenCount = 0;
//         void Write(Platform::RecordWriter& w) const {
//             w.Write("InstallDate", InstallDate);
//             w.Write("AppOpenCount", AppOpenCount);
//         }
//         void Read(const Platform::RecordReader& r) {
//             r.Read("InstallDate", InstallDate);
//             r.Read("AppOpenCount", AppOpenCount);
//         }
//     };
//
// Reading starts from a default-constructed record; a field that is missing or holds another type
// keeps its default, so records can gain fields without breaking older saves. The type name must never
// change once released. Besides records, bool, 32- and 64-bit signed integers, enumerations, float,
// double, std::string, DateTime (with its kind), TimeSpan, std::vector, string-keyed maps,
// std::optional and std::shared_ptr of any of these can be stored, nested freely; a SaveNode is stored
// as it stands.
namespace Platform {

class RecordWriter;
class RecordReader;

// ToNode(value) and FromNode(node, out) for one C++ type. FromNode leaves `out` untouched and
// returns false when the node holds another type.
template <typename T>
struct SaveTraits;

template <typename T>
concept Savable = requires(const T& value, const SaveNode& node, T& out) {
    { SaveTraits<T>::ToNode(value) } -> std::same_as<SaveNode>;
    { SaveTraits<T>::FromNode(node, out) } -> std::same_as<bool>;
};

template <typename T>
concept SaveRecord = std::is_class_v<T> && std::default_initializable<T> &&
    requires(const T& record, T& target, RecordWriter& writer, const RecordReader& reader) {
    { T::TypeName } -> std::convertible_to<std::string_view>;
    record.Write(writer);
    target.Read(reader);
};

// Writes the fields of one record.
class RecordWriter {
public:
    explicit RecordWriter(SaveNode& record) : record_(record) {}

    template <Savable T>
    void Write(std::string_view name, const T& value) {
        record_.Set(std::string(name), SaveTraits<T>::ToNode(value));
    }
    void Write(std::string_view name, const char* text) {
        record_.Set(std::string(name), SaveNode::String(text));
    }

private:
    SaveNode& record_;
};

// Reads the fields of one record.
class RecordReader {
public:
    explicit RecordReader(const SaveNode& record) : record_(record) {}

    // False (and the value kept) when the field is missing or holds another type.
    template <Savable T>
    bool Read(std::string_view name, T& value) const {
        const SaveNode* field = record_.Find(name);
        return field && SaveTraits<T>::FromNode(*field, value);
    }
    [[nodiscard]] bool Has(std::string_view name) const { return record_.Find(name) != nullptr; }
    [[nodiscard]] const SaveNode* Field(std::string_view name) const { return record_.Find(name); }
    [[nodiscard]] const std::string& TypeName() const { return record_.TypeName(); }

private:
    const SaveNode& record_;
};

template <>
struct SaveTraits<bool> {
    static SaveNode ToNode(bool v) { return SaveNode::Bool(v); }
    static bool FromNode(const SaveNode& n, bool& out) {
        if (!n.Is(SaveNodeKind::Bool))
            return false;
        out = n.AsBool();
        return true;
    }
};

template <typename T>
requires(std::is_integral_v<T>&& std::is_signed_v<T> && sizeof(T) == 4) struct SaveTraits<T> {
    static SaveNode ToNode(T v) { return SaveNode::Int32(static_cast<std::int32_t>(v)); }
    static bool FromNode(const SaveNode& n, T& out) {
        if (!n.Is(SaveNodeKind::Int32))
            return false;
        out = static_cast<T>(n.AsInt32());
        return true;
    }
};

template <typename T>
requires(std::is_integral_v<T>&& std::is_signed_v<T> && sizeof(T) == 8) struct SaveTraits<T> {
    static SaveNode ToNode(T v) { return SaveNode::Int64(static_cast<std::int64_t>(v)); }
    static bool FromNode(const SaveNode& n, T& out) {
        if (!n.Is(SaveNodeKind::Int64))
            return false;
        out = static_cast<T>(n.AsInt64());
        return true;
    }
};

// Enumerations are stored as their underlying number.
template <typename T>
requires(std::is_enum_v<T>&& Savable<std::underlying_type_t<T>>) struct SaveTraits<T> {
    using Underlying = std::underlying_type_t<T>;
    static SaveNode ToNode(T v) { return SaveTraits<Underlying>::ToNode(static_cast<Underlying>(v)); }
    static bool FromNode(const SaveNode& n, T& out) {
        Underlying u{};
        if (!SaveTraits<Underlying>::FromNode(n, u))
            return false;
        out = static_cast<T>(u);
        return true;
    }
};

template <>
struct SaveTraits<float> {
    static SaveNode ToNode(float v) { return SaveNode::Float(v); }
    static bool FromNode(const SaveNode& n, float& out) {
        if (!n.Is(SaveNodeKind::Float))
            return false;
        out = n.AsFloat();
        return true;
    }
};

template <>
struct SaveTraits<double> {
    static SaveNode ToNode(double v) { return SaveNode::Double(v); }
    static bool FromNode(const SaveNode& n, double& out) {
        if (!n.Is(SaveNodeKind::Double))
            return false;
        out = n.AsDouble();
        return true;
    }
};

template <>
struct SaveTraits<std::string> {
    static SaveNode ToNode(const std::string& v) { return SaveNode::String(v); }
    static bool FromNode(const SaveNode& n, std::string& out) {
        if (!n.Is(SaveNodeKind::String))
            return false;
        out = n.AsString();
        return true;
    }
};

template <>
struct SaveTraits<DateTime> {
    static SaveNode ToNode(const DateTime& v) { return SaveNode::Date(v); }
    static bool FromNode(const SaveNode& n, DateTime& out) {
        if (!n.Is(SaveNodeKind::DateTime))
            return false;
        out = n.AsDateTime();
        return true;
    }
};

template <>
struct SaveTraits<TimeSpan> {
    static SaveNode ToNode(const TimeSpan& v) { return SaveNode::Span(v); }
    static bool FromNode(const SaveNode& n, TimeSpan& out) {
        if (!n.Is(SaveNodeKind::TimeSpan))
            return false;
        out = n.AsTimeSpan();
        return true;
    }
};

template <Savable T>
struct SaveTraits<std::vector<T>> {
    static SaveNode ToNode(const std::vector<T>& v) {
        SaveNode n = SaveNode::List();
        n.Items().reserve(v.size());
        for (const T& item : v)
            n.Items().push_back(SaveTraits<T>::ToNode(item));
        return n;
    }
    static bool FromNode(const SaveNode& n, std::vector<T>& out) {
        if (!n.Is(SaveNodeKind::List))
            return false;
        std::vector<T> items;
        items.reserve(n.Items().size());
        for (const SaveNode& itemNode : n.Items()) {
            T item{};
            if (!SaveTraits<T>::FromNode(itemNode, item))
                return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

namespace Detail {
template <typename M>
struct StringMapTraits {
    using Value = typename M::mapped_type;
    static SaveNode ToNode(const M& m) {
        SaveNode n = SaveNode::Map();
        n.Entries().reserve(m.size());
        for (const auto& [key, value] : m)
            n.Entries().emplace_back(key, SaveTraits<Value>::ToNode(value));
        return n;
    }
    static bool FromNode(const SaveNode& n, M& out) {
        if (!n.Is(SaveNodeKind::Map))
            return false;
        M map;
        for (const auto& [key, valueNode] : n.Entries()) {
            Value value{};
            if (!SaveTraits<Value>::FromNode(valueNode, value))
                return false;
            map.emplace(key, std::move(value));
        }
        out = std::move(map);
        return true;
    }
};
}  // namespace Detail

template <Savable T, typename Compare>
struct SaveTraits<std::map<std::string, T, Compare>>
    : Detail::StringMapTraits<std::map<std::string, T, Compare>> {};

template <Savable T>
struct SaveTraits<std::unordered_map<std::string, T>>
    : Detail::StringMapTraits<std::unordered_map<std::string, T>> {};

// A node stands for itself: records can carry a value whose shape only their owner knows.
template <>
struct SaveTraits<SaveNode> {
    static SaveNode ToNode(const SaveNode& v) { return v; }
    static bool FromNode(const SaveNode& n, SaveNode& out) {
        out = n;
        return true;
    }
};

// An empty optional is stored as null.
template <Savable T>
struct SaveTraits<std::optional<T>> {
    static SaveNode ToNode(const std::optional<T>& v) {
        return v ? SaveTraits<T>::ToNode(*v) : SaveNode::Null();
    }
    static bool FromNode(const SaveNode& n, std::optional<T>& out) {
        if (n.Is(SaveNodeKind::Null)) {
            out.reset();
            return true;
        }
        T value{};
        if (!SaveTraits<T>::FromNode(n, value))
            return false;
        out = std::move(value);
        return true;
    }
};

// A null pointer is stored as null; reading makes a new object.
template <Savable T>
struct SaveTraits<std::shared_ptr<T>> {
    static SaveNode ToNode(const std::shared_ptr<T>& v) {
        return v ? SaveTraits<T>::ToNode(*v) : SaveNode::Null();
    }
    static bool FromNode(const SaveNode& n, std::shared_ptr<T>& out) {
        if (n.Is(SaveNodeKind::Null)) {
            out.reset();
            return true;
        }
        auto value = std::make_shared<T>();
        if (!SaveTraits<T>::FromNode(n, *value))
            return false;
        out = std::move(value);
        return true;
    }
};

template <SaveRecord T>
struct SaveTraits<T> {
    static SaveNode ToNode(const T& record) {
        SaveNode n = SaveNode::Record(std::string(std::string_view(T::TypeName)));
        n.Entries().reserve(8);
        RecordWriter writer(n);
        record.Write(writer);
        return n;
    }
    static bool FromNode(const SaveNode& n, T& out) {
        if (!n.Is(SaveNodeKind::Record) || n.TypeName() != std::string_view(T::TypeName))
            return false;
        T record{};
        const RecordReader reader(n);
        record.Read(reader);
        out = std::move(record);
        return true;
    }
};

// What a store needs to hold an object of a savable type without knowing the type.
struct SaveTypeInfo {
    std::type_index type;
    SaveNode (*toNode)(const void* object);
    // A new object read from the node, or null when the node holds another type.
    std::shared_ptr<void> (*fromNode)(const SaveNode& node);
};

template <Savable T>
const SaveTypeInfo& SaveTypeOf() {
    static const SaveTypeInfo info{
        std::type_index(typeid(T)),
        [](const void* object) { return SaveTraits<T>::ToNode(*static_cast<const T*>(object)); },
        [](const SaveNode& node) -> std::shared_ptr<void> {
            auto object = std::make_shared<T>();
            if (!SaveTraits<T>::FromNode(node, *object))
                return nullptr;
            return object;
        },
    };
    return info;
}

}  // namespace Platform
