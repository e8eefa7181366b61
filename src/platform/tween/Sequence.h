#pragma once

#include "platform/tween/Tween.h"

namespace Platform {

// A timeline of tweens, intervals and callbacks that plays as one tween. Tweens put into a sequence are
// owned and driven by it: operations on their own handles are ignored from then on. A sequence is built
// in the frame it is made; once it has started it can no longer change.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the current end of the timeline.
    Sequence& Append(Tween tween);
    // At the same moment as the tween added last.
    Sequence& Join(Tween tween);
    // At the given second of the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the timeline later by seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float atSeconds, Callback fn);

private:
    explicit Sequence(Tween handle) : Tween(handle) {}
    Sequence& InsertAt(std::int64_t atNs, Tween tween);
};

}  // namespace Platform
