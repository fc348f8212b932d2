// Navigation meshes with Recast, paths with Detour. World (x, y) is Recast's (x, z);
// the walkable ground is one flat layer of cells with obstacles cut out of it.
#include "engine/nav.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/physics_internal.h"
#include "engine/time.h"

namespace engine {

namespace {

// A surface lays a grid of cells over its rectangle, cuts grown obstacle shapes from it, runs the
// rest through Recast and hands the polygons to a Detour mesh with its query. Paths and samples
// need one successful build; until then they return false. Enabled surfaces and obstacles list
// themselves in the shared NavSystem, whose fixed step runs requested rebuilds and through which
// agents find a surface. Each frame an agent plans from where it stands, walks along the corners
// and turns, and the surface's version number tells it when a kept plan is out of date.
constexpr float kCellHeight = 0.1f;
// Ground spans have y = 1 above a floor at 0, so their top is 1 * 0.1 = 0.1 in world height.
// Nearest centres its search box here, so the two must change together.
constexpr float kGroundY = kCellHeight;  // top of the one ground span
constexpr float kTop = 4;               // the ground's box reaches this high
// Both are counted in cells of kCellHeight: 20 * 0.1 gives a height of 2 world units and 1 * 0.1 a
// climb of 0.1.
constexpr int kWalkableHeight = 20, kWalkableClimb = 1;
constexpr int kQueryNodes = 2048;
// Large enough to break a tie between two sides of an obstacle, small enough not to change which
// side is nearest when there is no near tie.
constexpr float kTieNudge = 0.05f;  // world units
constexpr int kMaxCells = 4'000'000;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;

// Owns one Recast object and frees it with the matching function on every way out, so the early
// returns of BuildNavMesh need no cleanup of their own.
template <class T, void (*Free)(T*)>
struct RcPtr {
    T* p;
    explicit RcPtr(T* x) : p(x) {}
    ~RcPtr() {
        if (p) Free(p);
    }
    // A copy would free the same object twice.
    RcPtr(const RcPtr&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// Agents never block the mesh, or each would cut a hole under itself. A NavMeshObstacle2D marker
// decides next, overriding both the layer mask and the trigger test, so a disabled marker opts its
// object out. Without a marker the collider must be solid and on one of the given layers.
bool IsObstacle(const PhysCollider* c, int layers) {
    GameObject* go = c->Owner->gameObject();
    if (go->GetComponent<NavMeshAgent>()) return false;
    if (auto* marker = go->GetComponent<NavMeshObstacle2D>()) return marker->Enabled();
    // The mask keeps the shift below the width of an int.
    int layer = go->layer() & 31;
    return (layers & (1 << layer)) != 0 && !c->Owner->IsTrigger();
}

// Cuts obstacles out of the walkable cells. Every shape is grown by the agent's radius
// first (Minkowski sum), so the cells left are those an agent's centre may stand on.
class Cutter {
public:
    // Holds the heightfield by reference and only turns areas to null, so cuts may overlap and
    // come in any order, but all must come before the regions are built.
    Cutter(rcContext* ctx, rcCompactHeightfield& chf, float grow) : ctx_(ctx), chf_(chf), grow_(grow) {}

    void Circle(Vector2 c, float r) {
        float pos[3] = {c.x, kMinY, c.y};
        rcMarkCylinderArea(ctx_, pos, r + grow_, kMaxY - kMinY, RC_NULL_AREA, chf_);
    }
    // A convex polygon of either winding, grown by the radius with rounded corners
    // (three points per corner).
    void Polygon(const Vector2* pts, int n) {
        // Fewer than three points enclose nothing, and more than kMaxIn would overrun the two
        // fixed arrays below. Such input cuts nothing.
        if (n < 3 || n > kMaxIn) return;
        Vector2 v[kMaxIn];
        float area = 0;
        for (int i = 0; i < n; ++i) {
            const Vector2 a = pts[i], b = pts[(i + 1) % n];
            // Twice the signed area (shoelace): positive for counter-clockwise points.
            // OutwardNormal points outward only for that winding, so clockwise input is reversed;
            // otherwise the shape would shrink instead of grow.
            area += a.x * b.y - b.x * a.y;
        }
        for (int i = 0; i < n; ++i) v[i] = area >= 0 ? pts[i] : pts[n - 1 - i];  // counter-clockwise
        // Three grown points per corner, three floats per point.
        float out[3 * 3 * kMaxIn];
        int m = 0;
        auto put = [&](Vector2 p) {
            out[3 * m] = p.x;
            out[3 * m + 1] = 0;
            out[3 * m + 2] = p.y;
            ++m;
        };
        for (int i = 0; i < n; ++i) {
            const Vector2 prev = v[(i + n - 1) % n], cur = v[i], next = v[(i + 1) % n];
            if (grow_ <= 0) {
                put(cur);
                continue;
            }
            // Example: for a counter-clockwise square's corner (1, -1) and a radius of 0.5, the
            // normals are (0, -1) and (1, 0). The corner becomes (1, -1.5), about (1.354, -1.354)
            // and (1.5, -1), all 0.5 away from it.
            const Vector2 n1 = OutwardNormal(prev, cur), n2 = OutwardNormal(cur, next);
            Vector2 mid = n1 + n2;
            // Opposite normals sum to zero and have no direction to normalize; the first normal
            // stands in.
            mid = mid.SqrMagnitude() > 1e-12f ? mid.Normalized() : n1;
            put(cur + n1 * grow_);
            put(cur + mid * grow_);
            put(cur + n2 * grow_);
        }
        rcMarkConvexPolyArea(ctx_, out, m, kMinY, kMaxY, RC_NULL_AREA, chf_);
    }
    // A segment as a thin wall, at least a cell wide so cell centres cannot miss it.
    void Segment(Vector2 a, Vector2 b, float halfWidth) {
        Vector2 d = b - a;
        float len = d.Magnitude();
        // A segment without length has no direction, and the division below would be by zero.
        if (len <= 0) return;
        d = d / len;
        // With cells of 0.2 an edge of radius 0.01 gets a half width of 0.1, and so spans a full
        // cell even when the agent's radius adds nothing.
        float hw = std::max(halfWidth, 0.5f * chf_.cs);
        Vector2 n(-d.y * hw, d.x * hw);
        // The ends are pushed out by the half width too, so walls that share an end point overlap
        // there and leave no gap at the joint.
        Vector2 q[4] = {a - d * hw - n, b + d * hw - n, b + d * hw + n, a - d * hw + n};
        Polygon(q, 4);
    }

    static constexpr int kMaxIn = 16;

private:
    static Vector2 OutwardNormal(Vector2 a, Vector2 b) {
        Vector2 e = b - a;
        float l = e.Magnitude();
        return l > 0 ? Vector2(e.y / l, -e.x / l) : Vector2(0, 0);
    }
    static constexpr float kMinY = -1, kMaxY = 4;
    rcContext* ctx_;
    rcCompactHeightfield& chf_;
    float grow_;
};

// Fixture shapes are stored relative to their body, so each point goes through the body's
// transform before it is cut.
void CutFixture(Cutter& cut, const b2Fixture* f) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    switch (s->GetType()) {
        case b2Shape::e_circle: {
            auto* c = static_cast<const b2CircleShape*>(s);
            b2Vec2 p = b2Mul(xf, c->m_p);
            cut.Circle({p.x, p.y}, c->m_radius);
            break;
        }
        case b2Shape::e_polygon: {
            auto* poly = static_cast<const b2PolygonShape*>(s);
            // Box2D's default limit of 8 vertices is well below Cutter::kMaxIn; if it were raised
            // past that, Polygon would ignore the larger shapes.
            Vector2 pts[b2_maxPolygonVertices];
            for (int i = 0; i < poly->m_count; ++i) {
                b2Vec2 p = b2Mul(xf, poly->m_vertices[i]);
                pts[i] = {p.x, p.y};
            }
            cut.Polygon(pts, poly->m_count);
            break;
        }
        case b2Shape::e_edge: {
            auto* e = static_cast<const b2EdgeShape*>(s);
            b2Vec2 a = b2Mul(xf, e->m_vertex1), b = b2Mul(xf, e->m_vertex2);
            cut.Segment({a.x, a.y}, {b.x, b.y}, e->m_radius);
            break;
        }
        default: break;
    }
}

// A positive Radius makes the obstacle a circle, otherwise it is a box of Size. Used only when
// geometry does not come from colliders.
void CutShape(Cutter& cut, const NavMeshObstacle2D* o) {
    const Transform* t = o->transform();
    if (o->Radius > 0) {
        Vector3 ls = t->LossyScale();
        // A circle under uneven scale would be an ellipse; the larger of the two axes gives a
        // circle that covers it.
        float scale = std::max(std::fabs(ls.x), std::fabs(ls.y));
        Vector3 c = t->TransformPoint({o->Center.x, o->Center.y, 0});
        cut.Circle({c.x, c.y}, o->Radius * scale);
        return;
    }
    const Vector2 h(std::fabs(o->Size.x) / 2, std::fabs(o->Size.y) / 2);
    // Corners go through the full transform, so the box turns and scales with its object. A
    // mirrored scale reverses the winding, which Polygon accepts.
    const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Vector2 pts[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 p = t->TransformPoint({o->Center.x + local[i].x, o->Center.y + local[i].y, 0});
        pts[i] = {p.x, p.y};
    }
    cut.Polygon(pts, 4);
}

}  // namespace

// One finished build: the mesh, the query bound to it and the rectangle it was made for. The query
// keeps a pointer to the mesh, so the two are replaced together.
struct NavMeshData {
    dtNavMesh* Mesh = nullptr;
    dtNavMeshQuery* Query = nullptr;
    dtQueryFilter Filter;
    Rect Area;
    ~NavMeshData() {
        dtFreeNavMeshQuery(Query);
        dtFreeNavMesh(Mesh);
    }
    // Finds the mesh point closest to p and its polygon. False means that no polygon was found,
    // and then ref and out must not be used.
    bool Nearest(Vector2 p, dtPolyRef& ref, float out[3]) const {
        float c[3] = {p.x, kGroundY, p.y};
        // Most points are on or near the mesh: a small box first. A polygon found
        // within the box's half size is the nearest of all; otherwise search a box
        // wide enough to take in the whole surface.
        const float near = 1.0f;
        float ext[3] = {near, 1, near};
        ref = 0;
        // A successful status with ref still 0 means the box held no polygon, so both are tested.
        if (dtStatusSucceed(Query->findNearestPoly(c, ext, &Filter, &ref, out)) && ref != 0) {
            float dx = out[0] - p.x, dz = out[2] - p.y;
            // The box reaches further at its corners than at its sides: a hit at an offset of
            // (0.9, 0.9) is 1.27 away, while a polygon 1.1 away along x lies outside the box and
            // would be nearer. Only hits within 1 are therefore final.
            if (dx * dx + dz * dz <= near * near) return true;
        }
        // The distance to the farthest side, plus one. For an area from 0 to 10 on both axes and p
        // = (-5, 3) it is max(5, 15, 3, 7) + 1 = 16, which takes in the whole rectangle.
        float r = std::max({std::fabs(p.x - Area.xMin()), std::fabs(p.x - Area.xMax()),
                            std::fabs(p.y - Area.yMin()), std::fabs(p.y - Area.yMax())}) + 1;
        ext[0] = ext[2] = r;
        ref = 0;
        if (dtStatusFailed(Query->findNearestPoly(c, ext, &Filter, &ref, out))) return false;
        return ref != 0;
    }
};

// ---- NavMeshObstacle2D -------------------------------------------------------------

void NavMeshObstacle2D::OnEnable() {
    auto& list = World::Get().GetSystem<NavSystem>().Obstacles;
    // Enabling twice must not list the obstacle twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void NavMeshObstacle2D::OnDisable() {
    // The system may be gone already, for which there is nothing to do.
    if (auto* sys = World::Get().FindSystem<NavSystem>()) {
        auto& list = sys->Obstacles;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// ---- NavMeshSurface2D --------------------------------------------------------------

NavMeshSurface2D::NavMeshSurface2D() = default;
NavMeshSurface2D::~NavMeshSurface2D() = default;

void NavMeshSurface2D::OnEnable() {
    auto& list = World::Get().GetSystem<NavSystem>().Surfaces;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void NavMeshSurface2D::OnDisable() {
    if (auto* sys = World::Get().FindSystem<NavSystem>()) {
        auto& list = sys->Surfaces;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Follows the object's position but not its rotation or scale. A negative Size counts as its
// absolute value.
Rect NavMeshSurface2D::Area() const {
    Vector2 c = Vector2(transform()->Position()) + Center;
    Vector2 s(std::fabs(Size.x), std::fabs(Size.y));
    return Rect(c.x - s.x / 2, c.y - s.y / 2, s.x, s.y);
}

bool NavMeshSurface2D::HasNavMesh() const { return data_ != nullptr; }

int NavMeshSurface2D::PolygonCount() const {
    if (!data_) return 0;
    const dtNavMesh* m = data_->Mesh;
    // Each mesh is initialized from a single block of data, so tile 0 holds all of its polygons.
    const dtMeshTile* t = m->getTile(0);
    return t && t->header ? t->header->polyCount : 0;
}

// Only raises a flag; NavSystem::OnFixedStep does the build. Several requests between two steps
// cost one build.
void NavMeshSurface2D::RequestRebuild() { pending_ = true; }

// The walkable ground of a bare rectangle: one span per cell, each joined to its four
// neighbours. It depends only on the rectangle and the cell size, so it is made once
// and only its areas and regions are reset for each build.
struct NavMeshSurface2D::Ground {
    rcCompactHeightfield* Chf = nullptr;
    Rect Inner;
    float Cs = 0;
    ~Ground() {
        if (Chf) rcFreeCompactHeightfield(Chf);
    }
    // Null when an allocation fails. The heightfield belongs to g from the moment it is set, so
    // returning early frees whatever was already allocated.
    static std::unique_ptr<Ground> Make(Rect inner, float cs, int w, int h) {
        auto g = std::make_unique<Ground>();
        g->Inner = inner;
        g->Cs = cs;
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        if (!chf) return nullptr;
        g->Chf = chf;
        const int n = w * h;
        chf->width = w;
        chf->height = h;
        chf->spanCount = n;
        chf->walkableHeight = kWalkableHeight;
        chf->walkableClimb = kWalkableClimb;
        chf->borderSize = 0;
        chf->maxRegions = 0;
        chf->bmin[0] = inner.x;
        chf->bmin[1] = 0;
        chf->bmin[2] = inner.y;
        // Taken from the cell count, not from the rectangle's width, because whole cells may not
        // fill it.
        chf->bmax[0] = inner.x + w * cs;
        chf->bmax[1] = kTop + kWalkableHeight * kCellHeight;
        chf->bmax[2] = inner.y + h * cs;
        chf->cs = cs;
        chf->ch = kCellHeight;
        chf->cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * n, RC_ALLOC_PERM));
        chf->spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * n, RC_ALLOC_PERM));
        chf->areas = static_cast<unsigned char*>(rcAlloc(n, RC_ALLOC_PERM));
        if (!chf->cells || !chf->spans || !chf->areas) return nullptr;
        const int dx[4] = {-1, 0, 1, 0}, dz[4] = {0, 1, 0, -1};  // Recast's direction order
        for (int z = 0; z < h; ++z)
            for (int x = 0; x < w; ++x) {
                const int i = x + z * w;
                // With one span per cell, a span's index is its cell's index, x + z * w.
                chf->cells[i].index = static_cast<unsigned>(i);
                chf->cells[i].count = 1;
                rcCompactSpan& sp = chf->spans[i];
                sp.y = 1;  // the top of the one solid cell of ground
                sp.reg = 0;
                // The largest clearance the field holds: nothing is overhead.
                sp.h = 0xff;
                sp.con = 0;
                for (int d = 0; d < 4; ++d) {
                    const int nx = x + dx[d], nz = z + dz[d];
                    // The value stored is the neighbour's span number within its own cell, always
                    // 0 here. Cells on the rim have no neighbour on that side, which makes the rim
                    // a border of the mesh.
                    rcSetCon(sp, d, nx >= 0 && nz >= 0 && nx < w && nz < h ? 0 : RC_NOT_CONNECTED);
                }
            }
        return g;
    }
    // Must run before each build's cuts: the last build left null areas and region numbers behind,
    // and old obstacles would otherwise stay cut out.
    void Reset() {
        std::memset(Chf->areas, RC_WALKABLE_AREA, static_cast<size_t>(Chf->spanCount));
        for (int i = 0; i < Chf->spanCount; ++i) Chf->spans[i].reg = 0;
        Chf->maxRegions = 0;
    }
};

// Builds the mesh and swaps it in only at the very end. On any failure the previous mesh and
// version stay in use, so agents keep their paths.
bool NavMeshSurface2D::BuildNavMesh() {
    // Cleared before any check, so a build that fails is not tried again on every fixed step.
    pending_ = false;
    Rect area = Area();
    const float cs = CellSize;
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height) || !std::isfinite(cs) || cs <= 0 || !std::isfinite(AgentRadius)) {
        Debug::LogError(Format("NavMeshSurface2D '{0}': size, cell size and agent radius must be finite and the cell size positive.",
                               name()));
        return false;
    }
    // Agents keep their radius from the rectangle's edges: the ground is the rectangle
    // with that margin taken off.
    const float grow = std::max(0.0f, AgentRadius);
    Rect inner(area.x + grow, area.y + grow, area.width - 2 * grow, area.height - 2 * grow);
    if (inner.width < cs || inner.height < cs) {
        Debug::LogWarning(Format("NavMeshSurface2D '{0}': no walkable area is left.", name()));
        return false;
    }
    // The small term saves a cell lost to rounding: a quotient of 44.99999 still counts as 45.
    int w = std::max(1, static_cast<int>(std::floor(inner.width / cs + 1e-4f)));
    int h = std::max(1, static_cast<int>(std::floor(inner.height / cs + 1e-4f)));
    // Multiplied in 64 bits, since the product of two ints could overflow before the comparison.
    if (static_cast<long long>(w) * h > kMaxCells) {
        Debug::LogError(Format("NavMeshSurface2D '{0}': {1} x {2} cells is too many; use a larger cell size.",
                               name(), w, h));
        return false;
    }
    // The cells are centred in the margin's rectangle.
    inner.x += (inner.width - w * cs) / 2;
    // Example: a width of 9 with cells of 0.4 gives 22 cells, 8.8 wide; the spare 0.2 is split
    // into 0.1 on each side.
    inner.y += (inner.height - h * cs) / 2;
    // Anything the ground depends on has changed, such as a moved surface. Obstacles are not part
    // of this test, as they only affect areas, which are reset below.
    if (!ground_ || ground_->Cs != cs || ground_->Chf->width != w || ground_->Chf->height != h ||
        ground_->Inner.x != inner.x || ground_->Inner.y != inner.y) {
        ground_ = Ground::Make(inner, cs, w, h);
        if (!ground_) return false;
    }
    rcCompactHeightfield& chf = *ground_->Chf;
    ground_->Reset();

