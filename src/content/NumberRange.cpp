#include "content/NumberRange.h"

#include <fmt/format.h>

#include <cmath>

namespace Game::Content {

bool NumberRange::Contains(double value) const {
    if (!std::isfinite(value))
        return false;
    if (minExclusive ? value <= min : value < min)
        return false;
    return value <= max;
}

std::string NumberRange::Describe() const {
    // An upper bound at the end of the type's range is no rule an author needs to read.
    const bool bounded = max < static_cast<double>(std::numeric_limits<float>::max());
    if (minExclusive)
        return bounded ? fmt::format("above {} and at most {}", min, max) : fmt::format("above {}", min);
    return bounded ? fmt::format("from {} to {}", min, max) : fmt::format("at least {}", min);
}

}  // namespace Game::Content
