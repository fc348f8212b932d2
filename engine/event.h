#pragma once
// Event<Args...>: the multicast callback of the whole system.
//
// Entries are called in the order they were added, over the list as it stood when
// the raise began. Adding or removing during a raise copies the list (copy on
// write), so a raise itself never allocates. Entries whose owner has been destroyed
// are skipped and dropped.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace engine {

namespace detail {
inline int NextEventEntryId() {
    static int id = 0;
    return ++id;
}
// The identity of a bound method: the object and the bytes of the member pointer.
struct MethodKey {
    const void* object = nullptr;
    unsigned char bytes[16] = {};
    bool bound = false;
    bool operator==(const MethodKey& o) const {
        return bound && o.bound && object == o.object && std::memcmp(bytes, o.bytes, 16) == 0;
    }
};
template <class T, class M>
MethodKey MakeKey(const T* obj, M method) {
    static_assert(sizeof(M) <= 16);
    MethodKey k;
    k.object = obj;
    std::memcpy(k.bytes, &method, sizeof(M));
    k.bound = true;
    return k;
}
template <class T>
Life* LifeOf(const T* obj) {
    if constexpr (std::is_base_of_v<Object, T>)
        return obj ? static_cast<const Object*>(obj)->GetLife() : nullptr;
    else
        return nullptr;
}
// What a subscription knows of its event: the event while it lives (the handle is
// cleared when the event goes), and how to take one entry out of it.
struct EventHandle {
    void* event = nullptr;
    void (*remove)(void*, int) = nullptr;
};
}  // namespace detail

// One entry of an event that takes itself out when it goes: when the subscription is
// destroyed, reset or assigned over. It never touches an event that has already gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventHandle> handle, int id) : handle_(std::move(handle)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : handle_(std::move(o.handle_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::move(o.handle_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto h = handle_.lock(); h && h->event) h->remove(h->event, id_);
        handle_.reset();
        id_ = 0;
    }
    // Still in an event that still exists.
    bool Connected() const {
        auto h = handle_.lock();
        return h && h->event && id_ != 0;
    }

private:
    std::weak_ptr<detail::EventHandle> handle_;
    int id_ = 0;
};

