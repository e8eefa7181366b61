/*
 * Parses the localization CSV into rows of texts, one per language, and answers lookups from them.
 * LoadFile reads the bytes and hands them to LoadCsv, which splits them into records, checks
 * header and rows, and replaces the table only when all of it is valid. Get finds a text through
 * Lookup, which applies the current language and the fallback, and then fills the placeholders
 * with FormatText. The sets of warnings already given change even in const lookups and are emptied
 * by each successful load.
 */
#include "platform/core/Localization.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace Platform {
namespace {

struct CsvRecord {
    std::vector<std::string> cells;
    int line = 0;  // where the record starts
};

std::string LineError(int line, std::string_view what) {
    return fmt::format("line {}: {}", line, what);
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Skips one line break (CRLF, LF or a lone CR) at i.
void SkipLineBreak(std::string_view text, std::size_t& i) {
    // The caller must have made sure that i is on a line break. "\r\n" moves i by two, anything
    // else by one.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    ++i;
}

// RFC 4180 records. Line breaks inside quoted fields become "\n" whatever the file uses, so a text
// reads the same when the table was saved on another system.
bool ParseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    int line = 1;
    // Each pass reads one record. A line break at the very end adds no further record, while a
    // blank line gives a record with one empty cell, so a record has at least one cell.
    while (i < n) {
        CsvRecord record;
        record.line = line;
        // Each pass reads one field. After a comma the loop goes on even at the end of the text,
        // so "a," gives two cells, the second empty.
        while (true) {
            std::string field;
            // A field counts as quoted only if the quote is its very first character; after a
            // leading space it is read as plain text.
            if (i < n && text[i] == '"') {
                // An unclosed quote swallows the rest of the text, so the error names the line
                // where it was opened, not the last one.
                const int openedOn = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text[i];
                    if (c == '"') {
                        // A doubled quote stands for one quote in the text, so "a ""b""" in the
                        // file is read as a "b".
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (IsLineBreak(c)) {
                        field += '\n';
                        ++line;
                        SkipLineBreak(text, i);
                        continue;
                    }
                    field += c;
                    ++i;
                }
                if (!closed) {
                    error = LineError(openedOn, "a quoted field is not closed");
                    return false;
                }
                // Only a comma, a line break or the end may follow the closing quote; even a space
                // there is refused.
                if (i < n && text[i] != ',' && !IsLineBreak(text[i])) {
                    error = LineError(line, "unexpected text after a closing quote");
                    return false;
                }
            } else {
                // A quote inside an unquoted field is taken literally.
                while (i < n && text[i] != ',' && !IsLineBreak(text[i]))
                    field += text[i++];
            }
            record.cells.push_back(std::move(field));
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            // Line breaks between records are counted here and those inside quotes above, which
            // keeps line numbers right after a text of several lines.
            if (i < n) {
                SkipLineBreak(text, i);
                ++line;
            }
            break;
        }
        records.push_back(std::move(record));
    }
    return true;
}

// Removes spaces and tabs only. The result is a view of the caller's characters and lives no
// longer than they do.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds the letters A to Z only; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Cells holding just spaces or tabs count as empty, so a row such as " , ," is treated as blank.
bool AllEmpty(const std::vector<std::string>& cells) {
    for (const auto& c : cells)
        if (!Trim(c).empty())
            return false;
    return true;
}

}  // namespace

