/*
 * Finds inline sprite tags in a label's string, either to list their indexes or to remove them.
 * Both public functions scan for '<' and let MatchSpriteTag decide whether a tag starts there, so
 * they agree on what counts as one. A tag may be matched yet carry no index: it is then stripped
 * from the plain text but adds nothing to the list.
 */
#include "platform/ui/Text.h"

#include <optional>

namespace Platform {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != prefix[i])
            return false;
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

struct SpriteTag {
    std::size_t length = 0;
    std::optional<int> index;
};

// A tag "<sprite ...>" at the start of s: "<sprite index=N>", "<sprite index="N">", "<sprite=N>", or
// another sprite tag without an index (by name).
std::optional<SpriteTag> MatchSpriteTag(std::string_view s) {
    constexpr std::string_view kOpen = "<sprite";
    if (!StartsWithIgnoreCase(s, kOpen) || s.size() == kOpen.size())
        return std::nullopt;
    const char next = s[kOpen.size()];
    // The name has to end here, so "<sprites>" stays ordinary text.
    if (!IsSpace(next) && next != '=' && next != '>')
        return std::nullopt;
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = s.substr(kOpen.size(), close - kOpen.size());
    // A '<' before the first '>' means this tag was never closed: in "<sprite <b>" the whole run
    // stays text.
    if (body.find('<') != std::string_view::npos)
        return std::nullopt;

    SpriteTag tag{close + 1, std::nullopt};
    std::size_t i = 0;
    while (i < body.size() && IsSpace(body[i]))
        ++i;
    if (StartsWithIgnoreCase(body.substr(i), "index")) {
        i += 5;
        while (i < body.size() && IsSpace(body[i]))
            ++i;
    } else if (i != 0 || (i < body.size() && body[i] != '=')) {
        return tag;  // a sprite by name
    }
    if (i >= body.size() || body[i] != '=')
        return tag;
    ++i;
    while (i < body.size() && IsSpace(body[i]))
        ++i;
    const bool quoted = i < body.size() && body[i] == '"';
    if (quoted)
        ++i;
    std::size_t digits = 0;
    int value = 0;
    // Nine digits at most keep value within 999999999, which fits a 32-bit int. A tenth digit is
    // left unread and fails the quote or end check below, so the tag gets no index.
    while (i < body.size() && body[i] >= '0' && body[i] <= '9' && digits < 9) {
        value = value * 10 + (body[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0)
        return tag;
    if (quoted) {
        if (i >= body.size() || body[i] != '"')
            return tag;
        ++i;
    }
    while (i < body.size() && IsSpace(body[i]))
        ++i;
    // Leftover characters void the index: "<sprite=5 x>" is still a tag, but without a number.
    if (i == body.size())
        tag.index = value;
    return tag;
}

}  // namespace

std::vector<int> Text::ParseSpriteIndices(std::string_view text) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        if (auto tag = MatchSpriteTag(text.substr(i))) {
            if (tag->index)
                indices.push_back(*tag->index);
            // One less than the length, because the loop's own ++i steps over the closing '>'.
            i += tag->length - 1;
        }
    }
    return indices;
}

std::string Text::StripSpriteTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<')
            if (auto tag = MatchSpriteTag(text.substr(i))) {
                i += tag->length - 1;
                continue;
            }
        out += text[i];
    }
    return out;
}

}  // namespace Platform