    rcContext ctx(false);
    Cutter cut(&ctx, chf, grow);
    if (GeometryFromColliders) {
        PhysicsWorld* phys = PhysIfAny();
        if (phys) {
            phys->Flush();  // new and moved obstacles count
            for (const PhysCollider* c : phys->Colliders)
                if (c->Live() && !c->Fixtures.empty() && IsObstacle(c, ObstacleLayers))
                    for (const b2Fixture* f : c->Fixtures) CutFixture(cut, f);
        }
    } else if (auto* sys = World::Get().FindSystem<NavSystem>()) {
        // The list holds enabled obstacles only, so no further test is needed.
        for (const NavMeshObstacle2D* o : sys->Obstacles) CutShape(cut, o);
    }

    // Monotone partitioning needs no distance field, and none is made for this ground. No region
    // is dropped for being small; those under 20 cells are merged into a neighbour where possible.
    if (!rcBuildRegionsMonotone(&ctx, chf, 0, 0, 20)) return false;
    RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, chf, 1.0f, 0, *cset)) return false;
    RcPtr<rcPolyMesh, rcFreePolyMesh> pm(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pm)) return false;
    if (pm->npolys == 0) {
        Debug::LogWarning(Format("NavMeshSurface2D '{0}': no walkable area is left.", name()));
        return false;
    }
    // Detour's default filter passes only polygons with some flag set, so one left at 0 could
    // never be found or walked.
    for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = pm->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params = {};
    params.verts = pm->verts;
    params.vertCount = pm->nverts;
    params.polys = pm->polys;
    params.polyAreas = pm->areas;
    params.polyFlags = pm->flags;
    params.polyCount = pm->npolys;
    params.nvp = pm->nvp;
    // The ground is flat: Detour makes the height detail from the polygons themselves.
    params.walkableHeight = kWalkableHeight * kCellHeight;
    params.walkableRadius = AgentRadius;
    params.walkableClimb = kWalkableClimb * kCellHeight;
    std::copy(pm->bmin, pm->bmin + 3, params.bmin);
    std::copy(pm->bmax, pm->bmax + 3, params.bmax);
    params.cs = cs;
    params.ch = kCellHeight;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navSize)) {
        Debug::LogError(Format("NavMeshSurface2D '{0}': the mesh could not be made.", name()));
        return false;
    }
    auto data = std::make_unique<NavMeshData>();
    data->Mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a mesh that initializes owns navData and frees it. If it does not,
    // the data is still ours to free.
    if (!data->Mesh || dtStatusFailed(data->Mesh->init(navData, navSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        return false;
    }
    // The query and its node pool are kept from the mesh before.
    if (data_) {
        if (dtStatusFailed(data_->Query->init(data->Mesh, kQueryNodes))) {
            // The old query was already pointed at the new mesh, which is about to be destroyed;
            // it goes back to the mesh still in use.
            data_->Query->init(data_->Mesh, kQueryNodes);
            return false;
        }
        // The old data is left with a null query, so destroying it below frees only the old mesh.
        std::swap(data->Query, data_->Query);
    } else {
        data->Query = dtAllocNavMeshQuery();
        if (!data->Query || dtStatusFailed(data->Query->init(data->Mesh, kQueryNodes))) return false;
    }
    data->Area = area;
    data_ = std::move(data);
    // Agents compare this number to learn that a path planned on the same surface is stale.
    ++version_;
    return true;
}

// On failure out is left as it was.
bool NavMeshSurface2D::SamplePosition(Vector2 p, Vector2& out) const {
    if (!data_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    dtPolyRef ref;
    float q[3];
    if (!data_->Nearest(p, ref, q)) return false;
    out = {q[0], q[2]};
    return true;
}

// Corners run from the start, snapped to the mesh, to the goal. True also means a partial path, so
// the last corner may lie short of the target; on failure the list is empty.
bool NavMeshSurface2D::CalculatePath(Vector2 from, Vector2 to, std::vector<Vector2>& corners) const {
    corners.clear();
    if (!data_ || !std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return false;
    dtPolyRef startRef, endRef;
    float start[3], end[3];
    if (!data_->Nearest(from, startRef, start) || !data_->Nearest(to, endRef, end)) return false;
    // An end inside an obstacle is often as near to one side as to another (a walker
    // put at its centre); the search would settle such a tie by the mesh's own order,
    // always the same side. The side toward the other end is taken instead.
    auto towardOther = [&](Vector2 p, Vector2 other, dtPolyRef& ref, float at[3]) {
        const Vector2 d = other - p;
        // A point already on the mesh has no tie to break, and two equal ends give no direction to
        // nudge in.
        if (Vector2::Distance(p, {at[0], at[2]}) <= 1e-3f || d.SqrMagnitude() < 1e-8f) return;
        dtPolyRef nudgedRef;
        float nudged[3];
        // Example: p = (0, 0) with sides at x = -1 and x = 1 and the other end at (5, 0). The
        // nudged point (0.05, 0) is 0.95 from the right side and 1.05 from the left, so the right
        // one wins.
        if (data_->Nearest(p + d.Normalized() * kTieNudge, nudgedRef, nudged)) {
            ref = nudgedRef;
            std::copy(nudged, nudged + 3, at);
        }
    };
    towardOther(from, to, startRef, start);
    towardOther(to, from, endRef, end);
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    const dtNavMeshQuery* q = data_->Query;
    if (dtStatusFailed(q->findPath(startRef, endRef, start, end, &data_->Filter, path, &n, kMaxPathPolys)) || n == 0)
        return false;
    float goal[3] = {end[0], end[1], end[2]};
    // Also the case when the path was cut at kMaxPathPolys.
    if (path[n - 1] != endRef) {
        // Not reachable: the nearest point of the last polygon the search got to.
        q->closestPointOnPoly(path[n - 1], end, goal, nullptr);
    }
    float straight[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int count = 0;
    if (dtStatusFailed(q->findStraightPath(start, goal, path, n, straight, flags, refs, &count, kMaxCorners)) ||
        count == 0)
        return false;
    for (int i = 0; i < count; ++i) corners.push_back({straight[3 * i], straight[3 * i + 2]});
    return true;
}

void NavSystem::OnFixedStep() {
    // By index, without a copy each step: a build neither adds nor takes out surfaces.
    for (size_t i = 0; i < Surfaces.size(); ++i)
        if (Surfaces[i]->RebuildPending()) Surfaces[i]->BuildNavMesh();
}

// ---- NavMeshAgent ------------------------------------------------------------------

void NavMeshAgent::OnEnable() { Phys().SetAgentHost(gameObject(), true); }

// The destination and path are kept; only the motion ends, so the agent speeds up from rest when
// enabled again.
void NavMeshAgent::OnDisable() {
    velocity_ = {};
    speed_ = 0;
    if (auto* p = PhysIfAny()) p->SetAgentHost(gameObject(), false);
}

// The first listed surface with a mesh whose rectangle holds the agent, edges included. Outside
// all of them it is the first one with a mesh, since path ends are snapped to the mesh anyway.
NavMeshSurface2D* NavMeshAgent::Surface() const {
    auto* sys = World::Get().FindSystem<NavSystem>();
    if (!sys) return nullptr;
    Vector2 p(transform()->Position());
    NavMeshSurface2D* any = nullptr;
    for (NavMeshSurface2D* s : sys->Surfaces) {
        if (!s->HasNavMesh()) continue;
        Rect a = s->Area();
        if (p.x >= a.xMin() && p.x <= a.xMax() && p.y >= a.yMin() && p.y <= a.yMax()) return s;
        if (!any) any = s;
    }
    return any;
}

// Returns the last result, even a failed one, while surface, version, start and destination are
// all unchanged. An agent standing still thus costs no search.
bool NavMeshAgent::Plan(NavMeshSurface2D* s, Vector2 from) {
    if (planFresh_ && s && s == plannedOn_ && s->MeshVersion() == plannedVersion_ && from == plannedFrom_ &&
        destination_ == plannedTo_)
        return hasPath_;
    // Without a surface nothing is kept, so the next call tries again.
    planFresh_ = s != nullptr;
    plannedOn_ = s;
    plannedVersion_ = s ? s->MeshVersion() : 0;
    plannedFrom_ = from;
    plannedTo_ = destination_;
    hasPath_ = s && s->CalculatePath(from, destination_, corners_);
    if (!hasPath_) {
        corners_.clear();
        remaining_ = 0;
        return false;
    }
    // Counts the way from the agent to the first corner, which is not zero when it stands off the
    // mesh.
    float d = Vector2::Distance(from, corners_[0]);
    for (size_t i = 1; i < corners_.size(); ++i) d += Vector2::Distance(corners_[i - 1], corners_[i]);
    remaining_ = d;
    return true;
}

// A refused point leaves the former destination in place. When no path is found the destination is
// still kept, and Update goes on trying to reach it.
bool NavMeshAgent::SetDestination(Vector2 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) {
        Debug::LogError(Format("NavMeshAgent '{0}': SetDestination refused the non-finite point {1}.", name(), target));
        return false;
    }
    destination_ = target;
    hasDestination_ = true;
    return Plan(Surface(), Vector2(transform()->Position()));
}

// Destination and path survive a stop, so clearing it resumes the walk from zero speed.
void NavMeshAgent::SetIsStopped(bool s) {
    stopped_ = s;
    if (s) {
        speed_ = 0;
        velocity_ = {};
    }
}

void NavMeshAgent::ResetPath() {
    // planFresh_ must fall too: otherwise setting the same destination from the same spot would
    // match the kept plan and return its cleared hasPath_, false.
    hasDestination_ = hasPath_ = planFresh_ = false;
    corners_.clear();
    remaining_ = 0;
}

// Puts the agent on the mesh point nearest to p, keeps its z and drops its destination. On failure
// nothing changes.
bool NavMeshAgent::Warp(Vector2 p) {
    NavMeshSurface2D* s = Surface();
    Vector2 q;
    if (!s || !s->SamplePosition(p, q)) return false;
    Vector3 cur = transform()->Position();
    transform()->SetPosition({q.x, q.y, cur.z});
    ResetPath();
    speed_ = 0;
    velocity_ = {};
    return true;
}

void NavMeshAgent::Update() {
    float dt = Time::DeltaTime();
    // A paused frame changes nothing, and the velocity below divides by dt.
    if (dt <= 0) return;
    Vector3 pos3 = transform()->Position();
    Vector2 pos(pos3);
    velocity_ = {};
    if (!hasDestination_ || stopped_ || Speed <= 0) {
        speed_ = 0;
        return;
    }
    // The path is made afresh from where the agent stands: destinations change every
    // frame in the games, obstacles move, and the mesh may have been rebuilt.
    if (!Plan(Surface(), pos)) {
        speed_ = 0;
        return;
    }
    float target = Speed;
    float ahead = std::max(0.0f, remaining_ - StoppingDistance);
    // From v * v = 2 * a * d, the highest speed that can still stop in the distance left: with an
    // acceleration of 8 and 0.25 to go it is sqrt(4) = 2.
    if (AutoBraking) target = std::min(target, std::sqrt(2 * std::max(Acceleration, 1e-3f) * ahead));
    if (ahead <= 1e-4f) target = 0;
    speed_ = Mathf::MoveTowards(speed_, target, std::max(0.0f, Acceleration) * dt);
    // Without acceleration MoveTowards would never change the speed, so it takes effect at once.
    if (Acceleration <= 0) speed_ = target;
    // Limited to the distance left, so a long frame cannot carry the agent past its stopping
    // point.
    float step = std::min(speed_ * dt, ahead);
    Vector2 p = pos;
    size_t k = 0;
    while (step > 0 && k < corners_.size()) {
        Vector2 d = corners_[k] - p;
        float len = d.Magnitude();
        // A step may pass several corners: with 0.5 to go and corners 0.2 and then 1.0 further on,
        // it reaches the first and goes 0.3 toward the second. In the other branch len exceeds a
        // positive step, so it is never zero.
        if (len <= step) {
            p = corners_[k++];
            step -= len;
        } else {
            p += d * (step / len);
            step = 0;
        }
    }
    // Measured straight from start to finish, so rounding a corner counts slightly short; the next
    // plan measures the path anew.
    float moved = Vector2::Distance(pos, p);
    remaining_ = std::max(0.0f, remaining_ - moved);
    if (moved > 0) planFresh_ = false;  // the path was made from where it stood
    velocity_ = (p - pos) / dt;
    if (moved > 0) transform()->SetPosition({p.x, p.y, pos3.z});
    if (ahead - moved <= 1e-4f) speed_ = 0;

    if (Rotate2D && TurnRate > 0) {
        // Face the next corner still ahead.
        Vector2 dir;
        // k is the first corner not yet reached. Corners practically underfoot are skipped, as
        // their direction would be noise.
        for (size_t i = k; i < corners_.size(); ++i) {
            dir = corners_[i] - p;
            if (dir.SqrMagnitude() > 1e-8f) break;
        }
        if (dir.SqrMagnitude() > 1e-8f) {
            Vector3 up = transform()->Up();
            // Degrees counter-clockwise from +y: an up of (0, 1) gives 0 and (-1, 0) gives 90.
            // Both angles use this form so that they can be compared.
            float cur = std::atan2(-up.x, up.y) * Mathf::Rad2Deg;
            float want = std::atan2(-dir.x, dir.y) * Mathf::Rad2Deg;
            // Takes the shorter way round. With a TurnRate of 180 and dt of 0.02 the turn is at
            // most 3.6 degrees a frame.
            float next = Mathf::MoveTowardsAngle(cur, want, TurnRate * dt);
            float delta = Mathf::DeltaAngle(cur, next);
            if (delta != 0)
                transform()->SetRotation(Quaternion::AngleAxis(delta, Vector3::forward()) * transform()->Rotation());
        }
    }
}

}  // namespace engine
