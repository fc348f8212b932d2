// Ray casts, overlap queries and the point query behind presses on colliders.
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/log.h"
#include "engine/physics_internal.h"
#include "engine/render.h"

namespace engine {

namespace {

// Answers ray, point and shape queries against the Box2D world. Physics2D's functions pass the
// request to the PhysicsWorld methods, which run Flush before they read the world. Box queries
// give coarse candidates, and an exact test plus QueryAccepts decides which fixtures count. A
// collider can own several fixtures, so results are reduced to one per collider and then sorted,
// by distance for rays and by serial or draw order for overlaps. CastRay leaves its hits in
// rayHits_, which the next cast overwrites, so callers convert them with ToHit straight away.
constexpr float kPointBox = 1e-4f;

// The world query takes a box, so a point gets one reaching kPointBox to each side. It only picks
// candidates; TestPoint makes the decision.
b2AABB PointBox(b2Vec2 p) {
    b2AABB a;
    a.lowerBound = p - b2Vec2(kPointBox, kPointBox);
    a.upperBound = p + b2Vec2(kPointBox, kPointBox);
    return a;
}

// Lets a lambda serve as a Box2D query callback. Returning true asks for the next fixture, false
// would end the query.
template <class Fn>
struct LambdaQuery : b2QueryCallback {
    Fn fn;
    explicit LambdaQuery(Fn f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* f) override { return fn(f); }
};

// Sorting by serial puts repeats of one collider side by side, which std::unique needs. Serials 7,
// 3, 7 become 3, 7. With firstOnly the answer is the lowest serial, here 3, not the nearest
// collider. The caller's list is reordered in place.
std::vector<Collider2D*> BySerial(std::vector<PhysCollider*>& recs, bool firstOnly) {
    std::sort(recs.begin(), recs.end(), [](const PhysCollider* a, const PhysCollider* b) { return a->Serial < b->Serial; });
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    std::vector<Collider2D*> out;
    for (PhysCollider* r : recs) {
        out.push_back(r->Owner);
        if (firstOnly) break;
    }
    return out;
}

}  // namespace

bool PhysicsWorld::QueryAccepts(const PhysCollider* c, int layerMask) const {
    // Live() must pass before the lines below use Owner, which is null once the component is gone.
    if (!c || !c->Live() || !c->Body || !c->Body->Body || !c->Body->Body->IsEnabled()) return false;
    // Keeps the shift within 0 to 31, since shifting a 32-bit value further is undefined. Layer 3
    // tests bit 8, so mask 8 accepts it and mask 7 does not.
    int layer = c->Owner->gameObject()->layer() & 31;
    if ((static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) return false;
    return QueriesHitTriggers || !c->Owner->IsTrigger();
}

// Gives an infinite ray a finite length: the distance to the farthest corner of the bounds of any
// live, enabled collider. The layer mask plays no part, so the result may be longer than needed
// but not too short.
float PhysicsWorld::WorldReach(b2Vec2 from) const {
    float reach = 0;
    for (const PhysCollider* c : Colliders) {
        if (!c->Live() || !c->Body || !c->Body->Body || !c->Body->Body->IsEnabled()) continue;
        for (const b2Fixture* f : c->Fixtures) {
            const b2AABB& a = f->GetAABB(0);
            // The farther side counts on each axis: from x = 2, bounds of -1 to 4 give max(3, 2) =
            // 3.
            float dx = std::max(std::fabs(a.lowerBound.x - from.x), std::fabs(a.upperBound.x - from.x));
            float dy = std::max(std::fabs(a.lowerBound.y - from.y), std::fabs(a.upperBound.y - from.y));
            reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
        }
    }
    // The extra unit carries the ray past the farthest corner. Zero means there is nothing to
    // reach, and CastRay then skips the cast.
    return reach > 0 ? reach + 1 : 0;
}

bool PhysicsWorld::CastRay(Vector2 origin, Vector2 dir, float distance, int mask, float& whole) {
    rayHits_.clear();
    // Infinity is a valid distance and is resolved below; only NaN is refused.
    if (!Finite(origin) || !Finite(dir) || std::isnan(distance)) {
        Debug::LogError(Format("Physics2D.Raycast refused a non-finite ray from {0} toward {1}.", origin, dir));
        return false;
    }
    Flush();
    Vector2 d = dir.Normalized();
    // A distance of 0 goes on: it still finds the colliders that contain the origin.
    if (d == Vector2::zero() || distance < 0) return false;
    float len = std::isinf(distance) ? WorldReach(ToB2(origin)) : distance;
    whole = std::isinf(distance) ? len : distance;

    std::vector<RayHit>& hits = rayHits_;
    // Holds one hit per collider, the nearest. If two pieces of one collider are struck at 3.5 and
    // 2, the entry ends at 2 whichever is reported first.
    auto keep = [&hits](PhysCollider* r, b2Vec2 p, b2Vec2 n, float dist) {
        for (RayHit& h : hits)
            if (h.Rec == r) {
                if (dist < h.Dist) h = {r, p, n, dist};
                return;
            }
        hits.push_back({r, p, n, dist});
    };
    // A ray that starts inside a collider hits it where it starts.
    b2Vec2 o = ToB2(origin);
    LambdaQuery inside([&](b2Fixture* f) {
        PhysCollider* r = RecOfFixture(f);
        // Box2D's ray cast does not report a circle or polygon it starts inside, so this test
        // supplies that hit, with a normal facing back along the ray. At distance 0 it also
        // outlasts later hits on the same collider's other pieces.
        if (QueryAccepts(r, mask) && f->TestPoint(o)) keep(r, o, -ToB2(d), 0);
        return true;
    });
    World.QueryAABB(&inside, PointBox(o));
    // Box2D needs a ray of real length, so a shorter one rests on the inside test alone.
    if (len > 1e-6f) {
        struct Cast : b2RayCastCallback {
            PhysicsWorld* W;
            int Mask;
            float Len;
            std::function<void(PhysCollider*, b2Vec2, b2Vec2, float)> Keep;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                PhysCollider* r = RecOfFixture(f);
                // -1 tells Box2D to pass over this fixture and go on; 0 would end the whole cast.
                if (!W->QueryAccepts(r, Mask)) return -1;
                // The direction is a unit vector, so fraction times length is a distance: 0.25 of
                // 20 is 5.
                Keep(r, p, n, fraction * Len);
                // 1 leaves the ray unclipped, so colliders behind this one are reported too.
                // Reports come in no set order, hence the sort below.
                return 1;
            }
        } cast;
        cast.W = this;
        cast.Mask = mask;
        cast.Len = len;
        cast.Keep = keep;
        World.RayCast(&cast, o, o + len * ToB2(d));
    }
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.Dist < b.Dist || (a.Dist == b.Dist && a.Rec->Serial < b.Rec->Serial);
    });
    return true;
}

