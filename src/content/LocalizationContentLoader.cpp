/*
 * Loads the localization table into the content set and later checks it against its uses. Load
 * keeps the raw text, parses it and reports a parse failure or a missing language column. Validate
 * first compares the texts of each key between the required languages, then holds each recorded
 * use of a key, from the code and from the content, against the table. Findings are appended to
 * errors and do not stop the check, so one run can report many. Validate sees just the references
 * already collected, so it has to run after the loaders that add to localizationReferences.
 */
#include "content/LocalizationContentLoader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "content/ContentSet.h"
#include "content/LocalizationKeys.h"

namespace Game::Content {

namespace {

constexpr std::array<std::string_view, 2> kLanguages{LocalizationContentLoader::kEnglish,
                                                     LocalizationContentLoader::kRussian};

// The argument indexes a text asks for, read the way the table fills them: "{" digits "}".
std::set<std::size_t> Placeholders(std::string_view text) {
    std::set<std::size_t> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{')
            continue;
        // Must accept exactly what Localization::FormatText accepts, or the check and the game
        // would disagree. At most nine digits are read, so the index cannot overflow; with a tenth
        // digit the test for "}" fails.
        std::size_t j = i + 1;
        std::size_t index = 0;
        while (j < text.size() && j - i <= 9 && text[j] >= '0' && text[j] <= '9')
            index = index * 10 + static_cast<std::size_t>(text[j++] - '0');
        // "{}" has no digit and "{0:0.0}" has no brace right after the digits, so neither counts.
        if (j > i + 1 && j < text.size() && text[j] == '}')
            found.insert(index);
    }
    return found;
}

// Lists the indexes for an error message in ascending order: the set {0, 2} becomes "{0}, {2}".
std::string Shown(const std::set<std::size_t>& placeholders) {
    if (placeholders.empty())
        return "no placeholder";
    std::string text;
    for (const std::size_t index : placeholders)
        text += fmt::format("{}{{{}}}", text.empty() ? "" : ", ", index);
    return text;
}

// The texts of every key in the required languages that has one, read from a copy of the table so the
// content's own table keeps its language.
std::map<std::string, std::map<std::string_view, std::string>> TextsByKey(
    const Platform::Localization& table) {
    Platform::Localization reader = table;
    // The inner keys are views of the constants in kLanguages, which live as long as the program,
    // so the returned map does not dangle.
    std::map<std::string, std::map<std::string_view, std::string>> texts;
    for (const std::string_view language : kLanguages) {
        reader.SetLanguage(std::string(language));
        // HasText has to be asked first: for an empty Russian cell, Get would return the English
        // text or the key, and the gap would go unnoticed.
        for (const std::string& key : reader.Keys())
            if (reader.HasText(key, language))
                texts[key][language] = reader.Get(key);
    }
    return texts;
}

}  // namespace

void LocalizationContentLoader::Load(std::string_view text, ContentSet& content,
                                     ContentErrors& errors) const {
    // Stored before parsing, so the raw text is kept even when the table is refused.
    content.localizationCsv = std::string(text);
    std::string error;
    if (!content.localization.LoadCsv(text, &error)) {
        // The table reports "line N: problem"; the line is the entry.
        std::string entry;
        if (const auto colon = error.find(": "); error.starts_with("line ") && colon != std::string::npos) {
            entry = error.substr(0, colon);
            error = error.substr(colon + 2);
        }
        errors.push_back({kFileName, entry, error});
        return;
    }
    const auto& languages = content.localization.Languages();
    // Names are compared exactly, so a column headed "english" does not count as "English".
    for (const std::string_view language : kLanguages)
        if (std::find(languages.begin(), languages.end(), language) == languages.end())
            errors.push_back({kFileName, "header", fmt::format("has no \"{}\" column", language)});
}

void LocalizationContentLoader::Validate(const ContentSet& content, ContentErrors& errors) const {
    const Platform::Localization& table = content.localization;
    // A table that did not load has been reported; every key would be "missing" on top of that.
    if (table.Languages().empty())
        return;
    const auto texts = TextsByKey(table);
    const auto& columns = table.Languages();
    const auto hasColumn = [&columns](std::string_view language) {
        return std::find(columns.begin(), columns.end(), language) != columns.end();
    };

    for (const std::string& key : table.Keys()) {
        const auto found = texts.find(key);
        // Gets an entry only for a language that has a text for this key.
        std::map<std::string_view, std::set<std::size_t>> placeholders;
        for (const std::string_view language : kLanguages) {
            // A missing column is one fault of the header, not one per row.
            if (!hasColumn(language))
                continue;
            if (found == texts.end() || !found->second.contains(language)) {
                errors.push_back({kFileName, key, fmt::format("has no {} text", language)});
                continue;
            }
            placeholders[language] = Placeholders(found->second.at(language));
        }
        // Both languages must have a text before they are compared, so a missing one is not
        // reported twice. Sets are compared, so order and repetition do not matter: "{1} of {0}"
        // matches "{0}, {1}, {0}".
        if (placeholders.size() == kLanguages.size() && placeholders[kEnglish] != placeholders[kRussian])
            errors.push_back({kFileName, key,
                              fmt::format("the English text has {} but the Russian text has {}",
                                          Shown(placeholders[kEnglish]), Shown(placeholders[kRussian]))});
    }

    // Limits the use check to one error per key, however many entries name it.
    std::set<std::string, std::less<>> reported;
    const auto checkUse = [&](std::string_view key, const std::string& user, int arguments) {
        if (reported.contains(key))
            return;
        if (!table.HasKey(key)) {
            reported.emplace(key);
            errors.push_back({kFileName, std::string(key), fmt::format("is missing; {}", user)});
            return;
        }
        const auto found = texts.find(std::string(key));
        // The key exists but has no text in a required language, which the row check or the header
        // check has already reported.
        if (found == texts.end())
            return;
        for (const auto& [language, text] : found->second) {
            const auto asked = Placeholders(text);
            // The set is sorted, so its last element is the highest index. With one argument "{0}"
            // passes and "{1}" fails, because 1 >= 1; with none, any placeholder fails.
            if (!asked.empty() && *asked.rbegin() >= static_cast<std::size_t>(arguments)) {
                reported.emplace(key);
                errors.push_back({kFileName, std::string(key),
                                  fmt::format("the {} text has {}, but only {} argument(s) are filled in; {}",
                                              language, Shown(asked), arguments, user)});
                return;
            }
        }
    };
    // Uses by the code go first, so a key that the content also names is reported with the code as
    // its user.
    for (const CodeLocalizationKey& use : LocalizationKeys::UsedByCode)
        checkUse(use.key, fmt::format("the code looks it up ({})", use.usedBy), use.arguments);
    for (const LocalizationReference& use : content.localizationReferences)
        checkUse(use.key, fmt::format("{} names it ({} \"{}\")", use.file, use.entry, use.field),
                 use.arguments);
}

}  // namespace Game::Content
