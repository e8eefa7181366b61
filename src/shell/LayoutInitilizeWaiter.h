#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace Game {

// A gate that opens 15 frame ends after the object was created. Work that reads positions laid out by the
// interface waits for it, because those positions settle only after the layout has run for a few frames.
class LayoutInitilizeWaiter : public Platform::Component {
public:
    static constexpr int kFramesToWait = 15;

    [[nodiscard]] bool IsLayoutInitialized() const { return isLayoutInitialized; }

    // Adding a handler to an open gate calls it at once and does not keep it.
    void AddOnInitialized(std::function<void()> handler);
    // Handlers are compared by the handle AddOnInitialized returned through this overload.
    std::size_t AddOnInitializedWithHandle(std::function<void()> handler);
    void RemoveOnInitialized(std::size_t handle);

    void Awake() override;

private:
    Platform::Task WaitForLayout();
    void Open();

    bool isLayoutInitialized = false;
    struct Handler {
        std::size_t id;
        std::function<void()> fn;
    };
    std::vector<Handler> onInitialized;
    std::size_t lastHandle = 0;
};

}  // namespace Game
