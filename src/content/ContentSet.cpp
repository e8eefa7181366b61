/*
 * Builds one checked content set from a folder or from a map of file texts. The two Load forms
 * differ in the reader function they pass to LoadWith, which runs the loaders in registry order,
 * then their validation. All steps append to one error list, and the set is handed out only if
 * that list is still empty. The Find methods search by id and also serve loaders while the set is
 * being filled.
 */
#include "content/ContentSet.h"

#include <fmt/format.h>

#include <functional>
#include <optional>

#include "boosters/BoosterSettings.h"
#include "content/ContentLoaders.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "production/ElevatorSettings.h"
#include "production/FloorSettings.h"
#include "progression/RewardData.h"

namespace Game::Content {

namespace {

// Far beyond any content file; a larger file is a mistake (a wrong file copied in), not content.
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

using ReadFile = std::function<std::optional<std::string>(std::string_view file, ContentErrors& errors)>;

// A file that cannot be read skips its own loader but not the others, so faults from several files
// are reported together.
ContentLoadResult LoadWith(const ReadFile& readFile) {
    ContentLoadResult result;
    auto content = std::make_shared<ContentSet>();
    const auto& loaders = ContentLoaders::All();
    for (const auto& loader : loaders) {
        if (const auto text = readFile(loader->FileName(), result.errors))
            loader->Load(*text, *content, result.errors);
    }
    // A second pass, because a check may need kinds that are loaded after its own.
    for (const auto& loader : loaders)
        loader->Validate(*content, result.errors);
    // On any fault the partly filled set is dropped here and the result's content stays null.
    if (result.errors.empty())
        result.content = std::move(content);
    return result;
}

}  // namespace

// A linear search that returns the first match, so with a repeated id the earlier entry wins. Null
// when none matches.
std::shared_ptr<Boosters::BoosterSettings> ContentSet::FindBooster(std::string_view id) const {
    for (const auto& booster : boosters)
        if (booster && booster->id == id)
            return booster;
    return nullptr;
}

std::shared_ptr<Rewards::RewardData> ContentSet::FindReward(std::string_view id) const {
    for (const auto& reward : rewards)
        if (reward && reward->id == id)
            return reward;
    return nullptr;
}

// The pointer refers to an element of the floors vector, so adding or removing floors can
// invalidate it.
const FloorContent* ContentSet::FindFloor(std::string_view id) const {
    for (const auto& floor : floors)
        if (floor.settings && floor.settings->id == id)
            return &floor;
    return nullptr;
}

ContentLoadResult ContentSet::Load(const std::string& folder) {
    // Gives one clear error for a wrong folder instead of a missing-file error for each registered
    // kind.
    if (!Platform::File::Exists(folder)) {
        ContentLoadResult result;
        result.errors.push_back({folder, "", "the content folder does not exist"});
        return result;
    }
    return LoadWith([&folder](std::string_view file, ContentErrors& errors) -> std::optional<std::string> {
        const std::string path = folder + "/" + std::string(file);
        auto read = Platform::File::ReadAll(path, kLargestFile);
        switch (read.status) {
            case Platform::FileReadStatus::Ok:
                return std::string(read.bytes.begin(), read.bytes.end());
            case Platform::FileReadStatus::NotFound:
                errors.push_back({std::string(file), "", fmt::format("is missing from {}", folder)});
                return std::nullopt;
            default:
                errors.push_back({std::string(file), "", fmt::format("could not be read: {}", read.error)});
                return std::nullopt;
        }
    });
}

ContentLoadResult ContentSet::Load(const std::map<std::string, std::string, std::less<>>& files) {
    return LoadWith([&files](std::string_view file, ContentErrors& errors) -> std::optional<std::string> {
        // The map's transparent comparator allows the lookup by string_view without building a
        // string.
        const auto it = files.find(file);
        if (it == files.end()) {
            errors.push_back({std::string(file), "", "is missing"});
            return std::nullopt;
        }
        return it->second;
    });
}

std::shared_ptr<ContentSet> ContentSet::LoadOrLog(const std::string& folder) {
    // Faults are logged one by one before the closing summary. The caller must test the returned
    // pointer for null.
    auto result = Load(folder);
    for (const auto& error : result.errors)
        Platform::Log::Error("Content fault: {}", error.ToString());
    if (!result.Ok())
        Platform::Log::Error("The game cannot start: the content in {} has {} fault(s)", folder,
                             result.errors.size());
    return result.content;
}

}  // namespace Game::Content
