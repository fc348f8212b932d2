#pragma once
// The three singleton kinds the game code uses. Each keeps its `Instance` as a weak
// handle, so a destroyed instance reads as absent.
#include "engine/object.h"

namespace engine {

namespace detail {
// Shared mechanics: the derived class gets SingletonAwake/SingletonDestroy instead
// of Awake/OnDestroy, only when it is the instance that was kept.
template <class T>
class SingletonBase : public Component {
public:
    static T* Instance() { return instance_.Get(); }
    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    virtual void SingletonAwake() {}
    virtual void SingletonDestroy() {}
    static inline Ref<T> instance_;
};
}  // namespace detail

namespace detail {
// First one kept; a later copy destroys its own object at once and takes no further
// part. `Persistent` keeps the kept one across scene loads.
template <class T, bool Persistent>
class FirstKeptSingleton : public SingletonBase<T> {
public:
    void Awake() final {
        using B = SingletonBase<T>;
        if (B::instance_ && B::instance_.Get() != static_cast<T*>(this)) {
            this->Retire();
            Destroy(this->gameObject());
            return;
        }
        B::instance_ = static_cast<T*>(this);
        if constexpr (Persistent) DontDestroyOnLoad(this->gameObject());
        this->SingletonAwake();
    }
    void OnDestroy() final {
        using B = SingletonBase<T>;
        this->SingletonDestroy();
        if (B::instance_.Get() == static_cast<T*>(this)) B::instance_ = nullptr;
    }
};
}  // namespace detail

// The first one is kept and survives scene loads; a later copy destroys its own
// object at once and takes no further part.
template <class T>
using PersistentSingleton = detail::FirstKeptSingleton<T, true>;

// The first one is kept for its scene; a later copy destroys its own object.
template <class T>
using SceneSingleton = detail::FirstKeptSingleton<T, false>;

// The first one is the instance for as long as it lives; later copies are left alone
// (they run as any component does, but are not the instance). A destroyed instance
// counts as absent, so the next copy made after it takes the place.
template <class T>
class FirstSingleton : public detail::SingletonBase<T> {
public:
    void Awake() final {
        using B = detail::SingletonBase<T>;
        if (!B::instance_) B::instance_ = static_cast<T*>(this);
        this->SingletonAwake();
    }
    void OnDestroy() final {
        using B = detail::SingletonBase<T>;
        this->SingletonDestroy();
        if (B::instance_.Get() == static_cast<T*>(this)) B::instance_ = nullptr;
    }
};

// The newest one takes the place; older ones stay but are no longer the instance.
template <class T>
class LatestSingleton : public detail::SingletonBase<T> {
public:
    void Awake() final {
        detail::SingletonBase<T>::instance_ = static_cast<T*>(this);
        this->SingletonAwake();
    }
    void OnDestroy() final {
        using B = detail::SingletonBase<T>;
        this->SingletonDestroy();
        if (B::instance_.Get() == static_cast<T*>(this)) B::instance_ = nullptr;
    }
};

}  // namespace engine
