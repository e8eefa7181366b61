#pragma once

#include <string>

namespace Game {

// The game's scenes; a scene's name is the member's name as text.
enum class SceneName { Menu = 0, Level1 = 1, Level2 = 2, LoadingScene = 3 };

inline std::string ToString(SceneName name) {
    switch (name) {
        case SceneName::Menu: return "Menu";
        case SceneName::Level1: return "Level1";
        case SceneName::Level2: return "Level2";
        case SceneName::LoadingScene: return "LoadingScene";
    }
    return "Menu";
}

// The start scene that holds the initial loading; it is not a member of SceneName.
inline constexpr const char* kStartSceneName = "InitScene";

}  // namespace Game
