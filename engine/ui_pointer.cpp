#include "engine/ui_pointer.h"

#include <algorithm>
#include <cstring>

#include "engine/input.h"
#include "engine/ui.h"

namespace engine {

namespace {

bool Handles(Component* c, unsigned bit) {
    if (!c->Enabled() || c->IsDestroying() || c->IsRetired() || !c->WantsPointer()) return false;
    auto* m = ComponentAs<PointerEventMask>(c);
    return !m || (m->PointerEvents() & bit);
}

// The hit object or its nearest parent with a component that takes the hook.
GameObject* FindHandler(GameObject* go, unsigned bit) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) {
        GameObject* g = t->gameObject();
        if (!g->ActiveInHierarchy() || g->IsDestroying()) return nullptr;
        for (auto& c : g->Components())
            if (Handles(c.get(), bit)) return g;
    }
    return nullptr;
}

// A non-interactable selectable, or a canvas group above that forbids interaction.
bool Blocked(GameObject* g) {
    if (!g) return false;
    for (auto& c : g->Components())
        if (Selectable* s = ComponentAs<Selectable>(c.get()); s && !s->IsDestroying() && s->Enabled() && !s->IsInteractable())
            return true;
    for (Transform* t = g->transform(); t; t = t->Parent()) {
        auto* grp = t->gameObject()->GetComponent<CanvasGroup>();
        if (grp && grp->Enabled()) {
            if (!grp->Interactable) return true;
            if (grp->IgnoreParentGroups) break;
        }
    }
    return false;
}

GameObject* Target(GameObject* hit, unsigned bit) {
    GameObject* h = FindHandler(hit, bit);
    return Blocked(h) ? nullptr : h;
}

// The components of an object that take a hook, each held alive while the hooks run
// (a hook may destroy the others). Room for a few inline: delivering allocates nothing.
class Receivers {
public:
    ~Receivers() {
        for (size_t i = 0; i < n_; ++i) At(i).second->Release();
    }
    void Add(Component* c) {
        c->GetLife()->AddRef();
        if (n_ < kInline)
            inline_[n_] = {c, c->GetLife()};
        else
            more_.push_back({c, c->GetLife()});
        ++n_;
    }
    size_t Size() const { return n_; }
    std::pair<Component*, Life*>& At(size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }

private:
    static constexpr size_t kInline = 8;
    std::pair<Component*, Life*> inline_[kInline];
    std::vector<std::pair<Component*, Life*>> more_;
    size_t n_ = 0;
};

void Deliver(GameObject* g, unsigned bit, PointerEventData& e) {
    if (!g || !g->IsAlive() || g->IsDestroying()) return;
    Receivers rs;
    for (auto& c : g->Components())
        if (Handles(c.get(), bit)) rs.Add(c.get());
    for (size_t i = 0; i < rs.Size(); ++i) {
        auto [c, life] = rs.At(i);
        if (!life->Alive || !Handles(c, bit)) continue;
        switch (bit) {
            case PointerDownBit: c->OnPointerDown(e); break;
            case PointerUpBit: c->OnPointerUp(e); break;
            case PointerClickBit: c->OnPointerClick(e); break;
            case PointerEnterBit: c->OnPointerEnter(e); break;
            case PointerExitBit: c->OnPointerExit(e); break;
            case BeginDragBit: c->OnBeginDrag(e); break;
            case DragBit: c->OnDrag(e); break;
            case EndDragBit: c->OnEndDrag(e); break;
            default: break;
        }
    }
}

// Solves screen = O + X u + Y v for the local point; false when degenerate.
bool Unproject(const Affine2& a, Vector2 p, Vector2& local) {
    float det = a.X.x * a.Y.y - a.X.y * a.Y.x;
    if (std::fabs(det) < 1e-9f) return false;
    Vector2 d = p - a.O;
    local = {(d.x * a.Y.y - d.y * a.Y.x) / det, (a.X.x * d.y - a.X.y * d.x) / det};
    return true;
}

}  // namespace

PointerHit PointerSystem::RaycastAt(Vector2 screen) {
    return World::Get().GetSystem<PointerSystem>().Raycast(screen, nullptr);
}

