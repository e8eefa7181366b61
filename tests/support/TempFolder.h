#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh folder under the system's temp folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::string String() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace TestSupport
