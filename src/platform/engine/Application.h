#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Localization.h"
#include "platform/core/Random.h"
#include "platform/engine/Context.h"
#include "platform/engine/IBackend.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/Time.h"
#include "platform/threading/MainThreadDispatcher.h"
#include "platform/threading/SynchronizationContext.h"
#include "platform/threading/ThreadPoolTimer.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    Event<> completed;
};

// The services one run of the application is made with. Not owned.
struct ApplicationServices {
    IClock* clock = nullptr;
    IRandom* random = nullptr;
    IBackend* backend = nullptr;
    ITimerService* timers = nullptr;
    std::string persistentDataPath;
};

// One run of the game: the project-wide scene and context, the active scene, and the main loop.
class Application {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Application(ApplicationServices services);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application of the current run (null between runs).
    static Application* Current();

    [[nodiscard]] IClock& Clock() const { return *services_.clock; }
    [[nodiscard]] IRandom& Random() const { return *services_.random; }
    [[nodiscard]] IBackend& Backend() const { return *services_.backend; }
    [[nodiscard]] ITimerService& Timers() const { return *services_.timers; }
    // For timers that need the application's own main context (the threaded ones): made after the
    // application, handed in before Start, and ended after Quit.
    void SetTimers(ITimerService* timers) { services_.timers = timers; }
    [[nodiscard]] const std::string& PersistentDataPath() const { return services_.persistentDataPath; }
    [[nodiscard]] SynchronizationContext& MainContext() { return syncContext_; }
    [[nodiscard]] MainThreadDispatcher& Dispatcher() { return dispatcher_; }
    [[nodiscard]] TaskScheduler& Tasks() { return tasks_; }
    [[nodiscard]] TweenManager& Tweens() { return tweens_; }
    [[nodiscard]] Localization& GetLocalization() { return localization_; }
    [[nodiscard]] Context& ProjectContext() { return projectScene_->GetContext(); }
    [[nodiscard]] TimeState& GetTime() { return time_; }
    [[nodiscard]] const TimeState& GetTime() const { return time_; }

    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps);

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Builds the project-wide objects once, before the first scene.
    void SetProjectInstaller(SceneBuilder installer) { projectInstaller_ = std::move(installer); }
    // Replaces the active scene now.
    void LoadScene(const std::string& name);
    // Replaces the active scene at the start of the next frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    [[nodiscard]] Scene* ActiveScene() const { return activeScene_.get(); }
    [[nodiscard]] Scene& ProjectScene() const { return *projectScene_; }
    // Moves a root object (or the root of the given object) into the project-wide scene.
    void DontDestroyOnLoad(GameObject& object);

    // Objects.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    template <typename T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        if (activeScene_)
            if (T* t = activeScene_->FindObjectOfType<T>(includeInactive)) return t;
        return projectScene_ ? projectScene_->FindObjectOfType<T>(includeInactive) : nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (activeScene_) out = activeScene_->FindObjectsOfType<T>(includeInactive);
        if (projectScene_)
            for (T* t : projectScene_->FindObjectsOfType<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // The run.
    void Start(const std::string& firstScene);
    // One frame of the main loop. frames > 1 runs one frame that stands for that many frames of stepNs
    // (the fast-forwarding host uses it only when no frame in between has work).
    void Frame(std::int64_t stepNs, std::int64_t frames = 1);
    void SetFocus(bool hasFocus);
    [[nodiscard]] bool HasFocus() const { return hasFocus_; }
    // Ends the run: quit notifications, scene teardown, timers stopped, waiting threads released.
    void Quit();
    [[nodiscard]] bool IsRunning() const { return running_; }
    // Asks the loop that drives the application to quit after this frame.
    void RequestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

    // Fast-forward support.
    [[nodiscard]] bool NeedsFrameByFrame() const;
    // Frames of stepNs until something is due (at least 1); nullopt when nothing is scheduled.
    [[nodiscard]] std::optional<std::int64_t> FramesUntilNextEvent(std::int64_t stepNs) const;

    Event<bool> OnFocusChanged;
    Event<> OnQuitting;

    [[nodiscard]] std::size_t LiveComponentCount() const;

private:
    friend class Scene;
    friend class GameObject;
    friend class Component;

    void Register(Component& c);
    void Unregister(Component& c);
    void WakeComponent(Component& c);
    void ActivateTree(GameObject& o);
    void DeactivateTree(GameObject& o);
    void RunDestroyHooks(GameObject& o);
    void Delete(GameObject& o);
    void DestroyBatch(const std::vector<GameObject*>& objects);
    void RunSceneDestroyHooks(Scene& scene);
    void ReleaseScene(std::unique_ptr<Scene>& scene);
    void DestroyComponentNow(Component& c, bool wasActive);
    void ProcessPendingStarts();
    void ProcessPendingDestroys();
    void ProcessPendingLoad();
    void TearDownScene(std::unique_ptr<Scene>& scene);

    ApplicationServices services_;
    TimeState time_;
    SynchronizationContext syncContext_;
    MainThreadDispatcher dispatcher_;
    TaskScheduler tasks_;
    TweenManager tweens_;
    Localization localization_;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    SceneBuilder projectInstaller_;
    std::unique_ptr<Scene> projectScene_;
    std::unique_ptr<Scene> activeScene_;
    std::string pendingLoadName_;
    std::shared_ptr<AsyncOperation> pendingLoad_;

    std::vector<Component*> components_;
    // The registered components whose type has an Update, or a WantsUpdate, of its own, in registration
    // order: the only ones the frame and the fast-forward hint need to visit.
    std::vector<Component*> updatables_;
    std::vector<Component*> frameHinters_;
    // Set when a component left the registry; the frame's end closes the gaps.
    bool registryHoles_ = false;
    std::size_t liveComponents_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    // What is still queued and alive: entries of the lists above may die before their turn.
    std::unordered_set<const GameObject*> pendingObjectSet_;
    std::unordered_set<const Component*> pendingComponentSet_;
    std::unordered_set<const Component*> liveSet_;

    int targetFrameRate_ = 60;
    bool running_ = false;
    bool hasFocus_ = true;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

// Engine-style shortcuts to the current application.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    Application* app = Application::Current();
    return app ? app->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Application* app = Application::Current();
    return app ? app->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace Platform
