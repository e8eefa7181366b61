/*
 * Builds a timeline inside one tween node of kind Sequence. Child tweens are nested through the
 * manager, while intervals and callbacks are written into the node directly. Append and Join read
 * their position from the node and go through InsertAt, and edits are gated by Editable, so a
 * refused one leaves the timeline alone and still returns the sequence for chaining.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

namespace Platform {
namespace {

// The timeline may change only until the sequence first plays.
TweenNode* Editable(TweenNode* n, const char* operation) {
    // A dead handle is refused without a warning.
    if (!n || !n->Alive())
        return nullptr;
    if (n->locked || n->nested || n->elapsedNs != TweenNode::kNotAdvanced) {
        Log::Warning("{} ignored: the sequence has already started or belongs to another sequence",
                     operation);
        return nullptr;
    }
    return n;
}

}  // namespace

Sequence Sequence::Create() {
    TweenNode* n = nullptr;
    // With no running application n stays null and the sequence wraps an empty handle.
    Tween handle = NewNode(n);
    if (n)
        n->kind = TweenNode::Kind::Sequence;
    return Sequence(handle);
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    return InsertAt(TweenNode::SecondsToNs(atSeconds), tween);
}

Sequence& Sequence::InsertAt(std::int64_t atNs, Tween tween) {
    TweenManager* manager = Manager();
    TweenNode* child = tween.Lookup();
    if (!manager || !Editable(Lookup(), "Insert"))
        return *this;
    // Indices mean something within one manager only, so both handles must carry the same serial.
    if (!child || tween.serial_ != serial_) {
        Log::Warning("Tween not added to the sequence: the tween is no longer active");
        return *this;
    }
    manager->Nest(index_, tween.index_, atNs);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenNode* n = Lookup())
        return InsertAt(n->durationNs, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenNode* n = Lookup())
        return InsertAt(n->lastInsertNs, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenNode* n = Editable(Lookup(), "AppendInterval"))
        n->durationNs += TweenNode::SecondsToNs(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenNode* n = Editable(Lookup(), "PrependInterval")) {
        const std::int64_t shift = TweenNode::SecondsToNs(seconds);
        // Items, end and last insertion move together, so a later Join still lines up: with 0.5 s
        // prepended, a callback at 1 s moves to 1.5 s.
        for (TweenNode::Item& item : n->items)
            item.atNs += shift;
        n->durationNs += shift;
        n->lastInsertNs += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    // A callback has no length, so the end stays put, and kNone stands where a child index would
    // be.
    if (TweenNode* n = Editable(Lookup(), "AppendCallback"))
        n->items.push_back({n->durationNs, TweenNode::kNone, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback fn) {
    if (TweenNode* n = Editable(Lookup(), "InsertCallback")) {
        const std::int64_t at = TweenNode::SecondsToNs(atSeconds);
        n->items.push_back({at, TweenNode::kNone, std::move(fn), false});
        // A callback past the end stretches the timeline: at 3 s in a 1 s sequence, the duration
        // becomes 3 s.
        n->durationNs = std::max(n->durationNs, at);
    }
    return *this;
}

}  // namespace Platform
