#pragma once
// Event<Args...>: the multicast callback of the whole system.
//
// Entries are called in the order they were added, over the list as it stood when
// the raise began. Adding or removing during a raise copies the list (copy on
// write), so a raise itself never allocates. Entries whose owner has been destroyed
// are skipped and dropped.
#include <cstring>
#include <functional>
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
}  // namespace detail

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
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

    Block* cur_ = nullptr;
    std::vector<Block*> retired_;
};

}  // namespace engine
