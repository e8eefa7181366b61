#include "platform/core/Localization.h"

// Placeholder bodies so the runtime links; the localization work replaces this file.
namespace Platform {

bool Localization::LoadCsv(std::string_view, std::string*) { return false; }
bool Localization::LoadFile(const std::string&, std::string*) { return false; }
std::string Localization::Get(std::string_view key) const { return std::string(key); }
std::string Localization::Get(std::string_view key, std::initializer_list<std::string>) const {
    return std::string(key);
}
std::string Localization::Get(std::string_view key, const std::vector<std::string>&) const {
    return std::string(key);
}
std::string Localization::FormatText(std::string_view text, const std::vector<std::string>&) {
    return std::string(text);
}
bool Localization::HasKey(std::string_view) const { return false; }
bool Localization::HasText(std::string_view, std::string_view) const { return false; }
std::vector<std::string> Localization::Keys() const { return {}; }
void Localization::SetLanguage(const std::string& language) {
    if (language == currentLanguage_) return;
    currentLanguage_ = language;
    OnLanguageChanged.Invoke();
}

}  // namespace Platform
