#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace Platform {

// A dependency-injection context: single-instance bindings by type, looked up here and then in the
// parent context (a scene's context has the project-wide one as parent).
class Context {
public:
    explicit Context(Context* parent = nullptr) : parent_(parent) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    template <typename T>
    void Bind(T* instance) {
        bindings_[std::type_index(typeid(T))] = instance;
    }

    // Binds an object the context creates and owns for its lifetime.
    template <typename T, typename Impl = T>
    Impl& BindOwned(std::unique_ptr<Impl> instance) {
        Impl* raw = instance.get();
        owned_.push_back(std::shared_ptr<void>(std::move(instance)));
        Bind<T>(raw);
        return *raw;
    }

    template <typename T>
    [[nodiscard]] T* TryResolve() const {
        auto it = bindings_.find(std::type_index(typeid(T)));
        if (it != bindings_.end()) return static_cast<T*>(it->second);
        return parent_ ? parent_->TryResolve<T>() : nullptr;
    }

    // The bound instance; logs an error and returns null for a missing binding.
    template <typename T>
    [[nodiscard]] T* Resolve() const {
        T* t = TryResolve<T>();
        if (!t) Log::Error("No binding for {}", typeid(T).name());
        return t;
    }

    void Clear() {
        bindings_.clear();
        // Destroy in reverse creation order.
        while (!owned_.empty()) owned_.pop_back();
    }
    ~Context() { Clear(); }

    [[nodiscard]] Context* Parent() const { return parent_; }

private:
    Context* parent_;
    std::unordered_map<std::type_index, void*> bindings_;
    std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace Platform
