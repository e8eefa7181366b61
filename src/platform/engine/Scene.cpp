/*
 * Creates objects, owns the roots and decides when new components wake. Outside a build, a
 * component attached to an active object is woken at once. Inside one, objects and components are
 * only recorded, and the outermost EndBuild works through both lists.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Application.h"

namespace Platform {

Scene::Scene(Application& app, std::string name, Context* parentContext)
    : app_(app), name_(std::move(name)), context_(parentContext) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // A child takes its parent's scene, which may not be this one, so the notification below goes
    // through ref.scene_.
    auto owned = std::make_unique<GameObject>(parent ? parent->scene() : *this, std::move(name));
    GameObject& ref = *owned;
    if (parent) {
        owned->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    ref.scene_->OnObjectCreated(ref);
    return ref;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

void Scene::OnObjectCreated(GameObject& o) {
    if (buildDepth_ > 0) builtObjects_.push_back(&o);
}

void Scene::OnComponentAttached(Component& c) {
    // Registration is immediate even during a build; only waking is put off.
    app_.Register(c);
    if (buildDepth_ > 0) {
        builtComponents_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) app_.WakeComponent(c);
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    // Builds nest: at depth 2 an inner EndBuild only lowers the count to 1. A call without a
    // matching BeginBuild does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Installers and injection may build more objects; those join this batch.
    ++buildDepth_;
    // Taken out of the member first, so an installer that adds another does not alter the list
    // being walked; the added one runs with the next build.
    auto installers = std::move(installers_);
    installers_.clear();
    for (auto& install : installers) install(*this);
    // Indexed, with the size read each time, because the injector may append objects and
    // reallocate the vector. Those objects are injected too.
    for (std::size_t i = 0; i < builtObjects_.size(); ++i) {
        GameObject* o = builtObjects_[i];
        if (injector_ && !o->IsDestroyed()) injector_(*o);
    }
    --buildDepth_;
    // The lists are emptied before anything wakes, so a build started from an Awake gets a batch
    // of its own.
    auto objects = std::move(builtObjects_);
    auto components = std::move(builtComponents_);
    builtObjects_.clear();
    builtComponents_.clear();
    for (Component* c : components) {
        // An earlier component's Awake may have destroyed or woken this one in the meantime.
        if (c->destroyed_ || c->awoken_ || c->pendingDestroy_) continue;
        if (c->gameObject().activeInHierarchy()) app_.WakeComponent(*c);
    }
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole subtree must point at this scene, not just its root.
        o->scene_ = this;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

}  // namespace Platform
