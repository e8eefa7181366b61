/*
 * Combines a node of the scene tree with the list of components attached to it. Components enter
 * through AddComponent, which passes them to Attach and so to the scene. The lookup templates then
 * search components_ by dynamic type, on this object alone, down through children_ or up through
 * parent_. Pointers they return are borrowed, as the object keeps ownership.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Platform {

// Scene.h includes this header, so the class can only be declared here.
class Scene;

// A scene object: a name, an active flag, a transform, components and children. Objects are owned by
// their parent (or their scene for roots) and destroyed at the end of the frame in which Destroy was called.
class GameObject {
public:
    // Does not put the object into any list; Scene::CreateObject links it to its parent or adds it
    // to the roots.
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    // Components and children hold pointers to this object, so it must not be copied.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool value);

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    // An index past the end gives null.
    [[nodiscard]] GameObject* GetChild(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    [[nodiscard]] GameObject* FindChild(const std::string& name) const;
    // Moves the object under another parent (null: a root of its scene). The local transform is kept
    // unless worldPositionStays.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    void SetSiblingIndex(std::size_t index);
    [[nodiscard]] std::size_t GetSiblingIndex() const;
    GameObject& CreateChild(std::string name);

    // Reports the pending flag, so it can be true while the object still exists.
    [[nodiscard]] bool IsDestroyed() const { return pendingDestroy_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // The concrete type is known only here, as Attach sees a plain Component. Both flags are
        // set first because Attach may already wake the component.
        ref.hasUpdate_ = HasOwnUpdate<T>::value;
        ref.hasWantsUpdate_ = HasOwnWantsUpdate<T>::value;
        Attach(std::move(owned));
        // The reference outlives the move, which hands over ownership but leaves the component at
        // the same address.
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        // Attachment order decides which match wins. The dynamic_cast also accepts components
        // derived from T, and destroyed ones are passed over.
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // The search is depth first, with this object before its children and each child's subtree
        // before the next sibling. An inactive object ends its branch unless includeInactive is
        // set.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent() const {
        // Starts with this object itself and pays no attention to active flags.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    // Scene sets parent_, children_ and scene_ directly when it creates or adopts objects.
    friend class Scene;
    friend class Application;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // One list is handed down the recursion, so results come parent first, then children in
        // sibling order.
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    // A pointer rather than a reference, because SetParent and Scene::AdoptRoot redirect it when a
    // subtree changes scene.
    Scene* scene_;
    std::string name_;
    Transform transform_;
    // The object's own flag only; activeInHierarchy combines it with those of the ancestors.
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool hooksDone_ = false;  // its components have had OnDestroy; the memory goes next
    // Does not own; null for a root.
    GameObject* parent_ = nullptr;
    // The order of this vector is the sibling order.
    std::vector<std::unique_ptr<GameObject>> children_;
    // Declared last, so components are destroyed first, while the children and the transform still
    // exist.
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the full GameObject, which Component.h only declares.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Platform
