#pragma once

#include <string_view>

#include "content/ContentError.h"

namespace Game::Content {

class ContentSet;

// Reads one kind of content from its own file into the content set. Loaders run in the order of the
// registry (ContentLoaders), so a loader may resolve references into kinds loaded before it; once every file
// is read, each loader validates what needs the whole set (references into later kinds, localization).
class ContentLoader {
public:
    virtual ~ContentLoader() = default;

    // The file within the content folder, e.g. "floors.json".
    [[nodiscard]] virtual std::string_view FileName() const = 0;
    // Reads the file's text, reporting every fault found, and keeps what could be read.
    virtual void Load(std::string_view text, ContentSet& content, ContentErrors& errors) const = 0;
    // Checks that need the other kinds. Runs also when some file had faults, so it must cope with missing or
    // partial content.
    virtual void Validate(const ContentSet& content, ContentErrors& errors) const {
        (void)content;
        (void)errors;
    }
};

}  // namespace Game::Content
