#pragma once

#include <memory>
#include <vector>

#include "content/ContentLoader.h"

namespace Game::Content {

// The one list of content kinds. Adding a kind means writing its loader and adding it here; the order is the
// loading order, so a kind comes after the kinds it refers to.
class ContentLoaders {
public:
    static const std::vector<std::unique_ptr<ContentLoader>>& All();
};

}  // namespace Game::Content
