#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/time/DateTime.h"

namespace Platform {

// Value tags of the save format; the numbers are part of the file format and never change.
enum class SaveNodeKind : std::uint8_t {
    Null = 0,
    Bool = 1,
    Int32 = 2,
    Int64 = 3,
    Float = 4,
    Double = 5,
    String = 6,
    DateTime = 7,
    TimeSpan = 8,
    List = 9,
    Map = 10,
    Record = 11,
};

// One value of a save in its self-describing form: a scalar, a list, a string-keyed map, or a record
// (a type name and named fields). Records of the game are converted to and from this tree; the file
// format encodes it.
class SaveNode {
public:
    using Entry = std::pair<std::string, SaveNode>;

    SaveNode() = default;

    static SaveNode Null() { return SaveNode(); }
    static SaveNode Bool(bool value);
    static SaveNode Int32(std::int32_t value);
    static SaveNode Int64(std::int64_t value);
    static SaveNode Float(float value);
    static SaveNode Double(double value);
    static SaveNode String(std::string value);
    static SaveNode Date(DateTime value);
    static SaveNode Span(TimeSpan value);
    static SaveNode List();
    static SaveNode Map();
    static SaveNode Record(std::string typeName);

    [[nodiscard]] SaveNodeKind Kind() const { return kind_; }
    [[nodiscard]] bool Is(SaveNodeKind kind) const { return kind_ == kind; }

    // Scalars; each gives its default when the node is of another kind.
    [[nodiscard]] bool AsBool() const { return kind_ == SaveNodeKind::Bool && integer_ != 0; }
    [[nodiscard]] std::int32_t AsInt32() const;
    [[nodiscard]] std::int64_t AsInt64() const { return kind_ == SaveNodeKind::Int64 ? integer_ : 0; }
    [[nodiscard]] float AsFloat() const;
    [[nodiscard]] double AsDouble() const { return kind_ == SaveNodeKind::Double ? real_ : 0.0; }
    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] DateTime AsDateTime() const;
    [[nodiscard]] TimeSpan AsTimeSpan() const;

    // The type name of a record.
    [[nodiscard]] const std::string& TypeName() const;

    // Items of a list.
    [[nodiscard]] std::vector<SaveNode>& Items() { return items_; }
    [[nodiscard]] const std::vector<SaveNode>& Items() const { return items_; }
    // Entries of a map or fields of a record, in their stored order; names are unique.
    [[nodiscard]] std::vector<Entry>& Entries() { return entries_; }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
    [[nodiscard]] const SaveNode* Find(std::string_view name) const;
    // Adds the entry, or replaces the value of an entry of the same name.
    void Set(std::string name, SaveNode value);

    // Same kind and value; floating-point values compare by their bits, so a stored NaN equals itself.
    bool operator==(const SaveNode& other) const;

    // Readable text of the value, nested values indented under it.
    [[nodiscard]] std::string ToText(int indent = 0) const;
    static const char* KindName(SaveNodeKind kind);

private:
    void AppendText(std::string& out, int indent) const;

    SaveNodeKind kind_ = SaveNodeKind::Null;
    std::uint8_t dateKind_ = 0;
    std::int64_t integer_ = 0;  // bool, int32, int64, float bits, date-time and time-span micros
    double real_ = 0;           // double
    std::string text_;          // string value or record type name
    std::vector<SaveNode> items_;
    std::vector<Entry> entries_;
};

}  // namespace Platform
