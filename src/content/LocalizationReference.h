#pragma once

#include <string>

namespace Game::Content {

// A localization key named by a content entry, so the table can be checked for it in every language.
struct LocalizationReference {
    std::string key;
    // Who uses it: the file, the entry and the field.
    std::string file;
    std::string entry;
    std::string field;
    // How many arguments the code fills in ("{0}" .. "{n-1}"); a text asking for more shows a raw
    // placeholder to the player.
    int arguments = 0;
};

}  // namespace Game::Content