RaycastHit2D PhysicsWorld::ToHit(const RayHit& h, float whole) const {
    RaycastHit2D r;
    r.Collider = h.Rec->Owner;
    r.Point = ToV2(h.Point);
    r.Normal = ToV2(h.Normal);
    r.Distance = h.Dist;
    // A ray of zero length has hits at distance 0 only, and the check avoids dividing 0 by 0. For
    // an infinite ray the fraction is of the reach used, not of infinity.
    r.Fraction = whole > 0 ? h.Dist / whole : 0;
    return r;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 dir, float distance, int mask,
                                                   bool firstOnly) {
    float whole = 0;
    std::vector<RaycastHit2D> out;
    if (!CastRay(origin, dir, distance, mask, whole)) return out;
    for (const RayHit& h : rayHits_) {
        out.push_back(ToHit(h, whole));
        // The hits are sorted by now, so stopping after one yields the nearest.
        if (firstOnly) break;
    }
    return out;
}

RaycastHit2D PhysicsWorld::RaycastFirst(Vector2 origin, Vector2 dir, float distance, int mask) {
    float whole = 0;
    if (!CastRay(origin, dir, distance, mask, whole) || rayHits_.empty()) return {};
    return ToHit(rayHits_.front(), whole);
}

std::vector<Collider2D*> PhysicsWorld::OverlapShape(const b2Shape& shape, int mask, bool firstOnly) {
    Flush();
    // The query shape already holds world coordinates, so it is tested under the identity
    // transform, while each fixture uses its body's.
    b2Transform id;
    id.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, id, 0);
    std::vector<PhysCollider*> found;
    LambdaQuery q([&](b2Fixture* f) {
        PhysCollider* r = RecOfFixture(f);
        if (QueryAccepts(r, mask) && b2TestOverlap(&shape, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform()))
            found.push_back(r);
        return true;
    });
    World.QueryAABB(&q, box);
    return BySerial(found, firstOnly);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 p, int mask, bool firstOnly) {
    if (!Finite(p)) {
        Debug::LogError(Format("Physics2D.OverlapPoint refused the non-finite point {0}.", p));
        return {};
    }
    Flush();
    std::vector<PhysCollider*> found;
    b2Vec2 bp = ToB2(p);
    LambdaQuery q([&](b2Fixture* f) {
        PhysCollider* r = RecOfFixture(f);
        // Box2D's edge shapes contain no points, so edge fixtures are not found here.
        if (QueryAccepts(r, mask) && f->TestPoint(bp)) found.push_back(r);
        return true;
    });
    World.QueryAABB(&q, PointBox(bp));
    return BySerial(found, firstOnly);
}

