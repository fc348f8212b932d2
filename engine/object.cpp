/*
 * Implements object lifetime, components, the transform tree with its UI rectangles, and game
 * objects. A setter writes local values and then marks the subtree dirty; world matrices are
 * worked out on the next read, from the root down. Rectangles add a second representation, anchors
 * and offsets, which is kept in step with the local position in both directions. Work that
 * concerns the whole scene, such as enabling, routines, activation, root lists and destruction, is
 * handed to the World singleton. Changes to the tree or to enabled flags are also reported to it,
 * with a flag saying whether UI is involved.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {

namespace {
// Counts down before use: the first object gets -1, the next -2.
int g_nextInstanceId = 0;
// Global change counters, raised by MarkDirty. A reader can keep the last value it saw and
// compare, instead of walking the tree to learn whether something moved.
unsigned long long g_rectEpoch = 0, g_anyEpoch = 0;

// Whether a subtree holds a rectangle (a UI element), so a change to it concerns the UI.
bool HoldsRect(const Transform* t) {
    if (t->IsRect()) return true;
    for (const Transform* c : t->Children())
        if (HoldsRect(c)) return true;
    return false;
}
}

Object::Object() : life_(new Life), instanceId_(--g_nextInstanceId) { life_->Target = this; }

Object::~Object() {
    // The block is marked dead before this object's hold on it is released, so a holder that still
    // has it reads a dead state and a null target, not a pointer to freed memory.
    life_->Alive = false;
    life_->Target = nullptr;
    life_->Release();
}

bool IsAlive(const Object* obj) { return obj && obj->IsAlive(); }

// ---- Component -----------------------------------------------------------------------

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool e) {
    // Setting the same value again does nothing, so the world gets one enable or disable call per
    // real change.
    if (enabled_ == e) return;
    enabled_ = e;
    World::Get().StructureChanged(gameObject_ && gameObject_->transform()->IsRect());
    if (e)
        World::Get().EnableComponent(this);
    else
        World::Get().DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    // The component's own flag is not enough: it must be attached, and its object and all
    // ancestors must be active.
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(const Coroutine& c) {
    // An Id of 0 stands for no routine, so a default handle can be stopped without reaching the
    // world.
    if (c.Id) World::Get().StopRoutine(c.Id);
}
void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }
bool Component::IsRoutineRunning(const Coroutine& c) const {
    return c.Id && World::Get().IsRoutineRunning(c.Id);
}

void Component::Invoke(float delay, std::function<void()> fn) {
    // The rate of -1 marks a single call; InvokeRepeating passes a real interval through the same
    // entry.
    World::Get().AddInvoke(this, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(float delay, float rate, std::function<void()> fn) {
    World::Get().AddInvoke(this, delay, rate, std::move(fn));
}
void Component::CancelInvoke() { World::Get().CancelInvokes(this); }
bool Component::IsInvoking() const { return World::Get().HasInvokes(this); }

// ---- Transform -----------------------------------------------------------------------

Transform::~Transform() = default;

unsigned long long Transform::RectEpoch() { return g_rectEpoch; }
unsigned long long Transform::AnyEpoch() { return g_anyEpoch; }

// Descendants are marked too, because their world matrices include this one. LocalToWorld relies
// on that: a clean node may return its cached matrix without looking at its ancestors. The walk
// does not stop at nodes already dirty, so versions and epochs count every change, even several
// between two reads.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    ++g_anyEpoch;
    if (isRect_) ++g_rectEpoch;
    for (Transform* c : children_) c->MarkDirty();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The parent's call refreshes it first if it is dirty, so one read at a leaf brings its
        // whole chain of ancestors up to date. Siblings stay dirty until they are read.
        l2w_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return l2w_;
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorld();
    return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    // Lets a rectangle recompute its anchored position from the new local one; otherwise its next
    // Relayout would move it back to the old place.
    OnLocalPositionSet();
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    // Multiplies the local rotations up the chain rather than extracting a rotation from the
    // matrix, so scale has no influence on the result.
    for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // wanted rotation.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    // The remembered angles no longer describe the quaternion; LocalEulerAngles derives them from
    // it until angles are set again.
    eulerValid_ = false;
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const {
    return eulerValid_ ? localEuler_ : localRotation_.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    // The angles are kept as given because a quaternion cannot tell 370 degrees from 10. Reading
    // them back returns what was set.
    localEuler_ = e;
    eulerValid_ = true;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // A product per axis that leaves rotations out, so it is exact only while no rotated child
    // sits under an unevenly scaled parent.
    for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::SetUp(Vector3 dir) {
    // Replaces the whole rotation with the one taking world up to the direction; any earlier turn
    // about that direction is lost.
    SetRotation(Quaternion::FromToRotation(Vector3::up(), dir));
}
void Transform::SetRight(Vector3 dir) {
    SetRotation(Quaternion::FromToRotation(Vector3::right(), dir));
}

void Transform::Translate(Vector3 delta, bool world) {
    if (world)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 euler, bool world) {
    Quaternion q = Quaternion::Euler(euler);
    if (world) {
        SetRotation(q * Rotation());
    } else {
        Vector3 keep = LocalEulerAngles();
        // A pure z turn can be added to the remembered angle. This must be decided before
        // SetLocalRotation, which clears eulerValid_. With z at 350, a turn of 20 reads back as
        // 370, so repeated turns keep adding up instead of wrapping.
        bool simpleZ = eulerValid_ && euler.x == 0 && euler.y == 0 && keep.x == 0 && keep.y == 0;
        SetLocalRotation(localRotation_ * q);
        if (simpleZ) {
            localEuler_ = {0, 0, keep.z + euler.z};
            eulerValid_ = true;
        }
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf starts at the node itself, so making a transform its own parent is refused here as
    // well.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make a transform a child of its own descendant");
        return;
    }
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // World values must be read while the old parent is still linked.
    if (worldPositionStays) {
        wp = Position();
        wr = Rotation();
        ws = LossyScale();
    }
    GameObject* go = gameObject();
    // Reported before relinking, while both the old and the new parent can be checked: moving into
    // or out of a rectangle concerns the UI even if the moved subtree holds none.
    World::Get().StructureChanged(HoldsRect(this) || (parent && parent->isRect_) || (parent_ && parent_->isRect_));
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        World::Get().RemoveRoot(go);
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        World::Get().AddRoot(go);
    if (worldPositionStays) {
        Quaternion pr = parent_ ? parent_->Rotation() : Quaternion::identity();
        localRotation_ = (Quaternion::Inverse(pr) * wr).Normalized();
        eulerValid_ = false;
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::one();
        // A parent scale of 0 has no inverse, so that axis keeps its world value as the local
        // scale. Otherwise a world scale of 4 under a parent of 2 becomes 2.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        // Written directly, without the hook in SetLocalPosition; OnAfterReparent below brings a
        // rectangle's anchored position into line with the new parent.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    }
    MarkDirty();
    OnAfterReparent();
    // Activation comes last, so code run by it sees the final parent and placement. A root counts
    // as having an active parent.
    bool parentActive = parent_ ? parent_->gameObject()->ActiveInHierarchy() : true;
    go->UpdateActiveInHierarchy(parentActive);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= ChildCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots have no sibling list of their own; their order is the world's root list, and one
        // not found there reports 0.
        auto& roots = World::Get().Roots();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    World::Get().StructureChanged(HoldsRect(this));
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index applies to the list after removal. With A, B, C, moving A to 2 gives B, C, A;
    // larger values also end up last. Roots are left alone by the check above.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Walks one name per level. An empty path gives this transform, and a trailing slash is ignored.
// The first child that matches a name is taken for good: if it lacks the next part the result is
// null, even when a later sibling of the same name has it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part && !c->gameObject()->IsDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases from children_, which would invalidate a loop running over it directly.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// ---- RectTransform -------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
    if (parent_ && parent_->IsRect()) return static_cast<RectTransform*>(parent_)->GetRect();
    // Under a plain transform, or none, anchors have nothing to span: the size is then just
    // sizeDelta_ and the anchor point is the origin.
    return Rect(0, 0, 0, 0);
}

Rect RectTransform::GetRect() const {
    Vector2 size;
    if (isRoot_) {
        size = rootSize_;
    } else {
        Rect p = ParentRect();
        // The span between the anchors plus sizeDelta_. With a parent 200 wide, anchors at 0.25
        // and 0.75 and a delta of 20, the width is 100 + 20 = 120.
        size = {p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    // Local space with the pivot at the origin: width 120 and pivot 0.5 start at x = -60.
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::Relayout() {
    if (!isRoot_) {
        Rect p = ParentRect();
        // The reference point lies between the anchors at the pivot's fraction. For a parent from
        // -100 to 100, anchors 0 and 0.5 and pivot 0.5, the fraction is 0.25 and the point is -50;
        // an anchored position of 10 then gives local x = -40.
        Vector2 ref = {p.x + p.width * Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                       p.y + p.height * Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
        localPosition_ = {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y,
                          localPosition_.z};
    }
    MarkDirty();
    // Children measure themselves against this rectangle, so they follow after it has its new
    // values.
    for (Transform* c : children_) c->OnParentRectChanged();
}

void RectTransform::OnParentRectChanged() { Relayout(); }

// The inverse of Relayout: the local position is given and the anchored one derived. A root is
// placed directly and has no anchored position to maintain.
void RectTransform::OnLocalPositionSet() {
    if (isRoot_) return;
    Rect p = ParentRect();
    Vector2 ref = {p.x + p.width * Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                   p.y + p.height * Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    anchoredPosition_ = {localPosition_.x - ref.x, localPosition_.y - ref.y};
}

void RectTransform::OnAfterReparent() { OnLocalPositionSet(); }

void RectTransform::SetAnchorMin(Vector2 v) {
    // The anchored position and size delta keep their values, so changing anchors moves or resizes
    // the rectangle rather than holding it in place.
    anchorMin_ = v;
    Relayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Relayout();
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    anchorMin_ = mn;
    anchorMax_ = mx;
    Relayout();
}
void RectTransform::SetPivot(Vector2 v) {
    // Unity keeps the anchored position (the pivot moves with it, the rect shifts).
    pivot_ = v;
    Relayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Relayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Relayout();
}

Vector2 RectTransform::OffsetMin() const {
    // The lower left corner relative to the lower left anchor. With anchored x 10, delta 40 and
    // pivot 0.25, OffsetMin is 0 and OffsetMax is 40.
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
            anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner is read before the fields change, as it is derived from them. Continuing
    // that example, a minimum of 8 gives delta 32 and anchored x 16, and the maximum is still 16 +
    // 24 = 40.
    Vector2 mx = OffsetMax();
    sizeDelta_ = mx - v;
    anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
    Relayout();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 mn = OffsetMin();
    sizeDelta_ = v - mn;
    anchoredPosition_ = {mn.x + sizeDelta_.x * pivot_.x, mn.y + sizeDelta_.y * pivot_.y};
    Relayout();
}
void RectTransform::Stretch(Vector2 offMin, Vector2 offMax) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // Insets on the upper side are negative: offsets 5 and -5 give a delta of -10, so a parent 200
    // wide leaves 190.
    sizeDelta_ = offMax - offMin;
    anchoredPosition_ = {offMin.x + sizeDelta_.x * pivot_.x, offMin.y + sizeDelta_.y * pivot_.y};
    Relayout();
}
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = ParentRect();
    // Solves GetRect's size formula for the delta: size 120 with an anchor span of 100 needs 20.
    // Axis 0 is the width, any other value the height.
    if (axis == 0)
        sizeDelta_.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    Relayout();
}

void RectTransform::SetRootSize(Vector2 size) {
    // From here on the size comes from rootSize_; the anchors and size delta no longer affect it.
    isRoot_ = true;
    rootSize_ = size;
    Relayout();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    const Matrix4x4& m = LocalToWorld();
    // Order: lower left, upper left, upper right, lower right, as seen in local space.
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation or negative scale can make any corner the outermost, so all four are compared. The
    // result is an axis-aligned bound, larger than a rotated rectangle: a square of side 2 turned
    // by 45 degrees gives about 2.83.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// ---- GameObject ----------------------------------------------------------------------

GameObject::~GameObject() {
    // Components go first (the transform last), while the object is still whole.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool ui) {
    return World::Get().CreateObject(std::move(name), parent, ui);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hookMask, uint32_t kind) {
    Component* raw = c.get();
    // Owner, hook mask and kind are set before registration, so the world never receives a
    // component without them. The raw pointer stays valid when the vector grows, since only the
    // owning pointers move.
    raw->gameObject_ = this;
    raw->hookMask_ = hookMask;
    raw->kind_ = kind;
    components_.push_back(std::move(c));
    World::Get().RegisterComponent(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->Parent();
    // Under an inactive parent only the object's own flag changes; it takes effect when the parent
    // becomes active.
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // Equal states end here, so the world hears of real transitions only.
    if (now == activeInHierarchy_) return;
    if (now)
        World::Get().Activate(this);
    else
        World::Get().Deactivate(this);
}

GameObject* GameObject::Find(std::string_view path) {
    // One leading slash is dropped, so "/Name" is still matched by name at any depth; a path with
    // a further slash goes to FindByPath. Both searches leave out inactive objects.
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    if (path.find('/') != std::string_view::npos) return World::Get().FindByPath(path, false);
    for (GameObject* go : World::Get().AllObjects(false))
        if (go->name() == path) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : World::Get().AllObjects(false))
        if (go->tag() == tag) return go;
    return nullptr;
}

bool GameObject::IsPersistent() const {
    const Transform* t = transform_;
    while (t->Parent()) t = t->Parent();
    // Only the root's flag counts; one set on a child has no effect while it has a parent.
    return t->gameObject()->persistent_;
}

namespace detail {
uint32_t NewComponentKind() {
    // One counter for all component types, so each call yields a new number, starting at 0.
    static uint32_t next = 0;
    return next++;
}
std::vector<GameObject*> AllObjects(bool includeInactive) {
    return World::Get().AllObjects(includeInactive);
}
}  // namespace detail

void Destroy(Object* obj, float delay) {
    // Null and already dead objects are ignored, so destroying something twice does no harm.
    if (!obj || !obj->IsAlive()) return;
    World::Get().RequestDestroy(obj, delay);
}
void DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    World::Get().DestroyNow(obj);
}
void DontDestroyOnLoad(GameObject* obj) {
    if (obj) World::Get().SetPersistent(obj);
}

}  // namespace engine
