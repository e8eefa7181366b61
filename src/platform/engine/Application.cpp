/*
 * Drives one run of a game: Start builds the project-wide scene and then the first active one,
 * Frame advances time and runs its phases in a fixed order, and Quit tears everything down.
 * Components sit in a registry of bare pointers, and destruction requests are queued until late in
 * the frame, after updates, tasks and tweens. Queued pointers may die before their turn, so sets
 * of addresses are checked before such a pointer is followed. NeedsFrameByFrame and
 * FramesUntilNextEvent let a host cover idle frames with a single Frame call.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/RunStatics.h"

namespace Platform {
namespace {
Application* g_current = nullptr;

// Rounds up for positive a: 25 over 10 gives 34 / 10 = 3. A due time already reached gives 0.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

Application::Application(ApplicationServices services) : services_(std::move(services)), tasks_(time_) {
    g_current = this;
}

// Quit has to run here while the members it uses still exist. The global is cleared only if no
// other application has taken it over since.
Application::~Application() {
    if (running_) Quit();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

void Application::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps;
    if (services_.backend) services_.backend->SetTargetFrameRate(fps);
}

void Application::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

// The project scene must be complete before LoadScene, which hands its context to the new scene. A
// call during a run does nothing; after Quit the application can be started again, which is why
// the quit request is cleared and the synchronization context reopened.
void Application::Start(const std::string& firstScene) {
    if (running_) return;
    g_current = this;
    running_ = true;
    quitRequested_ = false;
    syncContext_.Reopen();
    projectScene_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", nullptr);
    projectScene_->BeginBuild();
    if (projectInstaller_) projectInstaller_(*projectScene_);
    projectScene_->EndBuild();
    LoadScene(firstScene);
}

// An unknown name leaves the active scene untouched. Otherwise the old scene is fully gone before
// the new one is created, so objects of the two never overlap.
void Application::LoadScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
        return;
    }
    TearDownScene(activeScene_);
    activeScene_ = std::make_unique<Scene>(*this, name, &projectScene_->GetContext());
    activeScene_->BeginBuild();
    it->second(*activeScene_);
    activeScene_->EndBuild();
}

// Only records the request; ProcessPendingLoad carries it out in a later Frame. Until then
// progress stays at 0.9 and isDone stays false.
std::shared_ptr<AsyncOperation> Application::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    pendingLoadName_ = name;
    pendingLoad_ = op;
    op->progress = 0.9f;
    return op;
}

void Application::ProcessPendingLoad() {
    if (!pendingLoad_) return;
    // The request is taken out before loading, so a LoadSceneAsync call made while the scene is
    // being built queues a new load for the next frame.
    auto op = std::move(pendingLoad_);
    const std::string name = std::move(pendingLoadName_);
    pendingLoad_.reset();
    LoadScene(name);
    op->progress = 1;
    op->isDone = true;
    op->completed.Invoke();
}

// Ownership moves with the root, so the whole tree around the object changes scene, not just the
// object itself.
void Application::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (&root->scene() == projectScene_.get()) return;
    Scene& from = root->scene();
    auto owned = from.DetachRoot(root);
    if (owned) projectScene_->AdoptRoot(std::move(owned));
}

void Application::Register(Component& c) {
    // The index lets Unregister find the slot without a search. It stays valid because slots are
    // only emptied during a frame, and the compaction in Frame renumbers them.
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    if (c.hasUpdate_) updatables_.push_back(&c);
    if (c.hasWantsUpdate_) frameHinters_.push_back(&c);
    liveSet_.insert(&c);
    ++liveComponents_;
}

// Slots are set to null instead of erased because Frame, SetFocus and Quit walk these lists by
// index while handlers may destroy components. A repeated call finds the index reset and doesn't
// lower the live count twice.
void Application::Unregister(Component& c) {
    liveSet_.erase(&c);
    if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
        components_[c.registryIndex_] = nullptr;
        --liveComponents_;
        registryHoles_ = true;
        // Few components have hooks of their own, so these lists are short.
        Component* const none = nullptr;
        if (c.hasUpdate_) std::replace(updatables_.begin(), updatables_.end(), &c, none);
        if (c.hasWantsUpdate_) std::replace(frameHinters_.begin(), frameHinters_.end(), &c, none);
    }
    c.registryIndex_ = static_cast<std::size_t>(-1);
}

std::size_t Application::LiveComponentCount() const { return liveComponents_; }

// Brings a component as far as its state allows: Awake once, even if disabled, then OnEnable, then
// a place in the start queue. Start itself waits for ProcessPendingStarts.
void Application::WakeComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have destroyed the component or deactivated its object, so the state is read again
    // here.
    if (c.destroyed_ || c.pendingDestroy_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
    // pendingStart_ keeps a component that is toggled several times before its Start from being
    // queued twice.
    if (c.enabled_ && !c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStarts_.push_back(&c);
    }
}

void Application::ActivateTree(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Walks by index and rereads the size, because Awake and OnEnable may add components or
    // children and so move the vector's storage.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!c->destroyed_) WakeComponent(*c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeSelf()) ActivateTree(*o.children_[i]);
}

void Application::DeactivateTree(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        // Tasks end before OnDisable runs. Clearing onEnableCalled_ pairs each OnDisable with one
        // OnEnable and lets WakeComponent enable the component again later.
        tasks_.StopAll(c);
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeSelf()) DeactivateTree(*o.children_[i]);
}

// Marks the whole subtree at once, so its components get no further Update this frame, but queues
// only the top object. Hooks and the release of memory follow in ProcessPendingDestroys.
void Application::Destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (auto& c : o->components_) c->pendingDestroy_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    pendingDestroyObjects_.push_back(&object);
    pendingObjectSet_.insert(&object);
}

void Application::Destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    pendingDestroyComponents_.push_back(&component);
    pendingComponentSet_.insert(&component);
}

// Runs the last hooks but frees nothing; the owner releases the memory afterwards. OnDisable needs
// an earlier OnEnable and an active object, and OnDestroy needs an earlier Awake, so a component
// that never woke up goes silently.
void Application::DestroyComponentNow(Component& c, bool wasActive) {
    if (c.destroyed_) return;
    pendingComponentSet_.erase(&c);
    tasks_.StopAll(&c);
    if (c.onEnableCalled_ && wasActive) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    // Stopped a second time because OnDisable or OnDestroy may have started new tasks for this
    // component.
    tasks_.StopAll(&c);
    tweens_.OnComponentDestroyed(&c);
    Unregister(c);
}

void Application::RunDestroyHooks(GameObject& o) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        // Pushed in reverse so that they are popped in their natural order: with children A and B,
        // the visit is parent, A, A's subtree, then B.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* g : subtree) {
        // hooksDone_ makes the hooks run once per object, even when it is reached both by its own
        // request and through a parent.
        if (g->hooksDone_) continue;
        g->hooksDone_ = true;
        g->pendingDestroy_ = true;
        pendingObjectSet_.erase(g);
        const bool active = g->activeInHierarchy();
        for (std::size_t i = 0; i < g->components_.size(); ++i) DestroyComponentNow(*g->components_[i], active);
        tweens_.OnGameObjectDestroyed(g);
    }
    // Objects created under the dying one by OnDestroy handlers die with it.
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->children_.size(); ++i)
            if (!g->children_[i]->hooksDone_) RunDestroyHooks(*g->children_[i]);
}

void Application::Delete(GameObject& o) {
    // Takes ownership from the parent, or from the scene for a root, and frees the object with
    // everything below it. The destroy hooks must have run before.
    std::unique_ptr<GameObject> owned = o.parent_ ? o.parent_->DetachChild(&o) : o.scene_->DetachRoot(&o);
    owned.reset();
}

void Application::DestroyBatch(const std::vector<GameObject*>& objects) {
    // Every OnDestroy of the batch runs while all of the batch is still in memory, so a handler may still
    // reach (for example unsubscribe from) another dying object; only then is the memory released.
    std::vector<GameObject*> hooked;
    for (GameObject* o : objects) {
        // An object whose hooks already ran through an ancestor has left the set, so its later
        // entry is skipped.
        if (!pendingObjectSet_.contains(o)) continue;
        RunDestroyHooks(*o);
        hooked.push_back(o);
    }
    std::unordered_set<const GameObject*> batch(hooked.begin(), hooked.end());
    for (GameObject* o : hooked) {
        bool underAnother = false;
        // If a child was queued before its parent, both are in the batch. Only the parent is
        // deleted, since that frees the child too; deleting both would free the child twice.
        for (const GameObject* p = o->parent_; p && !underAnother; p = p->parent_) underAnother = batch.contains(p);
        if (!underAnother) Delete(*o);
    }
}

void Application::ProcessPendingDestroys() {
    // Repeats until both queues stay empty, because OnDestroy handlers may request more
    // destruction. Each round works on lists moved out of the members, so new requests don't
    // disturb the loop.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (Component* c : components) {
            // The address is looked up before it is followed: the component may have been
            // destroyed along with its object since it was queued.
            if (!pendingComponentSet_.contains(c)) continue;
            GameObject& o = c->gameObject();
            DestroyComponentNow(*c, o.activeInHierarchy());
            std::erase_if(o.components_, [&](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        DestroyBatch(objects);
    }
}

void Application::ProcessPendingStarts() {
    // Components created by a Start call are started in the same frame, by another round of this
    // loop.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (Component* c : batch) {
            if (!liveSet_.contains(c)) continue;
            // Cleared even when the component is inactive and gets skipped, so that WakeComponent
            // can queue it again once it is active.
            c->pendingStart_ = false;
            if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Application::RunSceneDestroyHooks(Scene& scene) {
    // Last in, first out: objects made later (and run-long services moved in later) may rely on earlier ones,
    // such as the save store, while they are destroyed. Handlers may create objects; those are hooked too.
    for (;;) {
        // The search starts over after each root because handlers may add or remove roots, which
        // would invalidate an iterator.
        GameObject* next = nullptr;
        for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend() && !next; ++it)
            if (!(*it)->hooksDone_) next = it->get();
        if (!next) break;
        RunDestroyHooks(*next);
    }
}

void Application::TearDownScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    RunSceneDestroyHooks(*scene);
    ReleaseScene(scene);
}

// Expects the destroy hooks to have run, since they remove the dying objects and components from
// the sets. The queues are then filtered against those sets, so no pointer into the freed scene
// remains.
void Application::ReleaseScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    while (!scene->roots_.empty()) Delete(*scene->roots_.back());
    std::erase_if(pendingDestroyObjects_, [&](GameObject* o) { return !pendingObjectSet_.contains(o); });
    std::erase_if(pendingDestroyComponents_, [&](Component* c) { return !pendingComponentSet_.contains(c); });
    std::erase_if(pendingStarts_, [&](Component* c) { return !liveSet_.contains(c); });
    scene.reset();
}

void Application::Frame(std::int64_t stepNs, std::int64_t frames) {
    if (!running_) return;
    g_current = this;
    frames = std::max<std::int64_t>(1, frames);
    stepNs = std::max<std::int64_t>(0, stepNs);
    // Rounded per step and then multiplied, so one call for many frames moves game time exactly as
    // far as the same number of single calls. With a 10 ms step, timeScale 0.5 and 5 frames, the
    // game step is 5 ms: tweens catch up to 20 ms, then game time advances 25 ms and real time 50
    // ms.
    const std::int64_t scaledStep = static_cast<std::int64_t>(std::llround(static_cast<double>(stepNs) * time_.timeScale));
    // Jumped frames had nothing due; the tweens show what the last of them would have left.
    if (frames > 1)
        tweens_.CatchUp(time_.gameNs + scaledStep * (frames - 1), time_.realNs + stepNs * (frames - 1));
    time_.gameNs += scaledStep * frames;
    time_.realNs += stepNs * frames;
    time_.frameCount += frames;
    time_.deltaTime = static_cast<float>(static_cast<double>(scaledStep * frames) / 1e9);
    time_.unscaledDeltaTime = static_cast<float>(static_cast<double>(stepNs * frames) / 1e9);

    // Due timers and work posted to the main thread run first, so a scene load they request still
    // happens in this frame, and the new components get their Start before the updates.
    if (services_.timers) services_.timers->Tick(*this);
    syncContext_.RunPending();
    dispatcher_.RunPending();
    ProcessPendingLoad();
    ProcessPendingStarts();

    // The count is fixed here, so components registered by an Update wait for the next frame,
    // after their Start.
    const std::size_t count = updatables_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updatables_[i];
        if (!c || !c->started_ || c->pendingDestroy_ || !c->isActiveAndEnabled()) continue;
        c->Update();
    }
    tasks_.RunDue();
    tweens_.Tick(*this);
    tasks_.RunEndOfFrame();
    ProcessPendingDestroys();
    // No loop of the frame is walking the lists any more, so the gaps can be closed and the
    // indices renumbered.
    if (registryHoles_) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
        std::erase(updatables_, nullptr);
        std::erase(frameHinters_, nullptr);
        registryHoles_ = false;
    }
    if (services_.backend) services_.backend->Present(*this);
}

void Application::SetFocus(bool hasFocus) {
    if (!running_) return;
    // Stored before the event, so listeners that ask HasFocus see the new value.
    hasFocus_ = hasFocus;
    OnFocusChanged.Invoke(hasFocus);
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    }
}

void Application::Quit() {
    if (!running_ || tearingDown_) return;
    g_current = this;
    // Quit notifications come while both scenes are still intact, so handlers can save state or
    // reach other objects.
    OnQuitting.Invoke();
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
    // From here on a Quit call made by a destroy hook returns at once instead of starting a second
    // teardown.
    tearingDown_ = true;
    pendingLoad_.reset();
    // Both scenes say goodbye before any memory goes, so the run-long services (the save store's final write)
    // can still reach what the main scene left behind.
    if (activeScene_) RunSceneDestroyHooks(*activeScene_);
    // The project scene goes last, both for hooks and for memory, because the active scene was
    // built on its context.
    if (projectScene_) RunSceneDestroyHooks(*projectScene_);
    ReleaseScene(activeScene_);
    ReleaseScene(projectScene_);
    pendingDestroyObjects_.clear();
    pendingDestroyComponents_.clear();
    pendingObjectSet_.clear();
    pendingComponentSet_.clear();
    pendingStarts_.clear();
    components_.clear();
    updatables_.clear();
    frameHinters_.clear();
    registryHoles_ = false;
    liveSet_.clear();
    liveComponents_ = 0;
    // Schedulers and contexts are emptied only after the hooks, which may still have used them,
    // and the statics are reset after all of them.
    tasks_.StopEverything();
    tweens_.Shutdown();
    if (services_.timers) services_.timers->Shutdown();
    syncContext_.ReleaseAll();
    dispatcher_.Clear();
    RunStatics::ResetAll();
    tearingDown_ = false;
    running_ = false;
}

// True when queued work or a component's WantsUpdate calls for the very next frame, so a host must
// not jump ahead. Work that merely has a due time is reported by FramesUntilNextEvent.
bool Application::NeedsFrameByFrame() const {
    if (!pendingStarts_.empty() || !pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty() ||
        pendingLoad_ || tasks_.NeedsNextFrame() || syncContext_.HasPending() || dispatcher_.HasPending() ||
        tweens_.NeedsEveryFrame() || (services_.timers && services_.timers->NeedsEveryFrame()))
        return true;
    for (Component* c : frameHinters_)
        if (c && c->started_ && !c->pendingDestroy_ && c->isActiveAndEnabled() && c->WantsUpdate()) return true;
    return false;
}

std::optional<std::int64_t> Application::FramesUntilNextEvent(std::int64_t stepNs) const {
    if (stepNs <= 0) return 1;
    const std::int64_t scaledStep = static_cast<std::int64_t>(std::llround(static_cast<double>(stepNs) * time_.timeScale));
    std::optional<std::int64_t> best;
    const auto consider = [&](std::optional<std::int64_t> due, bool game) {
        if (!due) return;
        // With game time paused, or slowed until a step rounds to 0, game-time events never come
        // due and are left out; real-time ones still count.
        if (game && scaledStep <= 0) return;
        const std::int64_t now = game ? time_.gameNs : time_.realNs;
        // Overdue work still needs one frame to run, hence the minimum of 1. With a 10 ms step and
        // a game step of 5 ms, an event 25 ms ahead in game time takes 5 frames and one 32 ms
        // ahead in real time takes 4, so the result is 4.
        const std::int64_t k = std::max<std::int64_t>(1, CeilDiv(*due - now, game ? scaledStep : stepNs));
        if (!best || k < *best) best = k;
    };
    consider(tasks_.NextGameDueNs(), true);
    consider(tasks_.NextRealDueNs(), false);
    consider(tweens_.NextGameDueNs(), true);
    consider(tweens_.NextRealDueNs(), false);
    if (services_.timers) {
        consider(services_.timers->NextGameDueNs(), true);
        consider(services_.timers->NextRealDueNs(), false);
    }
    return best;
}

// The application is found through the object itself, not through Current(), so the request
// reaches the one that owns it.
void Destroy(GameObject& object) { object.scene().App().Destroy(object); }
void Destroy(Component& component) { component.App().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { object.scene().App().DontDestroyOnLoad(object); }

}  // namespace Platform
