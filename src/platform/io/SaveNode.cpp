/*
 * Builds, looks up, compares and prints the nodes of a save's value tree. A kind tag decides which
 * storage fields of a node mean anything: the factories set the tag together with its field, and
 * the scalar getters check the tag before reading, so a mismatch yields a default instead of a
 * reinterpreted value. Lists and maps start empty and are filled afterwards by the caller.
 * Equality and text output both switch on the tag and recurse into children, with the text
 * gathered in one string passed down the tree.
 */
#include "platform/io/SaveNode.h"

#include <fmt/format.h>

#include <bit>

namespace Platform {
namespace {

// Getters that return a reference need an object that outlives the call when the kind does not
// match; a function-local static gives them one shared instance.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the c < 0x20 test
        // below, so UTF-8 text would come out as escapes without this cast.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Bytes from 0x80 up stay as they are, so UTF-8 texts read as written.
                if (c < 0x20 || c == 0x7f)
                    out += fmt::format("\\x{:02x}", c);
                else
                    out += ch;
        }
    }
    out += '"';
}

// Formats as days.hh:mm:ss.micros by splitting an unsigned magnitude and putting the sign in
// front. For example, -90061000001 microseconds leaves 1 microsecond and 90061 seconds, which is 1
// day and 3661 seconds, giving "-1.01:01:01.000001".
std::string SpanText(TimeSpan span) {
    std::int64_t us = span.Microseconds();
    std::string sign;
    std::uint64_t magnitude;
    if (us < 0) {
        sign = "-";
        // Negating the smallest int64 directly would overflow. Adding 1 first keeps the negation
        // in range, and the 1 is given back after the move to unsigned.
        magnitude = static_cast<std::uint64_t>(-(us + 1)) + 1;
    } else {
        magnitude = static_cast<std::uint64_t>(us);
    }
    const std::uint64_t micros = magnitude % 1'000'000;
    const std::uint64_t totalSeconds = magnitude / 1'000'000;
    const std::uint64_t days = totalSeconds / 86400;
    const std::uint64_t rest = totalSeconds % 86400;
    return fmt::format("{}{}.{:02}:{:02}:{:02}.{:06}", sign, days, rest / 3600, (rest / 60) % 60, rest % 60,
                       micros);
}

// Two spaces per level. The level must not be negative, as the cast would turn it into an enormous
// count.
void Indent(std::string& out, int indent) {
    out.append(static_cast<std::size_t>(indent) * 2, ' ');
}

}  // namespace

SaveNode SaveNode::Bool(bool value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::Bool;
    n.integer_ = value ? 1 : 0;
    return n;
}

SaveNode SaveNode::Int32(std::int32_t value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::Int32;
    n.integer_ = value;
    return n;
}

SaveNode SaveNode::Int64(std::int64_t value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::Int64;
    n.integer_ = value;
    return n;
}

SaveNode SaveNode::Float(float value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::Float;
    // The bit pattern goes in zero-extended, so 1.0f is held as 0x3F800000. Keeping bits rather
    // than a converted number preserves NaN payloads and the sign of zero.
    n.integer_ = std::bit_cast<std::uint32_t>(value);
    return n;
}

SaveNode SaveNode::Double(double value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::Double;
    n.real_ = value;
    return n;
}

SaveNode SaveNode::String(std::string value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::String;
    n.text_ = std::move(value);
    return n;
}

SaveNode SaveNode::Date(DateTime value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::DateTime;
    n.integer_ = value.MicrosSinceEpoch();
    // The microsecond count alone does not say which kind of date-time it is, so the kind is kept
    // beside it for AsDateTime and for equality.
    n.dateKind_ = static_cast<std::uint8_t>(value.Kind());
    return n;
}

SaveNode SaveNode::Span(TimeSpan value) {
    SaveNode n;
    n.kind_ = SaveNodeKind::TimeSpan;
    n.integer_ = value.Microseconds();
    return n;
}

SaveNode SaveNode::List() {
    SaveNode n;
    n.kind_ = SaveNodeKind::List;
    return n;
}

SaveNode SaveNode::Map() {
    SaveNode n;
    n.kind_ = SaveNodeKind::Map;
    return n;
}

SaveNode SaveNode::Record(std::string typeName) {
    SaveNode n;
    n.kind_ = SaveNodeKind::Record;
    // The type name shares its field with string values, which is why AsString and TypeName each
    // check for their own kind.
    n.text_ = std::move(typeName);
    return n;
}

std::int32_t SaveNode::AsInt32() const {
    // There is no conversion between widths: an Int64 node gives 0 here even if its value would
    // fit.
    return kind_ == SaveNodeKind::Int32 ? static_cast<std::int32_t>(integer_) : 0;
}

float SaveNode::AsFloat() const {
    return kind_ == SaveNodeKind::Float ? std::bit_cast<float>(static_cast<std::uint32_t>(integer_)) : 0.0f;
}

const std::string& SaveNode::AsString() const {
    return kind_ == SaveNodeKind::String ? text_ : EmptyString();
}

DateTime SaveNode::AsDateTime() const {
    return kind_ == SaveNodeKind::DateTime ? DateTime(integer_, static_cast<DateTimeKind>(dateKind_))
                                           : DateTime();
}

TimeSpan SaveNode::AsTimeSpan() const {
    return kind_ == SaveNodeKind::TimeSpan ? TimeSpan(integer_) : TimeSpan();
}

