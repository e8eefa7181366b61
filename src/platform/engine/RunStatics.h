#pragma once

#include <functional>

namespace Platform {

// Static state that belongs to one run of the application (service instances, one-time caches).
// Each holder registers a reset once; the application calls them all when a run ends, so the next run
// in the same process starts as a fresh launch would.
class RunStatics {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace Platform