// Everything is built in local variables and moved into the members at the end, so a failure at
// any step leaves the current table untouched.
bool Localization::LoadCsv(std::string_view csvText, std::string* error) {
    std::string problem;
    const auto fail = [&](std::string message) {
        if (error)
            *error = std::move(message);
        else
            Log::Error("Localization table not loaded: {}", message);
        return false;
    };

    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // The byte order mark would otherwise become part of the first header cell, which would then
    // not equal "key".
    if (csvText.starts_with(kBom))
        csvText.remove_prefix(kBom.size());

    std::vector<CsvRecord> records;
    if (!ParseCsv(csvText, records, problem))
        return fail(problem);

    std::size_t first = 0;
    while (first < records.size() && AllEmpty(records[first].cells))
        ++first;
    if (first == records.size())
        return fail(LineError(1, "the table has no header row"));

    const CsvRecord& header = records[first];
    // Case does not matter for "key", but language names are kept as written and later matched
    // exactly.
    if (!EqualsIgnoreCase(Trim(header.cells[0]), "key"))
        return fail(LineError(header.line, "the first column of the header must be \"key\""));
    if (header.cells.size() < 2)
        return fail(LineError(header.line, "the header names no language"));

    std::vector<std::string> languages;
    // Column 0 is the key, so languages start at 1. The message counts columns from one: c = 2 is
    // reported as column 3.
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const std::string name(Trim(header.cells[c]));
        if (name.empty())
            return fail(
                LineError(header.line, fmt::format("column {} of the header has no language name", c + 1)));
        for (const auto& known : languages)
            if (known == name)
                return fail(
                    LineError(header.line, fmt::format("language \"{}\" appears twice in the header", name)));
        languages.push_back(name);
    }

    std::map<std::string, std::vector<std::string>, std::less<>> rows;
    std::map<std::string, int, std::less<>> definedOn;
    for (std::size_t r = first + 1; r < records.size(); ++r) {
        CsvRecord& record = records[r];
        if (AllEmpty(record.cells))
            continue;
        // Extra cells are refused, but a short row is allowed and its remaining texts stay empty.
        if (record.cells.size() > header.cells.size())
            return fail(LineError(record.line, fmt::format("the row has {} cells but the header has {}",
                                                           record.cells.size(), header.cells.size())));
        // Keys are trimmed; texts are kept as written, with their spaces.
        std::string key(Trim(record.cells[0]));
        if (key.empty())
            return fail(LineError(record.line, "the row has texts but no key"));
        if (auto it = definedOn.find(key); it != definedOn.end())
            return fail(LineError(record.line, fmt::format("duplicate key \"{}\" (first defined on line {})",
                                                           key, it->second)));
        // Sized by the header, not by the row, so a row has a text slot for each language. Lookup
        // and HasText index by column without a bounds check and depend on this. With two
        // languages, the row "a,Hi" gives "Hi" and an empty text.
        std::vector<std::string> texts(languages.size());
        for (std::size_t c = 1; c < record.cells.size(); ++c)
            texts[c - 1] = std::move(record.cells[c]);
        // Has to come before the next line, which moves the key away.
        definedOn.emplace(key, record.line);
        rows.emplace(std::move(key), std::move(texts));
    }

    languages_ = std::move(languages);
    rows_ = std::move(rows);
    // Problems of the new table are logged afresh, even for keys already warned about. The current
    // language is kept.
    warnedKeys_.clear();
    warnedFallbacks_.clear();
    warnedLanguages_.clear();
    return true;
}

bool Localization::LoadFile(const std::string& path, std::string* error) {
    // Binary mode passes line breaks to the parser unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in)
        content << in.rdbuf();
    // An empty file gets past this test and is then refused by LoadCsv for having no header row.
    if (!in || in.bad()) {
        const std::string message = fmt::format("{}: the file cannot be read", path);
        if (error)
            *error = message;
        else
            Log::Error("Localization table not loaded: {}", message);
        return false;
    }
    // Taking the problem in a string of its own keeps LoadCsv from logging it, so the path can be
    // put in front and it is reported once.
    std::string problem;
    if (LoadCsv(content.str(), &problem))
        return true;
    const std::string message = fmt::format("{}: {}", path, problem);
    if (error)
        *error = message;
    else
        Log::Error("Localization table not loaded: {}", message);
    return false;
}

