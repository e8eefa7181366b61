/*
 * Loads a save file and describes it on a stream, as a full listing or as a single line. Dump and
 * Check both go through Load, which gathers whatever could be read along with the reason it
 * stopped. A missing root is what both treat as failure and turn into exit code 1.
 */
#include "platform/io/SaveFileReport.h"

#include <fmt/format.h>

#include <optional>

#include "platform/io/File.h"
#include "platform/io/SaveFormat.h"

namespace Platform {
namespace {

// The parts fill up in order: size, header, root. When root is empty, error says why.
struct Loaded {
    std::optional<SaveFormat::Header> header;
    std::optional<SaveNode> root;
    std::size_t size = 0;
    std::string error;
};

Loaded Load(const std::string& path) {
    Loaded result;
    const FileReadResult file = File::ReadAll(path, SaveFormat::kHeaderSize + SaveFormat::kMaxPayload);
    if (file.status != FileReadStatus::Ok) {
        result.error = file.error;
        return result;
    }
    result.size = file.bytes.size();
    // The header is kept even if Decode then fails, so Dump can still show the version, sizes and
    // checksum of a damaged file.
    result.header = SaveFormat::ReadHeader(file.bytes, &result.error);
    if (!result.header)
        return result;
    result.root = SaveFormat::Decode(file.bytes, &result.error);
    // The format allows any kind of value at the root, but the callers use Entries, so a root of
    // another kind is refused here.
    if (result.root && !result.root->Is(SaveNodeKind::Map)) {
        result.error = "the file does not hold a map of records";
        result.root.reset();
    }
    return result;
}

}  // namespace

int SaveFileReport::Dump(const std::string& path, std::ostream& out) {
    const Loaded loaded = Load(path);
    out << "file: " << path << "\n";
    if (loaded.header) {
        out << fmt::format("format: version {}, {} bytes, payload {} bytes, checksum {:08x}\n",
                           loaded.header->version, loaded.size, loaded.header->payloadSize,
                           loaded.header->checksum);
    }
    if (!loaded.root) {
        out << "error: " << loaded.error << "\n";
        return 1;
    }
    out << "entries: " << loaded.root->Entries().size() << "\n";
    for (const auto& [id, value] : loaded.root->Entries()) {
        std::string line = SaveNode::String(id).ToText();
        // ToText quotes strings after a "string " prefix; the id reads better quoted alone.
        line.erase(0, sizeof("string ") - 1);
        out << line << " = " << value.ToText() << "\n";
    }
    return 0;
}

int SaveFileReport::Check(const std::string& path, std::ostream& out) {
    const Loaded loaded = Load(path);
    if (!loaded.root) {
        out << path << ": cannot be loaded: " << loaded.error << "\n";
        return 1;
    }
    // The header can be read without a test: Load sets root only after it has a header.
    out << fmt::format("{}: ok (format version {}, {} entries, {} bytes)\n", path, loaded.header->version,
                       loaded.root->Entries().size(), loaded.size);
    return 0;
}

}  // namespace Platform
