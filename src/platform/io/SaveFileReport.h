#pragma once

#include <ostream>
#include <string>

namespace Platform {

// What the command-line tool says about a save file. Both return a process exit code: 0 when the file
// loads, 1 when it cannot be read or is damaged.
class SaveFileReport {
public:
    // The header, then every entry of the map as readable text.
    static int Dump(const std::string& path, std::ostream& out);
    // One line: whether the file loads, and if not, why.
    static int Check(const std::string& path, std::ostream& out);
};

}  // namespace Platform
