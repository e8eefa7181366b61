#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "content/ContentError.h"
#include "content/NumberRange.h"

namespace Game::Content {

// Reads the fields of one JSON object of a content file and reports every fault against the file and the
// entry. A required field that is missing or wrong gives nullopt (after its error), an optional one its
// default, so a loader can read on and report all faults of an entry at once.
class JsonFields {
public:
    JsonFields(const nlohmann::json& value, std::string file, std::string entry, ContentErrors& errors);

    [[nodiscard]] bool IsObject() const { return value_.is_object(); }
    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] const std::string& Entry() const { return entry_; }
    [[nodiscard]] bool Has(std::string_view key) const;

    std::optional<std::string> RequiredString(std::string_view key);
    std::string OptionalString(std::string_view key, std::string defaultValue = {});
    // An id: a non-empty string without spaces at its ends.
    std::optional<std::string> RequiredId(std::string_view key);

    std::optional<double> RequiredNumber(std::string_view key, const NumberRange& range);
    double OptionalNumber(std::string_view key, const NumberRange& range, double defaultValue);
    // As the numbers above, for fields held in single precision.
    std::optional<float> RequiredFloat(std::string_view key, const NumberRange& range);
    float OptionalFloat(std::string_view key, const NumberRange& range, float defaultValue);
    std::optional<std::int32_t> RequiredInteger(std::string_view key, std::int32_t min, std::int32_t max);
    std::int32_t OptionalInteger(std::string_view key, std::int32_t min, std::int32_t max,
                                 std::int32_t defaultValue);

    // Null after an error (missing, or not of that JSON type), or when an optional field is absent.
    const nlohmann::json* RequiredArray(std::string_view key);
    const nlohmann::json* OptionalArray(std::string_view key);
    const nlohmann::json* RequiredObject(std::string_view key);

    // A fault of the entry as a whole, or of one of its fields.
    void Fail(std::string problem);
    void FailField(std::string_view key, std::string_view problem);

    // Reports every field that no read asked for: a misspelt key would otherwise be dropped silently and
    // leave its default in place.
    void ReportUnknownFields();

    // The entry name of a nested object or list item: "floor_03.bigUpgrades[1]".
    [[nodiscard]] std::string Child(std::string_view key) const;
    [[nodiscard]] std::string Child(std::string_view key, std::size_t index) const;

    // A short text of a JSON value for messages; long values are cut.
    static std::string Shown(const nlohmann::json& value);
    // The JSON type of a value in words ("a string", "an array", ...).
    static std::string KindOf(const nlohmann::json& value);

private:
    const nlohmann::json* Find(std::string_view key);
    std::optional<double> NumberOf(std::string_view key, const nlohmann::json& value,
                                   const NumberRange& range, bool singlePrecision);
    std::optional<std::int32_t> IntegerOf(std::string_view key, const nlohmann::json& value, std::int32_t min,
                                          std::int32_t max);

    const nlohmann::json& value_;
    std::string file_;
    std::string entry_;
    ContentErrors& errors_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace Game::Content