const std::string& SaveNode::TypeName() const {
    return kind_ == SaveNodeKind::Record ? text_ : EmptyString();
}

// A linear scan in stored order. The result points into the entry vector, so adding an entry can
// invalidate it.
const SaveNode* SaveNode::Find(std::string_view name) const {
    for (const auto& [key, value] : entries_)
        if (key == name)
            return &value;
    return nullptr;
}

// Replacing keeps the entry's position, and a new name goes to the end, so fields stay in the
// order they were first set. The scan is what keeps names unique; code that appends through
// Entries() directly must ensure that itself.
void SaveNode::Set(std::string name, SaveNode value) {
    for (auto& [key, existing] : entries_) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

bool SaveNode::operator==(const SaveNode& other) const {
    // Nodes of different kinds are never equal, so an Int32 5 differs from an Int64 5.
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
        case SaveNodeKind::Null:
            return true;
        case SaveNodeKind::Bool:
        case SaveNodeKind::Int32:
        case SaveNodeKind::Int64:
        case SaveNodeKind::Float:
        case SaveNodeKind::TimeSpan:
            return integer_ == other.integer_;
        case SaveNodeKind::DateTime:
            return integer_ == other.integer_ && dateKind_ == other.dateKind_;
        case SaveNodeKind::Double:
            // Compared as bits, 0.0 and -0.0 are different, unlike with the built-in operator.
            return std::bit_cast<std::uint64_t>(real_) == std::bit_cast<std::uint64_t>(other.real_);
        case SaveNodeKind::String:
            return text_ == other.text_;
        case SaveNodeKind::List:
            return items_ == other.items_;
        case SaveNodeKind::Map:
            // Order counts: two maps with the same entries stored in a different order are
            // unequal.
            return entries_ == other.entries_;
        case SaveNodeKind::Record:
            return text_ == other.text_ && entries_ == other.entries_;
    }
    return false;
}

const char* SaveNode::KindName(SaveNodeKind kind) {
    switch (kind) {
        case SaveNodeKind::Null:
            return "null";
        case SaveNodeKind::Bool:
            return "bool";
        case SaveNodeKind::Int32:
            return "int32";
        case SaveNodeKind::Int64:
            return "int64";
        case SaveNodeKind::Float:
            return "float";
        case SaveNodeKind::Double:
            return "double";
        case SaveNodeKind::String:
            return "string";
        case SaveNodeKind::DateTime:
            return "datetime";
        case SaveNodeKind::TimeSpan:
            return "timespan";
        case SaveNodeKind::List:
            return "list";
        case SaveNodeKind::Map:
            return "map";
        case SaveNodeKind::Record:
            return "record";
    }
    return "unknown";
}

std::string SaveNode::ToText(int indent) const {
    std::string out;
    AppendText(out, indent);
    return out;
}

// Writes from the current position with no leading indent and no final newline; the caller
// supplies both. The indent is the level of the line the value starts on, used for its closing
// bracket, while children go one level deeper.
void SaveNode::AppendText(std::string& out, int indent) const {
    switch (kind_) {
        case SaveNodeKind::Null:
            out += "null";
            return;
        case SaveNodeKind::Bool:
            out += integer_ != 0 ? "bool true" : "bool false";
            return;
        case SaveNodeKind::Int32:
        case SaveNodeKind::Int64:
            out += fmt::format("{} {}", KindName(kind_), integer_);
            return;
        case SaveNodeKind::Float:
            // Formatted as a float so that fmt picks the shortest digits for that type: 0.1f
            // prints as 0.1, not the longer expansion it would have as a double.
            out += fmt::format("float {}", AsFloat());
            return;
        case SaveNodeKind::Double:
            out += fmt::format("double {}", real_);
            return;
        case SaveNodeKind::String:
            out += "string ";
            AppendQuoted(out, text_);
            return;
        case SaveNodeKind::DateTime: {
            const DateTime value = AsDateTime();
            out += fmt::format("datetime {} ({})", value.ToIsoString(),
                               value.Kind() == DateTimeKind::Utc ? "UTC" : "local");
            return;
        }
        case SaveNodeKind::TimeSpan:
            out += "timespan " + SpanText(TimeSpan(integer_));
            return;
        case SaveNodeKind::List: {
            out += fmt::format("list({}) [", items_.size());
            if (items_.empty()) {
                out += ']';
                return;
            }
            out += '\n';
            for (const SaveNode& item : items_) {
                Indent(out, indent + 1);
                item.AppendText(out, indent + 1);
                out += '\n';
            }
            Indent(out, indent);
            out += ']';
            return;
        }
        case SaveNodeKind::Map:
        case SaveNodeKind::Record: {
            if (kind_ == SaveNodeKind::Map) {
                // The doubled brace is fmt's escape for a single one; the record branch appends
                // plain text and needs no escape.
                out += fmt::format("map({}) {{", entries_.size());
            } else {
                out += "record ";
                AppendQuoted(out, text_);
                out += " {";
            }
            if (entries_.empty()) {
                out += '}';
                return;
            }
            out += '\n';
            for (const auto& [key, value] : entries_) {
                Indent(out, indent + 1);
                // Quoting the key also escapes line breaks in it, so each entry still starts on a
                // line of its own.
                AppendQuoted(out, key);
                out += ": ";
                value.AppendText(out, indent + 1);
                out += '\n';
            }
            Indent(out, indent);
            out += '}';
            return;
        }
    }
}

}  // namespace Platform
