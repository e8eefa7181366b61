/*
 * Parses the text of a content file and passes the document to the LoadJson of the derived loader,
 * turning exceptions from either step into content errors. A parser callback looks for repeated
 * keys during parsing, since the finished document no longer shows them. Malformed text ends the
 * load, while a repeated key is reported and the load goes on.
 */
#include "content/JsonContentLoader.h"

#include <fmt/format.h>

#include <exception>
#include <set>
#include <string>
#include <vector>

namespace Game::Content {

namespace {

// nlohmann's messages start with an internal tag ("[json.exception.parse_error.101] ").
std::string WithoutTag(std::string_view message) {
    if (message.starts_with('[')) {
        if (const auto end = message.find("] "); end != std::string_view::npos)
            message.remove_prefix(end + 2);
    }
    return std::string(message);
}

}  // namespace

void JsonContentLoader::Load(std::string_view text, ContentSet& content, ContentErrors& errors) const {
    const std::string file(FileName());
    // One set of keys for each object still open, the innermost last. So {"a": {"a": 1}} passes,
    // while {"a": 1, "a": 2} counts as a repeat.
    std::vector<std::set<std::string>> openObjects;
    std::string repeatedKey;
    const nlohmann::json::parser_callback_t noteKeys = [&](int, nlohmann::json::parse_event_t event,
                                                           nlohmann::json& parsed) {
        switch (event) {
            case nlohmann::json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case nlohmann::json::parse_event_t::key:
                // insert gives false in second if the key is already in the set. Only the first
                // repeat in the file is remembered and reported.
                if (!openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second &&
                    repeatedKey.empty())
                    repeatedKey = parsed.get<std::string>();
                break;
            case nlohmann::json::parse_event_t::object_end:
                if (!openObjects.empty())
                    openObjects.pop_back();
                break;
            default:
                break;
        }
        // Returning false would make the parser drop the value from the document.
        return true;
    };

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end(), noteKeys);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back({file, "", fmt::format("is not valid JSON: {}", WithoutTag(e.what()))});
        return;
    }
    if (!repeatedKey.empty()) {
        errors.push_back({file, "",
                          fmt::format("the key \"{}\" appears twice in one object; only one value can count",
                                      repeatedKey)});
    }
    try {
        // Whatever LoadJson stored before an exception stays in the content set; only the error is
        // added.
        LoadJson(document, content, errors);
    } catch (const std::exception& e) {
        // The loaders check every value before they read it; this keeps a missed case a content fault
        // instead of a failed start.
        errors.push_back({file, "", fmt::format("could not be read: {}", WithoutTag(e.what()))});
    }
}

}  // namespace Game::Content
