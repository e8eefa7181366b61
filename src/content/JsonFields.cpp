/*
 * Gives loaders typed and range-checked access to one JSON object and collects readable faults in
 * a list shared with the other readers. Each Required or Optional read goes through Find, which
 * notes the key in read_, and then checks the type and, for numbers, the range.
 * ReportUnknownFields compares the object's keys with read_, so it belongs after the last read.
 * Faults never throw here; they are added to the list, and the caller gets nullopt, null or the
 * default.
 */
#include "content/JsonFields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Game::Content {

// The value and the error list are kept by reference and must outlive the reader. A value that is
// not an object is reported once, here; later reads then find nothing and stay silent.
JsonFields::JsonFields(const nlohmann::json& value, std::string file, std::string entry,
                       ContentErrors& errors)
    : value_(value), file_(std::move(file)), entry_(std::move(entry)), errors_(errors) {
    if (!value_.is_object())
        Fail(fmt::format("must be a JSON object, got {}", KindOf(value_)));
}

// Does not note the key as read, so a field that is only tested with Has still counts as unknown.
bool JsonFields::Has(std::string_view key) const {
    return value_.is_object() && value_.find(key) != value_.end();
}

// Notes the key even if it is absent. The pointer leads into the document itself and is good only
// while that stays alive and unchanged. A field holding JSON null is found, so it fails the type
// check instead of being called missing.
const nlohmann::json* JsonFields::Find(std::string_view key) {
    read_.emplace(key);
    if (!value_.is_object())
        return nullptr;
    const auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

void JsonFields::Fail(std::string problem) {
    errors_.push_back({file_, entry_, std::move(problem)});
}

void JsonFields::FailField(std::string_view key, std::string_view problem) {
    Fail(fmt::format("\"{}\" {}", key, problem));
}

std::optional<std::string> JsonFields::RequiredString(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v) {
        // Without this test, a value that is not an object would give one "is missing" error per
        // required field on top of the constructor's.
        if (IsObject())
            FailField(key, "is missing");
        return std::nullopt;
    }
    if (!v->is_string()) {
        FailField(key, fmt::format("must be a string, got {}", Shown(*v)));
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::string JsonFields::OptionalString(std::string_view key, std::string defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return defaultValue;
    // Being optional excuses only absence: a value of the wrong type is still a fault, and the
    // default is returned after the error.
    if (!v->is_string()) {
        FailField(key, fmt::format("must be a string, got {}", Shown(*v)));
        return defaultValue;
    }
    return v->get<std::string>();
}

std::optional<std::string> JsonFields::RequiredId(std::string_view key) {
    auto id = RequiredString(key);
    if (!id)
        return std::nullopt;
    if (id->empty()) {
        FailField(key, "must not be empty");
        return std::nullopt;
    }
    // Only the ends are tested, so "floor 01" is accepted and "floor_01 " is not. front() and
    // back() need the test for an empty id above.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (isSpace(id->front()) || isSpace(id->back())) {
        // Two ids that differ only by a space look the same to everyone reading the content.
        FailField(key, fmt::format("{} must not start or end with a space", Shown(*id)));
        return std::nullopt;
    }
    return id;
}

// Accepts whole numbers as well as fractions and tests the range in double precision first. With
// singlePrecision set, the value must also stay in range once it is a float, so callers can narrow
// the result without another check.
std::optional<double> JsonFields::NumberOf(std::string_view key, const nlohmann::json& v,
                                           const NumberRange& range, bool singlePrecision) {
    if (!v.is_number()) {
        FailField(key, fmt::format("must be a number, got {}", Shown(v)));
        return std::nullopt;
    }
    const double value = v.get<double>();
    if (!range.Contains(value)) {
        FailField(key, fmt::format("must be {}, got {}", range.Describe(), Shown(v)));
        return std::nullopt;
    }
    if (singlePrecision) {
        // The field is kept as a float: a tiny positive number would become 0 there and slip past the range.
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()) ||
            !range.Contains(static_cast<double>(static_cast<float>(value)))) {
            FailField(key, fmt::format("{} does not fit a single-precision number in the range {}", Shown(v),
                                       range.Describe()));
            return std::nullopt;
        }
    }
    return value;
}

std::optional<std::int32_t> JsonFields::IntegerOf(std::string_view key, const nlohmann::json& v,
                                                  std::int32_t min, std::int32_t max) {
    // The JSON type decides, not the value: 3.0 is parsed as a floating-point number and rejected,
    // although it is whole.
    if (!v.is_number_integer()) {
        FailField(key, fmt::format("must be a whole number, got {}", Shown(v)));
        return std::nullopt;
    }
    // Large positive numbers are held as unsigned, and reading one above the int64 maximum as
    // signed would wrap: 18446744073709551615 would turn into -1 and could pass a range that
    // includes -1. Such a number is replaced by the int64 maximum, which is above any int32 limit
    // and so fails the range test.
    const bool tooBig =
        v.is_number_unsigned() &&
        v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t value = tooBig ? std::numeric_limits<std::int64_t>::max() : v.get<std::int64_t>();
    if (value < min || value > max) {
        FailField(key, fmt::format("must be from {} to {}, got {}", min, max, Shown(v)));
        return std::nullopt;
    }
    // Loses nothing, since the value lies between two int32 limits.
    return static_cast<std::int32_t>(value);
}