namespace {
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

void PointerSystem::RefreshTargets() {
    World& w = World::Get();
    // The tree's changes count at once; canvases' own settings are read once a frame.
    if (w.FrameCount() == checkedFrame_ && w.UiVersion() == builtUi_) return;
    checkedFrame_ = w.FrameCount();
    auto* ui = w.FindSystem<UiSystem>();
    uint64_t nesting = 1469598103934665603ull, view = nesting;
    view = Mix(view, static_cast<uint64_t>(Screen::Width()) << 32 | static_cast<uint64_t>(Screen::Height()));
    if (ui)
        for (const Ref<Canvas>& r : ui->CanvasRefs()) {
            const Canvas* c = r.Get();
            if (!c) continue;
            nesting = Mix(nesting, reinterpret_cast<uintptr_t>(c) ^ static_cast<uint64_t>(c->OverrideSorting));
            const Camera* cam = c->GetCamera();
            view = Mix(view, reinterpret_cast<uintptr_t>(c) ^ static_cast<uint64_t>(c->Mode));
            view = Mix(view, reinterpret_cast<uintptr_t>(cam));
            if (!cam) continue;
            view = Mix(view, cam->transform()->Version());
            view = Mix(view, Bits(cam->OrthographicSize) | static_cast<uint64_t>(cam->Orthographic) << 32);
            view = Mix(view, Bits(cam->ViewportRect.x) | Bits(cam->ViewportRect.y) << 32);
            view = Mix(view, Bits(cam->ViewportRect.width) | Bits(cam->ViewportRect.height) << 32);
        }
    view_ = view;
    UiSystem::SortCanvases(sorted_);
    if (w.UiVersion() == builtUi_ && nesting == builtNesting_ && sorted_ == order_) return;
    builtUi_ = w.UiVersion();
    builtNesting_ = nesting;
    ++generation_;
    order_.swap(sorted_);
    if (targets_.size() < order_.size()) targets_.resize(order_.size());
    targetCount_ = order_.size();
    for (size_t i = 0; i < targetCount_; ++i) {
        targets_[i].C = order_[i];
        targets_[i].L.Build(order_[i]);
    }
}

// A target now: its raycast switch and the canvas groups above it (fields, read each time).
bool PointerSystem::Eligible(const ItemRef& r) const {
    const Targets& t = targets_[r.Canvas];
    const UiLayout::Item& it = t.L.Items[r.Item];
    return it.G && it.G->RaycastTarget && t.L.BlocksRaycasts(it.Group);
}

PointerSystem::View PointerSystem::ViewOf(const Targets& t, Vector2 screen) const {
    View v;
    v.Cam = t.C->GetCamera();
    if (!v.Cam) return v;
    v.Covers = t.C->Mode == RenderMode::ScreenSpaceOverlay || v.Cam->PixelRect().Contains(screen);
    if (!v.Covers) return v;
    const float H = static_cast<float>(Screen::Height());
    v.Tl = {screen.x, H - screen.y};
    auto px = [&](Vector3 w) {
        Vector3 s = v.Cam->WorldToScreenPoint(w);
        return Vector2(s.x, H - s.y);
    };
    // The camera's map is affine: its origin and axes give every element's corners.
    v.O = px({0, 0, 0});
    v.Ax = px({1, 0, 0}) - v.O;
    v.Ay = px({0, 1, 0}) - v.O;
    v.Az = px({0, 0, 1}) - v.O;
    return v;
}

// Whether the element's shape lies under the point (its rectangle, its masks, its own
// hit shape), through its canvas's camera.
bool PointerSystem::Hits(const ItemRef& r, View& v, PointerHit* hit) const {
    const Targets& t = targets_[r.Canvas];
    const UiLayout::Item& it = t.L.Items[r.Item];
    if (!v.Covers || !it.G) return false;
    RectTransform* rt = it.G->rectTransform();
    if (!rt) return false;
    Rect clip;
    if (t.L.Clip(it.Mask, clip)) {
        if (!v.HaveWorld) {
            const float H = static_cast<float>(Screen::Height());
            v.World = v.Cam->ScreenToWorldPoint({v.Tl.x, H - v.Tl.y, 0});
            v.HaveWorld = true;
        }
        if (!clip.Contains({v.World.x, v.World.y})) return false;
    }
    // The element's local plane in top-left pixels: its matrix, then the camera's map.
    const Matrix4x4& m = rt->LocalToWorld();
    auto linear = [&](float x, float y, float z) { return v.Ax * x + v.Ay * y + v.Az * z; };
    Affine2 a;
    a.O = v.O + linear(m.At(0, 3), m.At(1, 3), m.At(2, 3));
    a.X = linear(m.At(0, 0), m.At(1, 0), m.At(2, 0));
    a.Y = linear(m.At(0, 1), m.At(1, 1), m.At(2, 1));
    Vector2 local;
    if (!Unproject(a, v.Tl, local)) return false;  // zero scale: nothing to hit
    Rect rr = rt->GetRect();
    if (rr.width <= 0 || rr.height <= 0) return false;
    if (local.x < rr.xMin() || local.x > rr.xMax() || local.y < rr.yMin() || local.y > rr.yMax()) return false;
    if (!it.G->HitLocal(local)) return false;
    if (hit) {
        hit->Object = it.G->gameObject();
        hit->World = rt->TransformPoint({local.x, local.y, 0});
        hit->Cam = v.Cam;
        hit->IsUi = true;
    }
    return true;
}

PointerHit PointerSystem::Raycast(Vector2 screen, Memo* memo) {
    RefreshTargets();
    if (memo) {
        memo->Valid = true;
        memo->Pos = screen;
        memo->Targets = generation_;
        memo->View = view_;
        memo->RectEpoch = Transform::RectEpoch();
        memo->Structure = World::Get().StructureVersion();
        memo->AnyEpoch = Transform::AnyEpoch();
        memo->HitItem = {~0u, ~0u};
        memo->Skipped.clear();
    }
    PointerHit hit;
    for (size_t ci = targetCount_; ci-- > 0;) {
        const Targets& t = targets_[ci];
        View view = ViewOf(t, screen);
        if (!view.Covers) continue;
        for (size_t ii = t.L.Items.size(); ii-- > 0;) {
            if (!t.L.Items[ii].G) continue;
            const ItemRef r{static_cast<uint32_t>(ci), static_cast<uint32_t>(ii)};
            if (!Eligible(r)) {
                if (memo) memo->Skipped.push_back(r);
                continue;
            }
            if (!Hits(r, view, &hit)) continue;
            if (memo) {
                memo->HitItem = r;
                memo->Hit = hit;
            }
            return hit;
        }
    }
    hit = RaycastColliders(screen);
    if (memo) memo->Hit = hit;
    return hit;
}

PointerHit PointerSystem::RaycastColliders(Vector2 screen) {
    PointerHit hit;
    if (!PointerTargets::HasColliderQuery()) return hit;
    // The front camera under the point decides.
    Camera* front = Camera::FrontAt(screen);
    if (!front) return hit;
    Vector3 w = front->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    PointerTargets::CollidersAt({w.x, w.y}, found_);
    for (GameObject* g : found_) {
        if (!g || !g->ActiveInHierarchy() || g->IsDestroying()) continue;
        hit.Object = g;
        hit.World = w;
        hit.Cam = front;
        return hit;
    }
    return hit;
}

// A finger that has not moved keeps its last answer while nothing under it changed:
// no place or camera changed, its element is still a target, and none of the elements
// in front of it that were not targets has become one. Colliders are asked again only
// when something in the world moved or changed.
PointerHit PointerSystem::HitFor(int pointerId, Vector2 screen) {
    Memo& m = MemoOf(pointerId);
    RefreshTargets();
    if (m.Valid && m.Pos == screen && m.Targets == generation_ && m.View == view_ &&
        m.RectEpoch == Transform::RectEpoch()) {
        auto hitsNow = [&](const ItemRef& r) {
            if (!Eligible(r)) return false;
            View view = ViewOf(targets_[r.Canvas], screen);
            return Hits(r, view, nullptr);
        };
        bool same = m.HitItem.Canvas == ~0u || hitsNow(m.HitItem);
        for (size_t i = 0; same && i < m.Skipped.size(); ++i)
            if (hitsNow(m.Skipped[i])) same = false;
        if (same) {
            World& w = World::Get();
            if (m.HitItem.Canvas != ~0u || (m.Structure == w.StructureVersion() && m.AnyEpoch == Transform::AnyEpoch()))
                return m.Hit;
            m.Structure = w.StructureVersion();
            m.AnyEpoch = Transform::AnyEpoch();
            m.Hit = RaycastColliders(screen);
            return m.Hit;
        }
    }
    return Raycast(screen, &m);
}

PointerSystem::Memo& PointerSystem::MemoOf(int pointerId) {
    Memo* freeSlot = nullptr;
    for (Memo& m : memos_) {
        if (m.Valid && m.Id == pointerId) return m;
        if (!m.Valid && !freeSlot) freeSlot = &m;
    }
    if (!freeSlot) {
        memos_.emplace_back();
        freeSlot = &memos_.back();
    }
    freeSlot->Id = pointerId;
    freeSlot->Valid = false;
    return *freeSlot;
}

void PointerSystem::Forget(int pointerId) {
    for (Memo& m : memos_)
        if (m.Id == pointerId) m.Valid = false;
}

namespace {
Vector3 WorldThroughMain(Vector2 screen) {
    Camera* cam = Camera::Main();
    if (!cam) return Vector3(screen.x, screen.y, 0);
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    return w;
}
}  // namespace

void PointerSystem::Began(State& s, Vector2 pos) {
    s.Data = PointerEventData{};
    s.Data.PointerId = s.Id;
    s.Data.Position = pos;
    s.Data.PressPosition = pos;
    Forget(s.Id);
    PointerHit hit = Raycast(pos, &MemoOf(s.Id));
    s.Data.WorldPosition = hit.Object ? hit.World : WorldThroughMain(pos);
    s.Data.PointerEnter = hit.Object;
    GameObject* enter = Target(hit.Object, PointerEnterBit);
    s.Enter = enter;
    Deliver(enter, PointerEnterBit, s.Data);
    GameObject* press = Target(hit.Object, PointerDownBit);
    if (!press) press = Target(hit.Object, PointerClickBit);
    if (InputField* f = InputField::Focused(); f && (!press || press != f->gameObject())) f->DeactivateInputField();
    s.Press = press;
    s.Data.PointerPress = press;
    s.EligibleForClick = press != nullptr;
    s.Drag = Target(hit.Object, DragBit);
    s.Data.PointerDrag = s.Drag.Get();
    s.Dragging = false;
    if (press) Deliver(press, PointerDownBit, s.Data);
}

void PointerSystem::Moved(State& s, Vector2 pos) {
    s.Data.Delta = pos - s.Data.Position;
    s.Data.Position = pos;
    PointerHit hit = HitFor(s.Id, pos);
    s.Data.WorldPosition = hit.Object ? hit.World : WorldThroughMain(pos);
    s.Data.PointerEnter = hit.Object;
    GameObject* enter = Target(hit.Object, PointerEnterBit);
    if (enter != s.Enter.Get()) {
        if (GameObject* old = s.Enter.Get()) Deliver(old, PointerExitBit, s.Data);
        s.Enter = enter;
        Deliver(enter, PointerEnterBit, s.Data);
    }
    GameObject* drag = s.Drag.Get();
    if (drag && !s.Dragging && (pos - s.Data.PressPosition).Magnitude() >= DragThreshold) {
        s.Dragging = true;
        s.Data.Dragging = true;
        Deliver(drag, BeginDragBit, s.Data);
        // A drag taken by another object ends the press: no click.
        if (GameObject* press = s.Press.Get(); press && press != drag) {
            Deliver(press, PointerUpBit, s.Data);
            s.Press = nullptr;
            s.Data.PointerPress = nullptr;
            s.EligibleForClick = false;
        }
    }
    if (s.Dragging && (drag = s.Drag.Get()) && s.Data.Delta.SqrMagnitude() > 0) Deliver(drag, DragBit, s.Data);
}

void PointerSystem::Ended(State& s, Vector2 pos, bool canceled) {
    s.Data.Delta = pos - s.Data.Position;
    s.Data.Position = pos;
    Forget(s.Id);
    PointerHit hit = Raycast(pos, nullptr);
    s.Data.WorldPosition = hit.Object ? hit.World : WorldThroughMain(pos);
    s.Data.PointerEnter = hit.Object;
    if (GameObject* press = s.Press.Get()) {
        Deliver(press, PointerUpBit, s.Data);
        GameObject* clickHandler = Target(hit.Object, PointerClickBit);
        if (!canceled && s.EligibleForClick && press == clickHandler && s.Press.Get()) {
            s.Data.ClickCount = 1;
            Deliver(press, PointerClickBit, s.Data);
        }
    }
    if (s.Dragging)
        if (GameObject* drag = s.Drag.Get()) Deliver(drag, EndDragBit, s.Data);
    if (GameObject* enter = s.Enter.Get()) Deliver(enter, PointerExitBit, s.Data);
    s.Press = nullptr;
    s.Drag = nullptr;
    s.Enter = nullptr;
}

void PointerSystem::OnInput() {
    const std::vector<Touch>& touches = Input::Touches();
    // Pointers whose finger vanished end as cancelled.
    for (size_t i = 0; i < pointers_.size();) {
        bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == pointers_[i].Id; });
        if (!present) {
            State s = pointers_[i];
            pointers_.erase(pointers_.begin() + static_cast<long>(i));
            Ended(s, s.Data.Position, true);
        } else {
            ++i;
        }
    }
    for (const Touch& t : touches) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const State& s) { return s.Id == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (it != pointers_.end()) {
                State old = *it;
                pointers_.erase(it);
                Ended(old, old.Data.Position, true);
            }
            State s;
            s.Id = t.fingerId;
            pointers_.push_back(s);
            // Handlers may add or remove pointers (never through this list), so work on
            // a copy and store it back by id.
            State work = pointers_.back();
            Began(work, t.position);
            for (State& p : pointers_)
                if (p.Id == work.Id) p = work;
            continue;
        }
        if (it == pointers_.end()) continue;
        State work = *it;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            pointers_.erase(it);
            Ended(work, t.position, t.phase == TouchPhase::Canceled);
        } else {
            Moved(work, t.position);
            for (State& p : pointers_)
                if (p.Id == work.Id) p = work;
        }
    }
}

void PointerSystem::OnSceneUnloading() {
    pointers_.clear();
    for (Memo& m : memos_) m.Valid = false;
}

}  // namespace engine