// A component's subscriptions, held as a member: they all go with the component (or at
// Clear), so "unsubscribe when destroyed" is never written by hand.
class Subscriptions {
public:
    template <class E, class T, class M>
    void Add(E& event, T* obj, M method) {
        list_.push_back(event.Subscribe(obj, method));
    }
    template <class E, class F>
    void Add(E& event, const Object* owner, F&& fn) {
        list_.push_back(event.Subscribe(owner, std::forward<F>(fn)));
    }
    void Clear() { list_.clear(); }
    bool Empty() const { return list_.empty(); }

private:
    std::vector<Subscription> list_;
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (handle_) handle_->event = nullptr;
        if (cur_) ReleaseBlock(cur_);
        for (Block* b : retired_) ReleaseBlock(b);
    }

    // Bound method: `Add(this, &Class::Method)`. The same pair may be added twice.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    int Add(T* obj, M method) {
        Entry e;
        e.key = detail::MakeKey(obj, method);
        e.fn = [obj, method](Args... a) { std::invoke(method, obj, a...); };
        return Push(std::move(e), detail::LifeOf(obj));
    }
    // A callable, kept alive while `owner` lives (owner may be null: no owner).
    int Add(const Object* owner, Fn fn) {
        Entry e;
        e.fn = std::move(fn);
        return Push(std::move(e), owner ? owner->GetLife() : nullptr);
    }
    int Add(Fn fn) { return Add(static_cast<const Object*>(nullptr), std::move(fn)); }
    int operator+=(Fn fn) { return Add(std::move(fn)); }

    // The same entries, held by a Subscription that removes its entry when it goes.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    [[nodiscard]] Subscription Subscribe(T* obj, M method) {
        int id = Add(obj, method);
        return Subscription(Handle(), id);
    }
    [[nodiscard]] Subscription Subscribe(const Object* owner, Fn fn) {
        int id = Add(owner, std::move(fn));
        return Subscription(Handle(), id);
    }

    // Removes the last entry of this object and method (absent: nothing).
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* obj, M method) {
        detail::MethodKey k = detail::MakeKey(obj, method);
        auto& v = Writable();
        for (size_t i = v.size(); i-- > 0;)
            if (v[i].key == k) {
                Drop(v, i);
                return;
            }
    }
    void Remove(int id) {
        auto& v = Writable();
        for (size_t i = v.size(); i-- > 0;)
            if (v[i].id == id) {
                Drop(v, i);
                return;
            }
    }
    void RemoveAll(const Object* owner) {
        if (!owner) return;
        Life* l = owner->GetLife();
        auto& v = Writable();
        for (size_t i = v.size(); i-- > 0;)
            if (v[i].owner == l || v[i].key.object == owner) Drop(v, i);
    }
    void Clear() {
        if (!cur_) return;
        auto& v = Writable();
        for (size_t i = v.size(); i-- > 0;) Drop(v, i);
    }

    bool HasListeners() const {
        if (!cur_) return false;
        for (auto& e : cur_->entries)
            if (!e.owner || e.owner->Alive) return true;
        return false;
    }
    int Count() const { return cur_ ? static_cast<int>(cur_->entries.size()) : 0; }

    void Raise(Args... args) {
        Block* b = cur_;
        if (!b || b->entries.empty()) return;
        ++b->pins;
        bool sawDead = false;
        const size_t n = b->entries.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = b->entries[i];
            if (e.owner && !e.owner->Alive) {
                sawDead = true;
                continue;
            }
            e.fn(args...);
        }
        --b->pins;
        if (b != cur_) {
            if (b->pins == 0) CollectRetired();
        } else if (sawDead && b->pins == 0) {
            Prune();
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        Fn fn;
        detail::MethodKey key;
        Life* owner = nullptr;
        int id = 0;
    };
    struct Block {
        std::vector<Entry> entries;
        int pins = 0;
    };

    int Push(Entry e, Life* owner) {
        e.id = detail::NextEventEntryId();
        e.owner = owner;
        if (owner) owner->AddRef();
        int id = e.id;
        Writable().push_back(std::move(e));
        return id;
    }
    // The list to change: copied first when a raise is walking the current one.
    std::vector<Entry>& Writable() {
        if (!cur_) cur_ = new Block;
        if (cur_->pins > 0) {
            Block* copy = new Block;
            copy->entries = cur_->entries;
            for (auto& e : copy->entries)
                if (e.owner) e.owner->AddRef();
            // The old block stays with its raise; it is freed when that raise ends.
            Block* old = cur_;
            cur_ = copy;
            retired_.push_back(old);
        }
        CollectRetired();
        return cur_->entries;
    }
    void Drop(std::vector<Entry>& v, size_t i) {
        if (v[i].owner) v[i].owner->Release();
        v.erase(v.begin() + static_cast<long>(i));
    }
    void Prune() {
        auto& v = cur_->entries;
        for (size_t i = v.size(); i-- > 0;)
            if (v[i].owner && !v[i].owner->Alive) Drop(v, i);
    }
    void CollectRetired() {
        // Old lists are kept while a raise still walks them.
        for (size_t i = retired_.size(); i-- > 0;) {
            Block* b = retired_[i];
            if (b->pins == 0) {
                retired_.erase(retired_.begin() + static_cast<long>(i));
                ReleaseBlock(b);
            }
        }
    }
    static void ReleaseBlock(Block* b) {
        for (auto& e : b->entries)
            if (e.owner) e.owner->Release();
        delete b;
    }

    std::weak_ptr<detail::EventHandle> Handle() {
        if (!handle_) {
            handle_ = std::make_shared<detail::EventHandle>();
            handle_->event = this;
            handle_->remove = [](void* ev, int id) { static_cast<Event*>(ev)->Remove(id); };
        }
        return handle_;
    }

    Block* cur_ = nullptr;
    std::vector<Block*> retired_;
    std::shared_ptr<detail::EventHandle> handle_;
};

}  // namespace engine
