#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Platform {

class GameObject;

// A reusable description of a group of scene objects: a name and a builder that fills a new root object
// (components, configured fields, children). Content authors hand these out instead of objects, so the
// same decoration can be placed any number of times.
class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    // Runs the builder on an object already placed where the copy belongs.
    void Build(GameObject& root) const {
        if (build_)
            build_(root);
    }

private:
    std::string name_;
    Builder build_;
};

// Creates a copy of the template as the last child of `parent`, named after the template. The whole copy is
// built as one batch of the parent's scene: its objects are injected by the scene's injector and awoken
// together once the builder has finished (or with the surrounding batch, when one is being built).
GameObject& Instantiate(const ObjectTemplate& objectTemplate, GameObject& parent);

}  // namespace Platform
