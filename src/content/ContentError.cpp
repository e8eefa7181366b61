/*
 * Joins file, entry and problem with colons, leaving out an empty entry.
 */
#include "content/ContentError.h"

namespace Game::Content {

std::string ContentError::ToString() const {
    std::string text = file;
    if (!entry.empty())
        text += ": " + entry;
    text += ": " + problem;
    return text;
}

}  // namespace Game::Content
