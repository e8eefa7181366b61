/*
 * Reads the shipped content folder into a map from file name to bytes, so that a test can change
 * or erase entries and write the result to a temporary folder for the loader to open. Errors from
 * the loader become one block of text for the message of a failed assertion.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentSet.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"

namespace ContentTest {

using Files = std::map<std::string, std::string, std::less<>>;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not a failure.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped content folder, file by file.
inline Files ShippedFiles() {
    Files files;
    // Not recursive: files in subfolders are left out of the map.
    for (const auto& entry : std::filesystem::directory_iterator(Game::GameScenes::DefaultContentFolder()))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
}

// A content folder on disk holding the given files.
class ContentFolder {
public:
    explicit ContentFolder(const Files& files) {
        for (const auto& [name, text] : files) {
            std::ofstream out(folder_.Path() / name, std::ios::binary);
            out << text;
        }
    }
    [[nodiscard]] std::string String() const { return folder_.String(); }

private:
    TestSupport::TempFolder folder_;
};

inline std::string Describe(const Game::Content::ContentErrors& errors) {
    std::string text;
    for (const auto& e : errors)
        text += "  " + e.ToString() + "\n";
    return text.empty() ? "  (no errors)\n" : text;
}

}  // namespace ContentTest