// Returns the index into a row's texts, or -1 for a language the table lacks. The match is exact.
int Localization::ColumnOf(std::string_view language) const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i] == language)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into rows_, so it must not be kept across a successful load.
const std::string* Localization::Lookup(std::string_view key) const {
    const auto row = rows_.find(key);
    if (row == rows_.end()) {
        // emplace reports true only on the first insertion, which limits the log to one warning
        // per key.
        if (warnedKeys_.emplace(key).second)
            Log::Warning("Localization key \"{}\" is missing", key);
        return nullptr;
    }
    const std::vector<std::string>& texts = row->second;
    const int column = ColumnOf(currentLanguage_);
    if (column >= 0 && !texts[static_cast<std::size_t>(column)].empty())
        return &texts[static_cast<std::size_t>(column)];

    // When the current language is the fallback itself, its cell has just been found empty, so it
    // does not count as a fallback.
    const int fallback = ColumnOf(kFallbackLanguage);
    const bool hasFallback =
        fallback >= 0 && fallback != column && !texts[static_cast<std::size_t>(fallback)].empty();
    if (column < 0) {
        // A whole language missing is one problem, not one per key.
        if (warnedLanguages_.emplace(currentLanguage_).second)
            Log::Warning("Localization table has no \"{}\" column; {} texts are shown", currentLanguage_,
                         kFallbackLanguage);
    } else {
        // The id holds the language too, so the same key warns again after a switch to another
        // language that lacks it.
        std::string id = std::string(key) + '\n' + currentLanguage_;
        if (warnedFallbacks_.emplace(std::move(id)).second) {
            if (hasFallback)
                Log::Warning("Localization key \"{}\" has no {} text; the {} text is shown", key,
                             currentLanguage_, kFallbackLanguage);
            else
                Log::Warning("Localization key \"{}\" has no {} text", key, currentLanguage_);
        }
    }
    return hasFallback ? &texts[static_cast<std::size_t>(fallback)] : nullptr;
}

std::string Localization::Get(std::string_view key) const {
    // With no arguments no index is in range, so placeholders stay in the text. The content check
    // reads its texts this way and relies on seeing them.
    return Get(key, std::vector<std::string>{});
}

std::string Localization::Get(std::string_view key, std::initializer_list<std::string> args) const {
    return Get(key, std::vector<std::string>(args));
}

std::string Localization::Get(std::string_view key, const std::vector<std::string>& args) const {
    const std::string* text = Lookup(key);
    if (!text)
        return std::string(key);
    return FormatText(*text, args);
}

// Works in one pass over the text. Inserted arguments are not scanned again, so an argument "{1}"
// appears as it is.
std::string Localization::FormatText(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Nine digits at most: a longer index cannot name an argument and must not overflow.
            while (j < text.size() && j - i <= 9 && text[j] >= '0' && text[j] <= '9')
                index = index * 10 + static_cast<std::size_t>(text[j++] - '0');
            // An index without an argument is left alone: "{0} of {1}" with the single argument
            // "3" gives "3 of {1}".
            if (j > i + 1 && j < text.size() && text[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // Only one character is copied before scanning goes on, so a placeholder right after a
        // stray brace is still filled: "{{0}" with "7" gives "{7".
        out += text[i++];
    }
    return out;
}

bool Localization::HasKey(std::string_view key) const {
    return rows_.find(key) != rows_.end();
}

// Unlike Get, this neither falls back to English nor logs, so it can tell whether a cell is really
// filled.
bool Localization::HasText(std::string_view key, std::string_view language) const {
    const auto row = rows_.find(key);
    const int column = ColumnOf(language);
    return row != rows_.end() && column >= 0 && !row->second[static_cast<std::size_t>(column)].empty();
}

// The keys are copies in the sorted order of the map, not in the order of the file.
std::vector<std::string> Localization::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(rows_.size());
    for (const auto& [key, texts] : rows_)
        keys.push_back(key);
    return keys;
}

void Localization::SetLanguage(const std::string& language) {
    // Choosing the current language again raises no event.
    if (language == currentLanguage_)
        return;
    // Set before the event is raised, so handlers that fetch texts get the new language. The name
    // is not checked against the table; Lookup deals with an unknown one by falling back.
    currentLanguage_ = language;
    OnLanguageChanged.Invoke();
}

}  // namespace Platform
