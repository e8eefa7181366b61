/*
 * Converts a tree of SaveNode values to bytes and back, behind a header with magic, version,
 * flags, payload size and checksum. Encoding reserves the header space with StartFile, lets Writer
 * append the payload, and has the free function Finish fill in the header, since size and checksum
 * are known only then. Decoding goes the other way: ReadHeader, then the checks in Decode, then
 * Reader over the payload. Writer and Reader mirror each other case by case, so a change to the
 * layout of a value must be made in both.
 */
#include "platform/io/SaveFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace Platform {
namespace {

// These open the file, and ReadHeader refuses anything else, so changing them makes existing saves
// unreadable.
constexpr std::array<std::uint8_t, 4> kMagic{'T', 'S', 'A', 'V'};

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// Tables for CRC-32 (IEEE) eight bytes at a time.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// t[0][i] is the CRC step for the single byte i; t[k][i] is the same byte followed by k zero
// bytes. For i = 128, seven shifts bring the bit down to 1 and the eighth step applies the
// polynomial, so t[0][128] is 0xEDB88320.
CrcTables MakeCrcTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Needs t[0] complete, because the low byte of t[k - 1][i] can select any of its entries.
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    return t;
}

// Appends values to a vector that it keeps larger than its content: size_ marks the real end, and
// the bytes beyond it are filler. Finish must therefore run before anyone uses the vector, after a
// failure too.
class Writer {
public:
    // Appends to `out`; Finish() trims it to what was written.
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out), size_(out.size()) {
        // Takes over the whole reserved capacity at once, so a good size hint in StartFile means
        // that no reallocation happens while writing.
        out_.resize(std::max<std::size_t>(out_.capacity(), size_ + 4096));
    }
    void Finish() { out_.resize(size_); }

    // Writes the same bytes as Node does for a map, but from separate entries, so the caller needs
    // no root node. The values start at depth 1, just as children of a root at depth 0 do. Each
    // entry.value must point to a node, and keys must differ, since Reader refuses a repeated
    // name.
    bool Map(std::span<const SaveFormat::MapEntry> entries, std::string* error) {
        U8(static_cast<std::uint8_t>(SaveNodeKind::Map));
        if (!Count(entries.size(), error))
            return false;
        for (const auto& entry : entries) {
            if (!Text(entry.key, error) || !Node(*entry.value, 1, error))
                return false;
        }
        return true;
    }

    // Writes the tag, then the content, calling itself for nested values. On false, part of the
    // value is already in the buffer, so the output must be discarded.
    bool Node(const SaveNode& node, int depth, std::string* error) {
        if (depth > SaveFormat::kMaxDepth) {
            SetError(error, "values nest deeper than " + std::to_string(SaveFormat::kMaxDepth) + " levels");
            return false;
        }
        // The number of the enumerator is stored as the tag, which makes the values of
        // SaveNodeKind part of the file format: renumbering them would change the meaning of
        // existing saves.
        U8(static_cast<std::uint8_t>(node.Kind()));
        switch (node.Kind()) {
            case SaveNodeKind::Null:
                break;
            case SaveNodeKind::Bool:
                U8(node.AsBool() ? 1 : 0);
                break;
            case SaveNodeKind::Int32:
                // Going through the unsigned type keeps the bits of negative numbers: -2 becomes
                // 0xFFFFFFFE, stored as FE FF FF FF.
                Le(static_cast<std::uint32_t>(node.AsInt32()), 4);
                break;
            case SaveNodeKind::Int64:
                Le(static_cast<std::uint64_t>(node.AsInt64()), 8);
                break;
            case SaveNodeKind::Float:
                // Stores the bit pattern and not a rounded text, so the value comes back exactly,
                // negative zero included.
                Le(std::bit_cast<std::uint32_t>(node.AsFloat()), 4);
                break;
            case SaveNodeKind::Double:
                Le(std::bit_cast<std::uint64_t>(node.AsDouble()), 8);
                break;
            case SaveNodeKind::String:
                if (!Text(node.AsString(), error))
                    return false;
                break;
            case SaveNodeKind::DateTime:
                Le(static_cast<std::uint64_t>(node.AsDateTime().MicrosSinceEpoch()), 8);
                U8(static_cast<std::uint8_t>(node.AsDateTime().Kind()));
                break;
            case SaveNodeKind::TimeSpan:
                Le(static_cast<std::uint64_t>(node.AsTimeSpan().Microseconds()), 8);
                break;
            case SaveNodeKind::List:
                if (!Count(node.Items().size(), error))
                    return false;
                for (const SaveNode& item : node.Items())
                    if (!Node(item, depth + 1, error))
                        return false;
                break;
            case SaveNodeKind::Record:
                if (!Text(node.TypeName(), error))
                    return false;
                // A record is its type name followed by the layout of a map.
                [[fallthrough]];
            case SaveNodeKind::Map: {
                if (!Count(node.Entries().size(), error))
                    return false;
                for (const auto& [key, value] : node.Entries()) {
                    if (!Text(key, error))
                        return false;
                    if (!Node(value, depth + 1, error))
                        return false;
                }
                break;
            }
        }
        // Tested after each node, so an oversized tree stops early. The header size is added
        // because size_ also counts the header space at the front of the vector.
        if (size_ > SaveFormat::kMaxPayload + SaveFormat::kHeaderSize) {
            SetError(error, "the save is larger than the format's limit");
            return false;
        }
        return true;
    }

