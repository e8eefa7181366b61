/*
 * Reads the new game's coin balance; without a usable number the default in BankContent stays.
 */
#include "content/BankContentLoader.h"

#include "content/ContentSet.h"
#include "content/JsonFields.h"

namespace Game::Content {

void BankContentLoader::LoadJson(const nlohmann::json& document, ContentSet& content,
                                 ContentErrors& errors) const {
    JsonFields fields(document, kFileName, "", errors);
    if (!fields.IsObject())
        return;
    if (const auto baseCoins = fields.RequiredNumber("baseCoins", NumberRange::From(0, 1e300)))
        content.bank.baseCoins = *baseCoins;
    // Comes last, because a field counts as known only once it was asked for.
    fields.ReportUnknownFields();
}

}  // namespace Game::Content
