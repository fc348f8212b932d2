#pragma once
// Objects, components, transforms and their lifecycle.
//
// The world owns every object. Game code holds plain pointers between objects of one
// scene and Ref<T> for anything that can outlive its target.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/pointer.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
class RectTransform;
class World;
struct Collision2D;
class Collider2D;
struct PointerEventData;
struct RoutineRunner;
class Routine;
struct Coroutine;

// Liveness shared by an object and the handles to it. `Alive` turns false when the
// object is really destroyed (end of frame), not when it is merely asked to be.
struct Life {
    bool Alive = true;
    bool DestroyRequested = false;
    int Refs = 1;
    Object* Target = nullptr;
    void AddRef() { ++Refs; }
    void Release() {
        if (--Refs == 0) delete this;
    }
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    Life* GetLife() const { return life_; }
    bool IsAlive() const { return life_->Alive; }
    // True from the Destroy call until the end of the frame, and after.
    bool IsDestroying() const { return life_->DestroyRequested; }

private:
    Life* life_;
    int instanceId_;
};

// A weak handle: reads as empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) {
        if (life_) life_->AddRef();
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
        o.ptr_ = nullptr;
        o.life_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.Get());
    }
    ~Ref() {
        if (life_) life_->Release();
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            if (o.life_) o.life_->AddRef();
            if (life_) life_->Release();
            ptr_ = o.ptr_;
            life_ = o.life_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            if (life_) life_->Release();
            ptr_ = o.ptr_;
            life_ = o.life_;
            o.ptr_ = nullptr;
            o.life_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    void Reset(T* p = nullptr) {
        Life* nl = p ? static_cast<const Object*>(p)->GetLife() : nullptr;
        if (nl) nl->AddRef();
        if (life_) life_->Release();
        ptr_ = p;
        life_ = nl;
    }
    T* Get() const { return life_ && life_->Alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* ptr_ = nullptr;
    Life* life_ = nullptr;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics messages.
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionStay2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    // Pointer messages (UI elements and objects with 2D colliders).
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    // Pointer receivers the dispatcher should consider (set by components that listen).
    virtual bool WantsPointer() const { return false; }

    // Routines owned by this component (see routine.h).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();
    bool IsRoutineRunning(const Coroutine& c) const;

    // A call after `delay` scaled seconds, cancelled with the component.
    void Invoke(float delay, std::function<void()> fn);
    void InvokeRepeating(float delay, float rate, std::function<void()> fn);
    void CancelInvoke();
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // A component that took no further part (a later singleton copy): no more hooks.
    bool IsRetired() const { return retired_; }
    void Retire() { retired_ = true; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend struct RoutineRunner;
    template <class T>
    friend T* ComponentAs(Component* c);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool retired_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool hasInvokes_ = false;      // a delayed call may be queued for it
    uint8_t hookMask_ = 0;         // which per-frame hooks the concrete type overrides
    uint32_t kind_ = 0;            // the concrete type's number (detail::KindOf)
    long long createdFrame_ = 0;
    unsigned long long serial_ = 0;  // creation order across the world's life
    std::vector<RoutineRunner*> routines_;
};

enum class HookBits : uint8_t { Update = 1, LateUpdate = 2, FixedUpdate = 4 };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Local Euler angles keep the value that was set (so 370 or -90 read back as set).
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 e);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 LossyScale() const;

    Vector3 Up() const { return Rotation() * Vector3::up(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }
    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    void SetUp(Vector3 dir);
    void SetRight(Vector3 dir);

    void Translate(Vector3 delta, bool world = false);
    void Rotate(Vector3 euler, bool world = false);
    void Rotate(float x, float y, float z) { Rotate(Vector3(x, y, z)); }

    Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(Rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorld().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocal().MultiplyVector(v); }
    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }

    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name, or a "a/b/c" path below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    bool IsRect() const { return isRect_; }
    // Bumped on every change of this transform or an ancestor (for caches).
    unsigned Version() const { return version_; }
    // Counts of changes of any rectangle's place (UI layout), and of any transform's,
    // across the world: a cache built from places is good while its count stands.
    static unsigned long long RectEpoch();
    static unsigned long long AnyEpoch();

protected:
    friend class GameObject;
    friend class World;
    friend class RectTransform;
    void MarkDirty();
    virtual void OnParentRectChanged() {}
    virtual void OnLocalPositionSet() {}
    virtual void OnAfterReparent() {}

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Vector3 localEuler_{};
    bool eulerValid_ = true;  // localEuler_ mirrors localRotation_
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 l2w_{};
    mutable bool dirty_ = true;
    unsigned version_ = 0;
    bool isRect_ = false;
    bool pruneQueued_ = false;  // a destroyed child is still to be taken out of children_
};

