// Feeds arbitrary bytes to the save decoder. Even inputs are taken as whole files; odd ones get a valid
// header and checksum around them, so the fuzzer also reaches deep into the value tree.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/io/SaveFormat.h"
#include "platform/io/Serialization.h"

namespace {

struct Probe {
    static constexpr const char* TypeName = "P";
    std::int32_t a = 0;
    std::vector<std::map<std::string, double>> b;
    Platform::DateTime c;
    void Write(Platform::RecordWriter& w) const {
        w.Write("a", a);
        w.Write("b", b);
        w.Write("c", c);
    }
    void Read(const Platform::RecordReader& r) {
        r.Read("a", a);
        r.Read("b", b);
        r.Read("c", c);
    }
};

std::vector<std::uint8_t> WithHeader(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out{'T', 'S', 'A', 'V', 1, 0, 0, 0};
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(payload.size()));
    put32(Platform::SaveFormat::Crc32(payload));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    const std::vector<std::uint8_t> file =
        (data[0] & 1) ? WithHeader(input) : std::vector<std::uint8_t>(input.begin(), input.end());
    const auto root = Platform::SaveFormat::Decode(file);
    if (!root)
        return 0;
    // What loads must encode back to the very same bytes.
    const auto again = Platform::SaveFormat::Encode(*root);
    if (!again || *again != file)
        std::abort();
    (void)root->ToText();
    for (const auto& [id, node] : root->Entries()) {
        Probe probe;
        (void)Platform::SaveTraits<Probe>::FromNode(node, probe);
        std::vector<std::string> texts;
        (void)Platform::SaveTraits<std::vector<std::string>>::FromNode(node, texts);
    }
    return 0;
}
