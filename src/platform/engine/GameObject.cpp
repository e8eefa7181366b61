/*
 * Maintains the object tree: ownership, sibling order and effective activity. Each attached object
 * is held by one unique_ptr, in its parent's children_ or in its scene's roots_, and reparenting
 * moves that pointer from one list to the other. When an object's effective activity changes
 * outside a build, the application is told to activate or deactivate the whole subtree.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"

namespace Platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor makes the object inactive, whatever its own flag says.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = value;
    // Under an inactive parent the effective state stays the same, so storing the flag is enough.
    // During a build, EndBuild looks at the flags when it wakes the new components.
    if (!parentActive || scene_->IsBuilding()) return;
    Application& app = scene_->App();
    if (value)
        app.ActivateTree(*this);
    else
        app.DeactivateTree(*this);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // The pointer is moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values are read while the object still hangs under its old parent, because the move
    // changes what they are derived from.
    const Vector3 worldPos = transform_.position();
    const Vector3 worldEuler = transform_.eulerAngles();
    const Vector3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    // From here until it is listed again, self alone keeps the object alive. A null result means
    // the owner's list did not hold it, and nothing has changed yet.
    std::unique_ptr<GameObject> self = parent_ ? parent_->DetachChild(this) : scene_->DetachRoot(this);
    if (!self) return;
    if (newParent) {
        if (newParent->scene_ != scene_) {
            // Moving across scenes: the whole subtree follows.
            Scene* target = newParent->scene_;
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                o->scene_ = target;
                for (auto& c : o->children_) stack.push_back(c.get());
            }
        }
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetEulerAngles(worldEuler);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where
        // the parent's scale is zero, the world value is used as it is to avoid dividing by zero.
        const Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3::One();
        transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    const bool nowActive = activeInHierarchy();
    // Moving between two active parents, or two inactive ones, calls for no activation work.
    if (wasActive != nowActive && !scene_->IsBuilding()) {
        if (nowActive)
            scene_->App().ActivateTree(*this);
        else
            scene_->App().DeactivateTree(*this);
    }
}

std::size_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = GetSiblingIndex();
    if (list.empty()) return;
    // The index is the final position, and one past the end means last. Moving A to 2 in A B C D
    // first leaves B C D, then gives B C A D.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer must be set before the scene is told, since OnComponentAttached reads the
    // object through it and may wake the component within this call.
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(ref);
}

}  // namespace Platform