// A transform laid out in its parent's rectangle: anchors, pivot, anchored position
// and size. The local position is derived from these and stays in step when the
// parent's rectangle changes.
class RectTransform : public Transform {
public:
    RectTransform() { isRect_ = true; }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Offsets of the rectangle's corners from its anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretch over the whole parent.
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The rectangle in local space (origin at the pivot).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    Rect WorldRect() const;
    // A canvas root sets its own rectangle size directly.
    void SetRootSize(Vector2 size);

protected:
    void OnParentRectChanged() override;
    void OnLocalPositionSet() override;
    void OnAfterReparent() override;

private:
    void Relayout();
    Rect ParentRect() const;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    bool isRoot_ = false;
    Vector2 rootSize_{};
};

class GameObject : public Object {
public:
    ~GameObject() override;

    // A new object in the current scene (under `parent` when given). `ui` gives it a
    // RectTransform.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                              bool ui = false);
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, true);
    }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const {
        return transform_->IsRect() ? static_cast<RectTransform*>(transform_) : nullptr;
    }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Active object by name, or by "root/child/grandchild" path.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);

    bool IsPersistent() const;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject() = default;
    Component* AttachComponent(std::unique_ptr<Component> c, uint8_t hookMask, uint32_t kind);
    void UpdateActiveInHierarchy(bool parentActive);
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Unity-style free functions.
void Destroy(Object* obj, float delay = 0.0f);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);
bool IsAlive(const Object* obj);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// --- template definitions -----------------------------------------------------------

namespace detail {
template <class T>
constexpr uint8_t HookMaskOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        m |= static_cast<uint8_t>(HookBits::Update);
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        m |= static_cast<uint8_t>(HookBits::LateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        m |= static_cast<uint8_t>(HookBits::FixedUpdate);
    return m;
}
std::vector<GameObject*> AllObjects(bool includeInactive);

// Every concrete component type gets a small number the first time one is made, and
// every type asked for (GetComponent<T>) keeps a table by that number of whether the
// concrete type is one: the language is asked once per pair, so a lookup on the hot
// path is a table read, never a walk of the type information.
uint32_t NewComponentKind();
template <class T>
uint32_t KindOf() {
    static const uint32_t kind = NewComponentKind();
    return kind;
}
template <class T>
struct KindIsA {
    static inline std::vector<int8_t> Known;  // by kind: -1 not asked yet, 0 no, 1 yes
};
}  // namespace detail

// `c` as a T (null when it is not one): the cheap form of dynamic_cast for components.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        std::vector<int8_t>& known = detail::KindIsA<std::remove_cv_t<T>>::Known;
        if (c->kind_ >= known.size()) known.resize(c->kind_ + 1, -1);
        int8_t& is = known[c->kind_];
        if (is < 0) is = dynamic_cast<T*>(c) != nullptr;
        if (!is) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // an interface beside Component
    }
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<const T>(const_cast<Component*>(c));
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...),
                                           detail::HookMaskOf<T>(), detail::KindOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (T* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> r;
    for (auto& c : components_)
        if (T* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) r.push_back(t);
    return r;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->Children())
        if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> r;
    if (!includeInactive && !activeInHierarchy_) return r;
    for (T* t : GetComponents<T>()) r.push_back(t);
    for (Transform* ch : transform_->Children())
        for (T* t : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) r.push_back(t);
    return r;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* go : detail::AllObjects(includeInactive))
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> r;
    for (GameObject* go : detail::AllObjects(includeInactive))
        for (T* t : go->GetComponents<T>()) r.push_back(t);
    return r;
}

}  // namespace engine
