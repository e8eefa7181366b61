#pragma once

#include <string>

namespace Platform {

class IRandom;

// Globally unique ids in their standard text form. They are drawn from the application's random source,
// so a seeded run hands out the same ids every time.
class Guid {
public:
    // A random (version 4) GUID: 36 characters, lowercase hexadecimal in groups of 8-4-4-4-12.
    [[nodiscard]] static std::string NewV4(IRandom& random);
};

}  // namespace Platform
