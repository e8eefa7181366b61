/*
 * Counts frame ends in a task started by Awake, then opens the gate once and runs the waiting
 * handlers in the order they were added.
 */
#include "shell/LayoutInitilizeWaiter.h"

namespace Game {

void LayoutInitilizeWaiter::Awake() { StartTask(WaitForLayout()); }

Platform::Task LayoutInitilizeWaiter::WaitForLayout() {
    int frames = 0;
    while (frames < kFramesToWait) {
        co_await Platform::WaitEndOfFrame{};
        ++frames;
    }
    Open();
}

void LayoutInitilizeWaiter::Open() {
    isLayoutInitialized = true;
    // The list is moved out first, so a handler that removes another one cannot disturb this loop;
    // one added meanwhile runs at once, as the flag is already set.
    auto handlers = std::move(onInitialized);
    onInitialized.clear();
    for (auto& h : handlers)
        if (h.fn) h.fn();
}

void LayoutInitilizeWaiter::AddOnInitialized(std::function<void()> handler) {
    AddOnInitializedWithHandle(std::move(handler));
}

std::size_t LayoutInitilizeWaiter::AddOnInitializedWithHandle(std::function<void()> handler) {
    if (isLayoutInitialized) {
        if (handler) handler();
        // Kept handlers are numbered from 1, so removing handle 0 matches nothing.
        return 0;
    }
    onInitialized.push_back({++lastHandle, std::move(handler)});
    return lastHandle;
}

void LayoutInitilizeWaiter::RemoveOnInitialized(std::size_t handle) {
    std::erase_if(onInitialized, [&](const Handler& h) { return h.id == handle; });
}

}  // namespace Game