private:
    // Room for n more bytes; growth doubles so that writing stays linear.
    std::uint8_t* Room(std::size_t n) {
        // With 10 of 12 bytes used and 4 needed, the vector grows to 24.
        if (out_.size() - size_ < n)
            out_.resize(std::max(out_.size() * 2, size_ + n));
        // Valid only until the next call, which may move the buffer; callers fill it at once.
        std::uint8_t* at = out_.data() + size_;
        size_ += n;
        return at;
    }
    void U8(std::uint8_t v) { *Room(1) = v; }
    // Lowest byte first, whatever the byte order of the machine: 0x0102 in two bytes is written as
    // 02 01.
    void Le(std::uint64_t v, int bytes) {
        std::uint8_t* at = Room(static_cast<std::size_t>(bytes));
        for (int i = 0; i < bytes; ++i)
            at[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    bool Count(std::size_t n, std::string* error) {
        // Le keeps just the low four bytes, so the limit has to be tested before n is written.
        if (n > SaveFormat::kMaxPayload) {
            SetError(error, "a list or map is larger than the format's limit");
            return false;
        }
        Le(n, 4);
        return true;
    }
    bool Text(std::string_view s, std::string* error) {
        if (!Count(s.size(), error))
            return false;
        std::uint8_t* at = Room(s.size());
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!s.empty())
            std::memcpy(at, s.data(), s.size());
        return true;
    }

    std::vector<std::uint8_t>& out_;
    std::size_t size_;
};

