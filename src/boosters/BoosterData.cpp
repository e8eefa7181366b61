/*
 * Picks the text shown for a booster, stores its fields as named records, and defines equality
 * with a matching hash. Equality and hashing both go through Description(), so their results
 * depend on the localization table in use at that moment as well as on the fields.
 */
#include "boosters/BoosterData.h"

#include "platform/engine/Application.h"

namespace Game::Boosters {

std::string BoosterData::Description() const {
    if (descriptionLocalizationId.empty())
        return description;
    auto* app = Platform::Application::Current();
    // Outside a run there is no table to ask; the plain text is the best there is.
    return app ? app->GetLocalization().Get(descriptionLocalizationId) : description;
}

// Floats are compared exactly, so 1.1f and a value that rounds one step away count as different
// data.
bool BoosterData::operator==(const BoosterData& other) const {
    return BoosterType == other.BoosterType && Value == other.Value &&
           DurationSeconds == other.DurationSeconds && Description() == other.Description();
}

void BoosterData::Write(Platform::RecordWriter& w) const {
    w.Write("BoosterType", BoosterType);
    w.Write("Value", Value);
    w.Write("DurationSeconds", DurationSeconds);
    w.Write("description", description);
    w.Write("descriptionLocalizationId", descriptionLocalizationId);
}

void BoosterData::Read(const Platform::RecordReader& r) {
    r.Read("BoosterType", BoosterType);
    r.Read("Value", Value);
    r.Read("DurationSeconds", DurationSeconds);
    r.Read("description", description);
    r.Read("descriptionLocalizationId", descriptionLocalizationId);
}

}  // namespace Game::Boosters

std::size_t std::hash<Game::Boosters::BoosterData>::operator()(
    const Game::Boosters::BoosterData& data) const {
    std::size_t seed = 0;
    const auto combine = [&seed](std::size_t h) {
        // The shifts of the running seed make the result depend on order, so swapping two values
        // normally gives a different hash.
        seed ^= h + static_cast<std::size_t>(0x9e3779b97f4a7c15ULL) + (seed << 6) + (seed >> 2);
    };
    combine(std::hash<std::int32_t>{}(static_cast<std::int32_t>(data.BoosterType)));
    // 0 and -0 are equal, so they must hash alike.
    const auto hashFloat = [](float v) { return std::hash<float>{}(v == 0 ? 0.0f : v); };
    combine(hashFloat(data.Value));
    combine(hashFloat(data.DurationSeconds));
    // Hashes the resolved text because operator== compares that: a plain "Fast" and a key that
    // localizes to "Fast" are equal and need equal hashes.
    combine(std::hash<std::string>{}(data.Description()));
    return seed;
}
