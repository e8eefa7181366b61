#pragma once

#include <string>

namespace Platform {
class Application;
class Scene;
}  // namespace Platform

namespace Game {

// Registers the game's scenes with an application: the project-wide context, the start scene and "Level1".
class GameScenes {
public:
    // Loads the localization table from the content folder, then registers the scenes.
    static void Register(Platform::Application& app, const std::string& contentFolder = DefaultContentFolder());
    // The content shipped beside the sources (the build knows where they are).
    static std::string DefaultContentFolder();

    static void BuildInitScene(Platform::Scene& scene);
    static void BuildLevel1(Platform::Scene& scene);
};

}  // namespace Game
