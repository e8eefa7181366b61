#pragma once

#include <fmt/format.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "content/JsonFields.h"

namespace Game::Content {

// Content names enumeration members by their names rather than their numbers: a name reads well and cannot
// silently mean another member.
template <typename E>
using EnumNames = std::span<const std::pair<std::string_view, E>>;

template <typename E>
std::optional<E> RequiredEnum(JsonFields& fields, std::string_view key, EnumNames<E> names) {
    const auto text = fields.RequiredString(key);
    if (!text)
        return std::nullopt;
    std::string known;
    for (const auto& [name, value] : names) {
        if (name == *text)
            return value;
        known += known.empty() ? "" : ", ";
        known += name;
    }
    fields.FailField(key, fmt::format("\"{}\" is not one of {}", *text, known));
    return std::nullopt;
}

}  // namespace Game::Content