void PhysicsWorld::CollidersAt(Vector2 p, std::vector<GameObject*>& out) {
    out.clear();
    if (!Finite(p)) {
        Debug::LogError(Format("Physics2D.OverlapPoint refused the non-finite point {0}.", p));
        return;
    }
    Flush();
    std::vector<PhysCollider*>& found = pointFound_;
    found.clear();
    b2Vec2 bp = ToB2(p);
    LambdaQuery q([&](b2Fixture* f) {
        PhysCollider* r = RecOfFixture(f);
        if (QueryAccepts(r, Physics2D::AllLayers) && f->TestPoint(bp)) found.push_back(r);
        return true;
    });
    World.QueryAABB(&q, PointBox(bp));
    // The same reduction as BySerial, done in the kept list so that no new vector is built.
    std::sort(found.begin(), found.end(), [](const PhysCollider* a, const PhysCollider* b) { return a->Serial < b->Serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    using Item = PointItem;
    std::vector<Item>& items = pointItems_;
    items.clear();
    const int defaultLayer = SortingLayer::GetLayerValueFromName("Default");
    for (PhysCollider* rec : found) {
        Collider2D* c = rec->Owner;
        GameObject* go = c->gameObject();
        // An object with several colliders is listed once, under its highest serial: colliders 4
        // and 9 give one item with 9.
        auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.Go == go; });
        if (it != items.end()) {
            it->Serial = std::max(it->Serial, c->Serial());
            continue;
        }
        // An object without a SpriteRenderer ranks as if drawn on the default layer at order 0.
        Item item{go, defaultLayer, 0, go->transform()->Position().z, c->Serial()};
        if (auto* sr = go->GetComponent<SpriteRenderer>()) {
            item.Layer = sr->SortingLayerValue();
            item.Order = sr->SortingOrder;
        }
        items.push_back(item);
    }
    // Front first, in the renderer's order: sorting layer, sorting order, nearer the
    // camera (smaller z), then the one made last.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Each key matters only when those before it tie: layer 2 with order 0 comes before layer
        // 1 with order 50.
        if (a.Layer != b.Layer) return a.Layer > b.Layer;
        if (a.Order != b.Order) return a.Order > b.Order;
        if (a.Z != b.Z) return a.Z < b.Z;
        return a.Serial > b.Serial;
    });
    for (const Item& i : items) out.push_back(i.Go);
}

// ---- Physics2D queries -------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Phys().RaycastFirst(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    return Phys().RaycastAll(origin, direction, distance, layerMask, false);
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                          float distance, int layerMask) {
    // Cleared before the cast, so a refused ray returns 0 with an empty list and not the previous
    // hits.
    results.clear();
    PhysicsWorld& w = Phys();
    float whole = 0;
    if (!w.CastRay(origin, direction, distance, layerMask, whole)) return 0;
    for (const PhysicsWorld::RayHit& h : w.rayHits_) results.push_back(w.ToHit(h, whole));
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto r = Phys().OverlapPoint(point, layerMask, true);
    return r.empty() ? nullptr : r.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return Phys().OverlapPoint(point, layerMask, false);
}

namespace {
bool CircleShape(Vector2 center, float radius, b2CircleShape& out) {
    if (!Finite(center) || !std::isfinite(radius)) {
        Debug::LogError(Format("Physics2D.OverlapCircle refused a non-finite circle at {0}.", center));
        return false;
    }
    out.m_p = ToB2(center);
    // A negative radius becomes 0, which leaves a single point to test.
    out.m_radius = std::max(0.0f, radius);
    return true;
}
bool BoxShape(Vector2 center, Vector2 size, float angle, b2PolygonShape& out) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) {
        Debug::LogError(Format("Physics2D.OverlapBox refused a non-finite box at {0}.", center));
        return false;
    }
    // Size may be negative or zero. The floor keeps the polygon from collapsing: size (-2, 0)
    // gives half extents of 1 and b2_linearSlop.
    float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
    float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    out.SetAsBox(hx, hy, ToB2(center), angle * Mathf::Deg2Rad);
    // Box2D gives polygons a small skin radius by default. Zero makes the query box end at its own
    // sides.
    out.m_radius = 0;
    return true;
}
}  // namespace

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    b2CircleShape s;
    // The shape is checked before Phys() is called, so a refused circle does not create the world.
    if (!CircleShape(center, radius, s)) return nullptr;
    auto r = Phys().OverlapShape(s, layerMask, true);
    return r.empty() ? nullptr : r.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    b2CircleShape s;
    if (!CircleShape(center, radius, s)) return {};
    return Phys().OverlapShape(s, layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    b2PolygonShape s;
    if (!BoxShape(center, size, angle, s)) return nullptr;
    auto r = Phys().OverlapShape(s, layerMask, true);
    return r.empty() ? nullptr : r.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
    b2PolygonShape s;
    if (!BoxShape(center, size, angle, s)) return {};
    return Phys().OverlapShape(s, layerMask, false);
}

}  // namespace engine
