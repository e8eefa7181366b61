#pragma once

#include "content/JsonContentLoader.h"

namespace Game::Content {

// bank.json: { "baseCoins": 10000 } — the coin balance of a new game.
class BankContentLoader : public JsonContentLoader {
public:
    static constexpr const char* kFileName = "bank.json";

    [[nodiscard]] std::string_view FileName() const override { return kFileName; }

protected:
    void LoadJson(const nlohmann::json& document, ContentSet& content, ContentErrors& errors) const override;
};

}  // namespace Game::Content
