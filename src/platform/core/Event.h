#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// Handle of one subscription to an Event; 0 is "no subscription".
using EventHandle = std::uint64_t;

// A multicast callback raised synchronously. Handlers may add or remove handlers (including
// themselves) while the event is being raised: removed handlers are skipped, added ones run from
// the next raise on.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        const EventHandle id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }

    void Remove(EventHandle id) {
        if (id == 0) return;
        for (auto& entry : handlers_) {
            if (entry.id == id) {
                entry.id = 0;
                entry.handler = nullptr;
                dirty_ = true;
            }
        }
        if (raising_ == 0) Compact();
    }

    void Clear() {
        for (auto& entry : handlers_) {
            entry.id = 0;
            entry.handler = nullptr;
        }
        dirty_ = true;
        if (raising_ == 0) Compact();
    }

    void Invoke(Args... args) {
        // The guard keeps the bookkeeping right when a handler throws.
        struct Raising {
            Event& e;
            explicit Raising(Event& ev) : e(ev) { ++e.raising_; }
            ~Raising() {
                if (--e.raising_ == 0 && e.dirty_) e.Compact();
            }
        } raising(*this);
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].id == 0) continue;
            // Copy: the handler may remove itself while it runs.
            Handler handler = handlers_[i].handler;
            handler(args...);
        }
    }

    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    [[nodiscard]] std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : handlers_) n += entry.id != 0 ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventHandle id;
        Handler handler;
    };

    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }

    std::vector<Entry> handlers_;
    EventHandle lastId_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace Platform
