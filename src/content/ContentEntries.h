#pragma once

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/JsonFields.h"

namespace Game::Content {

// Reads a list of entries that each carry an "id". Every entry is named after its id in the errors, or by
// its position ("floors[2]") when it has no usable id or repeats an earlier one; a repeated id is a fault,
// since ids are save ids and references. read(fields, id, index) reads one entry; fields it does not ask
// for are reported as unknown.
template <typename Read>
void ReadEntries(JsonFields& parent, std::string_view listKey, ContentErrors& errors, Read&& read) {
    const nlohmann::json* list = parent.RequiredArray(listKey);
    if (!list)
        return;
    std::map<std::string, std::size_t, std::less<>> firstIndexOf;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        std::string name = parent.Child(listKey, i);
        std::optional<std::size_t> repeats;
        if (item.is_object()) {
            if (const auto it = item.find("id"); it != item.end() && it->is_string()) {
                const std::string id = it->get<std::string>();
                if (const auto seen = firstIndexOf.find(id); seen != firstIndexOf.end())
                    repeats = seen->second;
                else if (!id.empty())
                    firstIndexOf.emplace(id, i);
                if (!repeats && !id.empty())
                    name = parent.Entry().empty() ? id : parent.Entry() + "." + id;
            }
        }
        JsonFields fields(item, parent.File(), name, errors);
        if (!fields.IsObject())
            continue;
        std::optional<std::string> id = fields.RequiredId("id");
        if (id && repeats) {
            fields.FailField(
                "id", fmt::format("\"{}\" is already the id of {}", *id, parent.Child(listKey, *repeats)));
        }
        read(fields, id, i);
        fields.ReportUnknownFields();
    }
}

}  // namespace Game::Content
