/*
 * Keeps the back handlers in the order they were added and offers a press to them from the end of
 * the list. Handlers are tracked by handle rather than by position, so the list may change while a
 * press is being handled.
 */
#include "platform/input/BackInput.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/RunStatics.h"

namespace Platform {
namespace {

struct Entry {
    EventHandle handle;
    BackInput::Handler handler;
};

struct State {
    std::vector<Entry> entries;
    // Not reset when a run ends, so a handle left over from an earlier run cannot match a new
    // handler.
    EventHandle lastHandle = 0;
};

State& Current() {
    static State state;
    // The clean-up is registered once, on first use, however many runs follow.
    static const bool registered = [] {
        RunStatics::Register([] { state.entries.clear(); });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

EventHandle BackInput::Add(Handler handler) {
    State& state = Current();
    if (!handler)
        return 0;
    // The count goes up before use, so the first handle is 1 and 0 stays free to mean none.
    state.entries.push_back({++state.lastHandle, std::move(handler)});
    return state.lastHandle;
}

void BackInput::Remove(EventHandle handle) {
    if (handle == 0)
        return;
    std::erase_if(Current().entries, [handle](const Entry& e) { return e.handle == handle; });
}

bool BackInput::Press() {
    State& state = Current();
    // Newest first over the handles as they stand now; one removed on the way is skipped.
    std::vector<EventHandle> order;
    // With handles 1, 2 and 3 the order is 3, 2, 1. A handler added during the press is not in it
    // and waits for the next press.
    order.reserve(state.entries.size());
    for (auto it = state.entries.rbegin(); it != state.entries.rend(); ++it)
        order.push_back(it->handle);
    for (EventHandle handle : order) {
        auto it = std::find_if(state.entries.begin(), state.entries.end(),
                               [handle](const Entry& e) { return e.handle == handle; });
        if (it == state.entries.end())
            continue;
        Handler handler = it->handler;  // the handler may remove itself while it runs
        if (handler())
            return true;
    }
    return false;
}

std::size_t BackInput::HandlerCount() {
    return Current().entries.size();
}

}  // namespace Platform
