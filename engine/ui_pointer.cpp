#include "engine/ui_pointer.h"

#include <algorithm>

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
    for (Selectable* s : g->GetComponents<Selectable>())
        if (s->Enabled() && !s->IsInteractable()) return true;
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

void Deliver(GameObject* g, unsigned bit, PointerEventData& e) {
    if (!g || !g->IsAlive() || g->IsDestroying()) return;
    std::vector<Component*> comps;
    std::vector<Life*> lives;
    for (auto& c : g->Components())
        if (Handles(c.get(), bit)) {
            comps.push_back(c.get());
            c->GetLife()->AddRef();
            lives.push_back(c->GetLife());
        }
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (!lives[i]->Alive || !Handles(c, bit)) continue;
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
    for (Life* l : lives) l->Release();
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
    PointerHit hit;
    int H = Screen::Height();
    Vector2 tl(screen.x, static_cast<float>(H) - screen.y);
    std::vector<Canvas*> canvases = UiSystem::SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        Camera* cam = canvas->GetCamera();
        if (!cam) continue;
        if (canvas->Mode != RenderMode::ScreenSpaceOverlay && !cam->PixelRect().Contains(screen)) continue;
        Vector3 wp = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        std::vector<UiElement> elems = UiSystem::Collect(canvas);
        for (auto e = elems.rbegin(); e != elems.rend(); ++e) {
            if (!e->G || !e->G->RaycastTarget || !e->BlocksRaycasts) continue;
            RectTransform* rt = e->G->rectTransform();
            if (!rt) continue;
            if (e->Clipped && !e->ClipWorld.Contains({wp.x, wp.y})) continue;
            Affine2 a = Affine2::Of(rt->LocalToWorld(), *cam, H);
            Vector2 local;
            if (!Unproject(a, tl, local)) continue;  // zero scale: nothing to hit
            Rect r = rt->GetRect();
            if (r.width <= 0 || r.height <= 0) continue;
            if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
            if (!e->G->HitLocal(local)) continue;
            hit.Object = e->G->gameObject();
            hit.World = rt->TransformPoint({local.x, local.y, 0});
            hit.Cam = cam;
            hit.IsUi = true;
            return hit;
        }
    }
    if (!PointerTargets::HasColliderQuery()) return hit;
    std::vector<Camera*> cams = Camera::AllCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->PixelRect().Contains(screen)) continue;
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        w.z = 0;
        std::vector<GameObject*> found = PointerTargets::CollidersAt({w.x, w.y});
        for (GameObject* g : found) {
            if (!g || !g->ActiveInHierarchy() || g->IsDestroying()) continue;
            hit.Object = g;
            hit.World = w;
            hit.Cam = cam;
            return hit;
        }
        break;  // the front camera under the point decides
    }
    return hit;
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
    PointerHit hit = RaycastAt(pos);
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
    PointerHit hit = RaycastAt(pos);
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
    PointerHit hit = RaycastAt(pos);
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

void PointerSystem::OnSceneUnloading() { pointers_.clear(); }

}  // namespace engine
