#pragma once

#include <cstddef>
#include <functional>

#include "platform/core/Event.h"

namespace Platform {

// The system's "back" gesture: Escape on the desktop, the back key on phones. Handlers are asked newest
// first and the first one that returns true takes the press, so the panel opened last closes first and
// the ones under it stay. Handlers belong to one run of the application and are dropped when it ends.
// Main loop only.
class BackInput {
public:
    using Handler = std::function<bool()>;

    static EventHandle Add(Handler handler);
    static void Remove(EventHandle handle);
    // True when a handler took the press. Handlers may add or remove handlers while they run.
    static bool Press();
    [[nodiscard]] static std::size_t HandlerCount();
};

}  // namespace Platform
