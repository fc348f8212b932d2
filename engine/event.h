#pragma once
// Event<Args...>: the multicast callback of the whole system.
//
// Entries are called in the order they were added, over the list as it stood when
// the raise began. Adding or removing during a raise copies the list (copy on
// write), so a raise itself never allocates. Entries whose owner has been destroyed
// are skipped and dropped. Add and Remove are O(1) amortised: a removed entry leaves
// an empty place that is compacted away once such places outnumber the entries, and
// the last entry of each bound method is found through a small hash table.
#include <algorithm>
#include <cstdint>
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
        e.call = &CallMethod<T, M>;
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
        if (!cur_ || cur_->live == 0) return;
        const detail::MethodKey k = detail::MakeKey(obj, method);
        Writable();
        const int i = LastOf(k);
        if (i >= 0) Drop(static_cast<size_t>(i));
        Settle();
    }
    void Remove(int id) {
        if (!cur_ || cur_->live == 0) return;
        Writable();
        // Ids grow with every Add and entries stay in the order they were added.
        auto& v = cur_->entries;
        auto it = std::lower_bound(v.begin(), v.end(), id, [](const Entry& e, int x) { return e.id < x; });
        if (it != v.end() && it->id == id && it->live) Drop(static_cast<size_t>(it - v.begin()));
        Settle();
    }
    void RemoveAll(const Object* owner) {
        if (!owner || !cur_ || cur_->live == 0) return;
        Life* l = owner->GetLife();
        Writable();
        auto& v = cur_->entries;
        for (size_t i = v.size(); i-- > 0;)
            if (v[i].live && (v[i].owner == l || v[i].key.object == owner)) Drop(i);
        Settle();
    }
    void Clear() {
        if (!cur_ || cur_->live == 0) return;
        Writable();
        auto& v = cur_->entries;
        for (size_t i = v.size(); i-- > 0;)
            if (v[i].live) Drop(i);
        Settle();
    }

    bool HasListeners() const {
        if (!cur_) return false;
        for (auto& e : cur_->entries)
            if (e.live && (!e.owner || e.owner->Alive)) return true;
        return false;
    }
    int Count() const { return cur_ ? static_cast<int>(cur_->live) : 0; }

    void Raise(Args... args) {
        Block* b = cur_;
        if (!b || b->live == 0) return;
        ++b->pins;
        bool sawDead = false;
        const size_t n = b->entries.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = b->entries[i];
            if (!e.live) continue;
            if (e.owner && !e.owner->Alive) {
                sawDead = true;
                continue;
            }
            if (e.call)
                e.call(e, args...);
            else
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
        Fn fn;                                           // a callable, or
        void (*call)(const Entry&, Args...) = nullptr;   // a bound method, called through its key
        detail::MethodKey key;
        Life* owner = nullptr;
        int id = 0;
        int prevSameKey = -1;  // the entry before it with the same object and method
        bool live = true;      // false: removed, its place kept until the list is compacted
    };
    struct Block {
        std::vector<Entry> entries;
        size_t live = 0;
        int pins = 0;
    };
    // Where the last entry of each bound method is, for Remove(obj, method); rebuilt
    // whenever the entries move. Open addressing: -1 free, -2 emptied.
    struct Slot {
        detail::MethodKey key;
        int index = -1;
    };

    template <class T, class M>
    static void CallMethod(const Entry& e, Args... a) {
        M m;
        std::memcpy(&m, e.key.bytes, sizeof(M));
        std::invoke(m, static_cast<T*>(const_cast<void*>(e.key.object)), a...);
    }

    int Push(Entry e, Life* owner) {
        e.id = detail::NextEventEntryId();
        e.owner = owner;
        if (owner) owner->AddRef();
        int id = e.id;
        Writable();
        auto& v = cur_->entries;
        v.push_back(std::move(e));
        ++cur_->live;
        if (v.back().key.bound) Index(v.size() - 1);
        return id;
    }

    // Makes the current list safe to change: copied first when a raise is walking it
    // (the raise keeps its snapshot). The copy leaves out removed places.
    void Writable() {
        if (!cur_) cur_ = new Block;
        if (cur_->pins > 0) {
            Block* copy = new Block;
            copy->entries.reserve(cur_->live + 1);
            for (const Entry& e : cur_->entries)
                if (e.live) {
                    copy->entries.push_back(e);
                    if (e.owner) e.owner->AddRef();
                }
            copy->live = copy->entries.size();
            // The old block stays with its raise; it is freed when that raise ends.
            retired_.push_back(cur_);
            cur_ = copy;
            Reindex();
        }
        CollectRetired();
    }
    void Drop(size_t i) {
        Entry& e = cur_->entries[i];
        if (e.key.bound) Unindex(i);
        if (e.owner) e.owner->Release();
        e.owner = nullptr;
        e.fn = nullptr;
        e.live = false;
        --cur_->live;
    }
    // Removed places are taken out once they outnumber the entries, so removing stays
    // O(1) amortised whatever the order.
    void Settle() {
        auto& v = cur_->entries;
        const size_t dead = v.size() - cur_->live;
        if (cur_->pins > 0 || dead < 8 || dead < cur_->live) return;
        v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.live; }), v.end());
        Reindex();
    }
    void Prune() {
        auto& v = cur_->entries;
        for (size_t i = v.size(); i-- > 0;)
            if (v[i].live && v[i].owner && !v[i].owner->Alive) Drop(i);
        Settle();
    }

    static size_t HashOf(const detail::MethodKey& k) {
        uint64_t h = reinterpret_cast<uintptr_t>(k.object) * 0x9E3779B97F4A7C15ull;
        uint64_t w[2];
        std::memcpy(w, k.bytes, 16);
        h ^= (w[0] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (w[1] + 0x85EBCA77C2B2AE63ull) * 0x165667B19E3779F9ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    // The slot of `k`, or the free slot where it would go.
    Slot& SlotOf(const detail::MethodKey& k) {
        const size_t mask = slots_.size() - 1;
        Slot* reuse = nullptr;
        for (size_t i = HashOf(k) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.index == -1) return reuse ? *reuse : s;
            if (s.index == -2) {
                if (!reuse) reuse = &s;
            } else if (s.key == k) {
                return s;
            }
        }
    }
    int LastOf(const detail::MethodKey& k) {
        if (slots_.empty()) return -1;
        Slot& s = SlotOf(k);
        return s.index >= 0 && s.key == k ? s.index : -1;
    }
    void Index(size_t i) {
        if ((slotsUsed_ + 1) * 2 > slots_.size()) {
            Reindex();  // grows the table; entry i is already in the list
            return;
        }
        Entry& e = cur_->entries[i];
        Slot& s = SlotOf(e.key);
        const bool fresh = !(s.index >= 0 && s.key == e.key);
        e.prevSameKey = fresh ? -1 : s.index;
        if (fresh && s.index == -1) ++slotsUsed_;
        s.key = e.key;
        s.index = static_cast<int>(i);
    }
    void Unindex(size_t i) {
        Entry& e = cur_->entries[i];
        Slot& s = SlotOf(e.key);
        if (!(s.index >= 0 && s.key == e.key)) return;
        if (s.index == static_cast<int>(i)) {
            // The last one goes: the one before it becomes the last.
            s.index = e.prevSameKey >= 0 ? e.prevSameKey : -2;
        } else {
            // An older one goes (by id or owner): take it out of the chain.
            for (int j = s.index; j >= 0;) {
                Entry& later = cur_->entries[static_cast<size_t>(j)];
                if (later.prevSameKey == static_cast<int>(i)) {
                    later.prevSameKey = e.prevSameKey;
                    break;
                }
                j = later.prevSameKey;
            }
        }
    }
    void Reindex() {
        size_t bound = 0;
        for (const Entry& e : cur_->entries)
            if (e.live && e.key.bound) ++bound;
        size_t size = 16;
        while (size < bound * 2 + 2) size *= 2;
        slots_.assign(size, Slot{});
        slotsUsed_ = 0;
        auto& v = cur_->entries;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].live && v[i].key.bound) Index(i);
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
            if (e.live && e.owner) e.owner->Release();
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
    std::vector<Slot> slots_;
    size_t slotsUsed_ = 0;  // slots ever taken since the last rebuild (emptied ones too)
    std::shared_ptr<detail::EventHandle> handle_;
};

}  // namespace engine
