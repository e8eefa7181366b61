#pragma once

#include <string_view>

#include "content/ContentLoader.h"

namespace Game::Content {

// localization.csv: a "key" column and one column per language, English and Russian, each row a key and its
// texts. Every row needs a text in both languages, with the same "{n}" placeholders in each; every key that
// the code (LocalizationKeys) or the content names must be present, and its texts may not ask for more
// arguments than its user fills in.
class LocalizationContentLoader : public ContentLoader {
public:
    static constexpr const char* kFileName = "localization.csv";
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kRussian = "Russian";

    [[nodiscard]] std::string_view FileName() const override { return kFileName; }
    void Load(std::string_view text, ContentSet& content, ContentErrors& errors) const override;
    void Validate(const ContentSet& content, ContentErrors& errors) const override;
};

}  // namespace Game::Content
