#pragma once

namespace Platform {
class Application;
class Scene;
}  // namespace Platform

namespace Game {

// Registers the game's scenes with an application: the project-wide context, the start scene and "Level1".
class GameScenes {
public:
    static void Register(Platform::Application& app);

    static void BuildInitScene(Platform::Scene& scene);
    static void BuildLevel1(Platform::Scene& scene);
};

}  // namespace Game
