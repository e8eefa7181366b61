#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

namespace Platform {

class Application;

// A set of scene objects with its own injection context. While a scene is being built (BeginBuild to
// EndBuild), new objects are neither injected nor awoken; EndBuild runs the installers, injects every new
// object, then wakes the active ones in creation order.
class Scene {
public:
    Scene(Application& app, std::string name, Context* parentContext);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Application& App() const { return app_; }
    [[nodiscard]] Context& GetContext() { return context_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    [[nodiscard]] GameObject* FindRoot(const std::string& name) const;

    void BeginBuild();
    void EndBuild();
    [[nodiscard]] bool IsBuilding() const { return buildDepth_ > 0; }
    // Builds a group of objects as one batch: injected and awoken together when the builder returns.
    template <typename F>
    decltype(auto) Instantiate(F&& build) {
        BeginBuild();
        struct End {
            Scene* s;
            ~End() { s->EndBuild(); }
        } end{this};
        return build(*this);
    }

    // Runs once, at the end of the current build, before injection.
    void AddInstaller(std::function<void(Scene&)> installer) { installers_.push_back(std::move(installer)); }
    // Runs for every object built into this scene, before its Awake.
    void SetInjector(std::function<void(GameObject&)> injector) { injector_ = std::move(injector); }

    template <typename F>
    void ForEachObject(F&& f) const {
        for (const auto& r : roots_) Visit(*r, f);
    }

    template <typename T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (found || o.IsDestroyed() || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }

    template <typename T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject([&](GameObject& o) {
            if (o.IsDestroyed() || (!includeInactive && !o.activeInHierarchy())) return;
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }

private:
    friend class GameObject;
    friend class Application;

    template <typename F>
    static void Visit(GameObject& o, F& f) {
        f(o);
        for (std::size_t i = 0; i < o.children().size(); ++i) Visit(*o.children()[i], f);
    }

    void OnObjectCreated(GameObject& o);
    void OnComponentAttached(Component& c);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    void AdoptRoot(std::unique_ptr<GameObject> root);

    Application& app_;
    std::string name_;
    Context context_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    int buildDepth_ = 0;
    std::vector<GameObject*> builtObjects_;
    std::vector<Component*> builtComponents_;
    std::vector<std::function<void(Scene&)>> installers_;
    std::function<void(GameObject&)> injector_;
};

}  // namespace Platform