std::optional<double> JsonFields::RequiredNumber(std::string_view key, const NumberRange& range) {
    const nlohmann::json* v = Find(key);
    if (!v) {
        if (IsObject())
            FailField(key, "is missing");
        return std::nullopt;
    }
    return NumberOf(key, *v, range, false);
}

// The default is returned without a range check, so the caller has to choose one that makes sense
// for the field.
double JsonFields::OptionalNumber(std::string_view key, const NumberRange& range, double defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return defaultValue;
    return NumberOf(key, *v, range, false).value_or(defaultValue);
}

std::optional<float> JsonFields::RequiredFloat(std::string_view key, const NumberRange& range) {
    const nlohmann::json* v = Find(key);
    if (!v) {
        if (IsObject())
            FailField(key, "is missing");
        return std::nullopt;
    }
    const auto value = NumberOf(key, *v, range, true);
    if (!value)
        return std::nullopt;
    // NumberOf was called with singlePrecision, so the narrowed value is known to stay in range.
    return static_cast<float>(*value);
}

float JsonFields::OptionalFloat(std::string_view key, const NumberRange& range, float defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return defaultValue;
    const auto value = NumberOf(key, *v, range, true);
    return value ? static_cast<float>(*value) : defaultValue;
}

std::optional<std::int32_t> JsonFields::RequiredInteger(std::string_view key, std::int32_t min,
                                                        std::int32_t max) {
    const nlohmann::json* v = Find(key);
    if (!v) {
        if (IsObject())
            FailField(key, "is missing");
        return std::nullopt;
    }
    return IntegerOf(key, *v, min, max);
}

std::int32_t JsonFields::OptionalInteger(std::string_view key, std::int32_t min, std::int32_t max,
                                         std::int32_t defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return defaultValue;
    return IntegerOf(key, *v, min, max).value_or(defaultValue);
}

const nlohmann::json* JsonFields::RequiredArray(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v) {
        if (IsObject())
            FailField(key, "is missing");
        return nullptr;
    }
    // Looks the key up a second time just to share the type check; noting a key twice has no
    // effect, as read_ is a set.
    return OptionalArray(key);
}

// Null means either absent or of the wrong type, and only the second adds an error. An empty list
// is returned like any other.
const nlohmann::json* JsonFields::OptionalArray(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return nullptr;
    if (!v->is_array()) {
        FailField(key, fmt::format("must be a list, got {}", KindOf(*v)));
        return nullptr;
    }
    return v;
}

const nlohmann::json* JsonFields::RequiredObject(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v) {
        if (IsObject())
            FailField(key, "is missing");
        return nullptr;
    }
    if (!v->is_object()) {
        FailField(key, fmt::format("must be a JSON object, got {}", KindOf(*v)));
        return nullptr;
    }
    return v;
}

// Looks at the keys of this object only; a nested object needs a reader of its own. A misspelt
// required key gives two errors, one for the missing name and one for the unknown name. Each call
// reports afresh, so it should run once per reader.
void JsonFields::ReportUnknownFields() {
    if (!value_.is_object())
        return;
    for (const auto& [key, value] : value_.items())
        if (!read_.contains(key))
            Fail(fmt::format("unknown field \"{}\"", key));
}

std::string JsonFields::Child(std::string_view key) const {
    // Leaves out the dot when the entry has no name, so index 0 of "floors" at the top of a file
    // becomes "floors[0]".
    return entry_.empty() ? std::string(key) : fmt::format("{}.{}", entry_, key);
}

std::string JsonFields::Child(std::string_view key, std::size_t index) const {
    return fmt::format("{}[{}]", Child(key), index);
}

std::string JsonFields::Shown(const nlohmann::json& value) {
    constexpr std::size_t kLongest = 60;
    // By default dump throws on text that is not valid UTF-8; the replace handler puts a
    // substitute character there, so writing an error message cannot fail for that reason. The
    // indent of -1 keeps the text on one line.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The limit counts bytes: a text of 75 is shown as its first 60 and three dots.
    if (text.size() > kLongest)
        text = text.substr(0, kLongest) + "...";
    return text;
}

std::string JsonFields::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::null:
            return "null";
        // The signed, unsigned and floating-point number types all end up here.
        default:
            return "a number";
    }
}

}  // namespace Game::Content
