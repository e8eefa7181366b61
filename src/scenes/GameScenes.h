#pragma once

#include <memory>
#include <string>

namespace Platform {
class Application;
class Scene;
}  // namespace Platform

namespace Game {

class IGameSaveProvider;
namespace Content {
class ContentSet;
}

// Registers the game's scenes with an application: the project-wide context, the start scene and "Level1".
class GameScenes {
public:
    struct Options {
        std::string contentFolder = DefaultContentFolder();
        // A save store that outlives the run, in place of the save file (the simulator keeps one in memory
        // across its restarts); must outlive the application.
        IGameSaveProvider* saveStore = nullptr;
    };

    // Loads and validates the content folder, takes its localization table and registers the scenes.
    // Content with faults registers nothing: every fault is logged (file, entry, problem) and the answer is
    // false, so the caller does not start the game.
    static bool Register(Platform::Application& app,
                         const std::string& contentFolder = DefaultContentFolder());
    static bool Register(Platform::Application& app, const Options& options);
    // The same with content already loaded and validated.
    static void Register(Platform::Application& app, std::shared_ptr<const Content::ContentSet> content,
                         IGameSaveProvider* saveStore = nullptr);
    // The content shipped beside the sources (the build knows where they are).
    static std::string DefaultContentFolder();

    static void BuildInitScene(Platform::Scene& scene);
    static void BuildLevel1(Platform::Scene& scene, const Content::ContentSet& content);
};

}  // namespace Game