// Walks the payload once from front to back. pos_ never passes the end, because each read first
// compares what it needs with what is left. After a failure the node being filled may be half
// built and is to be thrown away.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t Position() const { return pos_; }

    bool Node(SaveNode& out, int depth, std::string& error) {
        if (depth > SaveFormat::kMaxDepth)
            return Fail(error, "values nest deeper than the format allows");
        // Counts down over the whole tree and not per list, which bounds the memory that many
        // small nested lists can take together.
        if (nodesLeft_ == 0)
            return Fail(error, "the save holds more values than the format allows");
        --nodesLeft_;
        std::uint8_t tag = 0;
        if (!U8(tag))
            return Fail(error, "the data ends inside a value");
        switch (static_cast<SaveNodeKind>(tag)) {
            case SaveNodeKind::Null:
                out = SaveNode::Null();
                return true;
            case SaveNodeKind::Bool: {
                std::uint8_t v = 0;
                if (!U8(v))
                    return Fail(error, "the data ends inside a bool");
                // Only the two values that Writer produces are accepted; a 2 here means damage.
                if (v > 1)
                    return Fail(error, "a bool is neither 0 nor 1");
                out = SaveNode::Bool(v == 1);
                return true;
            }
            case SaveNodeKind::Int32: {
                std::uint64_t v = 0;
                if (!Le(v, 4))
                    return Fail(error, "the data ends inside an int32");
                out = SaveNode::Int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
                return true;
            }
            case SaveNodeKind::Int64: {
                std::uint64_t v = 0;
                if (!Le(v, 8))
                    return Fail(error, "the data ends inside an int64");
                out = SaveNode::Int64(static_cast<std::int64_t>(v));
                return true;
            }
            case SaveNodeKind::Float: {
                std::uint64_t v = 0;
                if (!Le(v, 4))
                    return Fail(error, "the data ends inside a float");
                out = SaveNode::Float(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
                return true;
            }
            case SaveNodeKind::Double: {
                std::uint64_t v = 0;
                if (!Le(v, 8))
                    return Fail(error, "the data ends inside a double");
                out = SaveNode::Double(std::bit_cast<double>(v));
                return true;
            }
            case SaveNodeKind::String: {
                std::string s;
                if (!Text(s, error))
                    return false;
                out = SaveNode::String(std::move(s));
                return true;
            }
            case SaveNodeKind::DateTime: {
                std::uint64_t v = 0;
                std::uint8_t kind = 0;
                if (!Le(v, 8) || !U8(kind))
                    return Fail(error, "the data ends inside a date-time");
                // Relies on Local being the highest DateTimeKind; a kind added after it needs this
                // test changed.
                if (kind > static_cast<std::uint8_t>(DateTimeKind::Local))
                    return Fail(error, "a date-time is neither UTC nor local");
                out = SaveNode::Date(DateTime(static_cast<std::int64_t>(v), static_cast<DateTimeKind>(kind)));
                return true;
            }
            case SaveNodeKind::TimeSpan: {
                std::uint64_t v = 0;
                if (!Le(v, 8))
                    return Fail(error, "the data ends inside a time span");
                out = SaveNode::Span(TimeSpan(static_cast<std::int64_t>(v)));
                return true;
            }
            case SaveNodeKind::List: {
                std::uint32_t count = 0;
                // Every item takes at least its tag byte: a count beyond the rest of the data is damage.
                if (!Count(count, 1, error))
                    return false;
                // Tested before the resize, so nodes are not allocated for a list that would run
                // out of allowance anyway.
                if (count > nodesLeft_)
                    return Fail(error, "the save holds more values than the format allows");
                out = SaveNode::List();
                out.Items().resize(count);
                for (SaveNode& item : out.Items())
                    if (!Node(item, depth + 1, error))
                        return false;
                return true;
            }
            case SaveNodeKind::Map:
                out = SaveNode::Map();
                return Entries(out, depth, error);
            case SaveNodeKind::Record: {
                std::string typeName;
                if (!Text(typeName, error))
                    return false;
                out = SaveNode::Record(std::move(typeName));
                return Entries(out, depth, error);
            }
        }
        // Reached by tags that match no enumerator, since the cases above all return.
        return Fail(error, "unknown value tag " + std::to_string(tag));
    }

private:
    // Keeps a reason that is already there, so the first failure is the one reported. Returning
    // false lets callers fail and leave in one statement.
    static bool Fail(std::string& error, std::string text) {
        if (error.empty())
            error = std::move(text);
        return false;
    }

    bool U8(std::uint8_t& v) {
        if (pos_ >= bytes_.size())
            return false;
        v = bytes_[pos_++];
        return true;
    }
    bool Le(std::uint64_t& v, int bytes) {
        // Compares with the bytes left instead of adding to pos_, so the sum cannot overflow. When
        // too few are left, pos_ stays where it is.
        if (bytes_.size() - pos_ < static_cast<std::size_t>(bytes))
            return false;
        v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(bytes_[pos_++]) << (8 * i);
        return true;
    }
    bool Count(std::uint32_t& count, std::size_t minBytesEach, std::string& error) {
        std::uint64_t v = 0;
        if (!Le(v, 4))
            return Fail(error, "the data ends inside a length");
        count = static_cast<std::uint32_t>(v);
        // Dividing avoids the overflow that count * minBytesEach could cause. With 12 bytes left
        // and 5 per entry, 2 entries could fit and a count of 3 is refused.
        if (count > (bytes_.size() - pos_) / minBytesEach)
            return Fail(error, "a length runs past the end of the data");
        return true;
    }
    bool Text(std::string& s, std::string& error) {
        std::uint32_t length = 0;
        if (!Count(length, 1, error))
            return false;
        // Count has already made sure that length bytes are left. They are copied as they stand,
        // without a check of their encoding.
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    // Reads the part that maps and records share; out must already be one of the two. Entries keep
    // the order they have in the file.
    bool Entries(SaveNode& out, int depth, std::string& error) {
        std::uint32_t count = 0;
        // A name's length and a value's tag: 5 bytes at least per entry.
        if (!Count(count, 5, error))
            return false;
        if (count > nodesLeft_)
            return Fail(error, "the save holds more values than the format allows");
        auto& entries = out.Entries();
        entries.resize(count);
        for (auto& [key, value] : entries) {
            if (!Text(key, error))
                return false;
            if (!Node(value, depth + 1, error))
                return false;
        }
        return UniqueNames(entries, error);
    }

    // Up to 16 entries are compared pair by pair, at most 120 comparisons and no allocation.
    // Larger sets sort pointers to the names, which brings equal names side by side and leaves the
    // entries in their order.
    static bool UniqueNames(const std::vector<SaveNode::Entry>& entries, std::string& error) {
        const std::string* duplicate = nullptr;
        if (entries.size() <= 16) {
            for (std::size_t i = 1; i < entries.size() && !duplicate; ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (entries[i].first == entries[j].first) {
                        duplicate = &entries[i].first;
                        break;
                    }
        } else {
            std::vector<const std::string*> names;
            names.reserve(entries.size());
            for (const auto& entry : entries)
                names.push_back(&entry.first);
            std::sort(names.begin(), names.end(), [](const auto* a, const auto* b) { return *a < *b; });
            for (std::size_t i = 1; i < names.size() && !duplicate; ++i)
                if (*names[i] == *names[i - 1])
                    duplicate = names[i];
        }
        if (duplicate)
            return Fail(error, "the name \"" + *duplicate + "\" appears twice");
        return true;
    }

    // A view only: the caller's buffer must outlive the reader.
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::size_t nodesLeft_ = SaveFormat::kMaxNodes;
};

// The bytes are widened before shifting, because a byte of 128 or more shifted by 24 would not fit
// a signed int. The caller makes sure that four bytes are there.
std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutLe(std::uint8_t* p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Standard CRC-32, starting from all ones and inverted at the end: the text "123456789" gives
// 0xCBF43926 and empty input gives 0. The tables are built on the first call and kept.
std::uint32_t SaveFormat::Crc32(std::span<const std::uint8_t> bytes) {
    static const CrcTables t = MakeCrcTables();
    std::uint32_t c = 0xFFFFFFFFu;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    // The running value is folded into the first four bytes. Byte 0 has seven bytes after it and
    // so uses t[7], down to byte 7 with t[0]. An input of 20 bytes takes two rounds here and four
    // single steps below.
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t lo =
            c ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                 static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        c = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^ t[4][lo >> 24] ^
            t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends to out without a header. The vector is trimmed even on failure, when it ends in an
// unfinished value.
bool SaveFormat::EncodePayload(const SaveNode& root, std::vector<std::uint8_t>& out, std::string* error) {
    Writer writer(out);
    const bool ok = writer.Node(root, 0, error);
    writer.Finish();
    return ok;
}

namespace {

// Expects out to begin with the header space from StartFile; a shorter vector would make the
// subtraction wrap. The checksum covers the payload alone, so it can be stored in the header
// without affecting itself.
std::optional<std::vector<std::uint8_t>> Finish(std::vector<std::uint8_t>& out, std::string* error) {
    const std::size_t payloadSize = out.size() - SaveFormat::kHeaderSize;
    if (payloadSize > SaveFormat::kMaxPayload) {
        SetError(error, "the save is larger than the format's limit");
        return std::nullopt;
    }
    std::memcpy(out.data(), kMagic.data(), kMagic.size());
    PutLe(out.data() + 4, SaveFormat::kVersion, 2);
    // Flags are written as 0, the one value that Decode accepts.
    PutLe(out.data() + 6, 0, 2);
    PutLe(out.data() + 8, static_cast<std::uint32_t>(payloadSize), 4);
    PutLe(out.data() + 12, SaveFormat::Crc32(std::span(out).subspan(SaveFormat::kHeaderSize)), 4);
    // out is a reference, so without the move the whole buffer would be copied.
    return std::move(out);
}

// Puts zeros where the header will go and reserves room for the payload. The hint affects speed
// only: a wrong one still gives the same file.
std::vector<std::uint8_t> StartFile(std::size_t sizeHint) {
    std::vector<std::uint8_t> out;
    out.reserve(std::max(sizeHint, SaveFormat::kHeaderSize) + 256);
    out.resize(SaveFormat::kHeaderSize, 0);
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SaveFormat::Encode(const SaveNode& root, std::string* error,
                                                            std::size_t sizeHint) {
    std::vector<std::uint8_t> out = StartFile(sizeHint);
    if (!EncodePayload(root, out, error))
        return std::nullopt;
    return Finish(out, error);
}

std::optional<std::vector<std::uint8_t>> SaveFormat::EncodeMap(std::span<const MapEntry> entries,
                                                               std::string* error, std::size_t sizeHint) {
    std::vector<std::uint8_t> out = StartFile(sizeHint);
    Writer writer(out);
    const bool ok = writer.Map(entries, error);
    writer.Finish();
    if (!ok)
        return std::nullopt;
    return Finish(out, error);
}

// Checks just the length and the magic. Version, flags and sizes are returned as found, so a
// report can show them even for a file that Decode refuses.
std::optional<SaveFormat::Header> SaveFormat::ReadHeader(std::span<const std::uint8_t> bytes,
                                                         std::string* error) {
    if (bytes.size() < kHeaderSize) {
        SetError(error, bytes.empty() ? "the file is empty" : "the file is shorter than the header");
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        SetError(error, "the file is not a save (wrong magic)");
        return std::nullopt;
    }
    Header h;
    h.version = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
    h.flags = static_cast<std::uint16_t>(bytes[6] | bytes[7] << 8);
    h.payloadSize = ReadLe32(bytes.data() + 8);
    h.checksum = ReadLe32(bytes.data() + 12);
    return h;
}

std::optional<SaveNode> SaveFormat::DecodePayload(std::span<const std::uint8_t> payload, std::string* error) {
    Reader reader(payload);
    SaveNode root;
    std::string reason;
    if (!reader.Node(root, 0, reason)) {
        // The position counts from the start of the payload, so add the header size to find the
        // byte in the file.
        SetError(error, reason + " (at payload byte " + std::to_string(reader.Position()) + ")");
        return std::nullopt;
    }
    // A complete value with bytes left over is refused, so the root must account for the whole
    // payload.
    if (!reader.AtEnd()) {
        SetError(error, "data follows the end of the save");
        return std::nullopt;
    }
    return root;
}

// The header is judged before the payload is touched, and the version comes first because it
// decides whether the rest can be understood. Each refusal has its own message, and the first one
// ends the call.
std::optional<SaveNode> SaveFormat::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    const auto header = ReadHeader(bytes, error);
    if (!header)
        return std::nullopt;
    if (header->version == 0 || header->version > kVersion) {
        SetError(error, "format version " + std::to_string(header->version) +
                            " is not supported (this build reads " + std::to_string(kVersion) + ")");
        return std::nullopt;
    }
    if (header->flags != 0) {
        SetError(error, "unknown format flags");
        return std::nullopt;
    }
    if (header->payloadSize > kMaxPayload) {
        SetError(error, "the payload is larger than the format's limit");
        return std::nullopt;
    }
    // ReadHeader has made sure of at least kHeaderSize bytes, so the subtraction cannot wrap. The
    // sizes must match exactly; a longer file is refused like a shorter one.
    if (bytes.size() - kHeaderSize != header->payloadSize) {
        SetError(error, "the file is " + std::to_string(bytes.size()) + " bytes, the header says " +
                            std::to_string(header->payloadSize + kHeaderSize) + " (cut short or padded)");
        return std::nullopt;
    }
    const auto payload = bytes.subspan(kHeaderSize);
    // Comes before the parsing, so a flipped bit is reported as damage and not as some odd value
    // further in.
    if (Crc32(payload) != header->checksum) {
        SetError(error, "the checksum does not match (the file is damaged)");
        return std::nullopt;
    }
    return DecodePayload(payload, error);
}

}  // namespace Platform
