/*
 * Builds CSV text in memory row by row, passing each field through the quoting step, and writes it
 * to disk only when asked.
 */
#include "simulation/CsvWriter.h"

#include <fstream>

namespace Game::Simulation {

// A plain field comes back unchanged, while 5" pipe becomes "5"" pipe" with its outer quotes.
std::string CsvWriter::Field(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void CsvWriter::Row(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += ',';
        text += Field(fields[i]);
    }
    text += '\n';
}

void CsvWriter::Row(std::initializer_list<std::string_view> fields) {
    std::vector<std::string> copy;
    copy.reserve(fields.size());
    for (const std::string_view field : fields)
        copy.emplace_back(field);
    // The named vector selects the other overload, which keeps separators and quoting in one
    // place.
    Row(copy);
}

bool CsvWriter::WriteFile(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out << text;
    // The stream buffers its output, so a failed write may show only at the flush; testing the
    // stream alone could report success too early.
    if (!out || !out.flush()) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Game::Simulation
