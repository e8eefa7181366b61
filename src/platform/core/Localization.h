#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace Platform {

// Separators used when numbers are shown to the player; the locale-neutral ones by default.
struct NumberFormat {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
};

// The localization table: a key column and one column per language ("English", "Russian"), loaded
// from CSV. Lookups fill "{0}", "{1}", ... with arguments. A missing key shows the key itself and
// logs one warning per key; an empty cell of the current language shows the English text and warns
// once per key and language. Used on the main loop only.
class Localization {
public:
    // Replaces the table with the CSV text. Returns false (and sets error) on a malformed table, which
    // leaves the previous table in place; without an error string the problem is logged instead.
    bool LoadCsv(std::string_view csvText, std::string* error = nullptr);
    bool LoadFile(const std::string& path, std::string* error = nullptr);

    [[nodiscard]] std::string Get(std::string_view key) const;
    [[nodiscard]] std::string Get(std::string_view key, std::initializer_list<std::string> args) const;
    [[nodiscard]] std::string Get(std::string_view key, const std::vector<std::string>& args) const;
    // Fills "{0}", "{1}", ... of any text. Only plain indexes are replaced: "{0:0.0}" and indexes without an
    // argument stay as they are, for the caller to format.
    [[nodiscard]] static std::string FormatText(std::string_view text, const std::vector<std::string>& args);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    [[nodiscard]] bool HasText(std::string_view key, std::string_view language) const;
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] const std::vector<std::string>& Languages() const { return languages_; }

    [[nodiscard]] const std::string& CurrentLanguage() const { return currentLanguage_; }
    // Raises OnLanguageChanged when the language changes.
    void SetLanguage(const std::string& language);

    [[nodiscard]] const NumberFormat& Numbers() const { return numbers_; }
    void SetNumberFormat(NumberFormat format) { numbers_ = std::move(format); }

    Event<> OnLanguageChanged;

    static constexpr const char* kFallbackLanguage = "English";

private:
    [[nodiscard]] int ColumnOf(std::string_view language) const;
    // The text shown for a key in the current language, or null (after a warning) when there is none.
    [[nodiscard]] const std::string* Lookup(std::string_view key) const;

    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>, std::less<>> rows_;  // key -> text per language
    std::string currentLanguage_ = "English";
    NumberFormat numbers_;
    mutable std::set<std::string, std::less<>> warnedKeys_;
    mutable std::set<std::string, std::less<>> warnedFallbacks_;  // key + '\n' + language
    mutable std::set<std::string, std::less<>> warnedLanguages_;
};

}  // namespace Platform
