#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/RunStatics.h"

namespace Platform {

// The static Instance of a run-long service: the first one stays for the whole run and survives scene
// changes; a later copy destroys its own object. The slot is cleared when the run ends.
template <typename T>
class Singleton {
public:
    static T* Instance() { return instance_; }

    // Call from Awake. Returns false when another instance already exists (this one is then destroyed).
    static bool Claim(T& self) {
        Register();
        if (instance_ && instance_ != &self) {
            Destroy(self.gameObject());
            return false;
        }
        instance_ = &self;
        DontDestroyOnLoad(self.gameObject());
        return true;
    }
    // Call from OnDestroy.
    static void Release(T& self) {
        if (instance_ == &self) instance_ = nullptr;
    }

private:
    static void Register() {
        static const bool registered = [] {
            RunStatics::Register([] { instance_ = nullptr; });
            return true;
        }();
        (void)registered;
    }
    static inline T* instance_ = nullptr;
};

}  // namespace Platform
