#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Simulation {

// Comma-separated rows with the quoting spreadsheet programs read: a field with a comma, a quote or a line
// break is quoted, and its quotes doubled.
class CsvWriter {
public:
    void Row(const std::vector<std::string>& fields);
    void Row(std::initializer_list<std::string_view> fields);

    [[nodiscard]] const std::string& Text() const { return text; }
    // False (and the reason) when the file cannot be written.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

    [[nodiscard]] static std::string Field(std::string_view value);

private:
    std::string text;
};

}  // namespace Game::Simulation
