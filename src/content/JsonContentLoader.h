#pragma once

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"

namespace Game::Content {

// A loader of a JSON file: parses the text and reports a malformed file (including a key given twice in one
// object, which a JSON reader would otherwise settle silently by keeping the last) before the kind reads it.
class JsonContentLoader : public ContentLoader {
public:
    void Load(std::string_view text, ContentSet& content, ContentErrors& errors) const final;

protected:
    virtual void LoadJson(const nlohmann::json& document, ContentSet& content,
                          ContentErrors& errors) const = 0;
};

}  // namespace Game::Content
