#pragma once
// The physics layer's inside: the Box2D world and our records of bodies and colliders.
// Shared by physics*.cpp and nav.cpp (obstacle shapes); game code uses physics.h.
#include <box2d/box2d.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics.h"

namespace engine {

// p' = O + X * p.x + Y * p.y
struct PhysAffine {
    b2Vec2 X{1, 0}, Y{0, 1}, O{0, 0};
    b2Vec2 Apply(Vector2 p) const { return {O.x + X.x * p.x + Y.x * p.y, O.y + X.y * p.x + Y.y * p.y}; }
    float Det() const { return X.x * Y.y - X.y * Y.x; }
    bool Near(const PhysAffine& o) const;
};

// One Box2D shape in body space, before it becomes a fixture.
struct PhysShape {
    enum class Kind { Circle, Polygon, Edge } kind = Kind::Circle;
    b2Vec2 pts[b2_maxPolygonVertices];
    int count = 0;
    float radius = 0;
};

// Turns a collider's local geometry into valid Box2D shapes in body space: applies the
// collider-to-body map (world scale included), splits concave paths and drops pieces
// too small for Box2D (which would otherwise abort on them).
struct ShapeBuilder {
    PhysAffine A;
    std::vector<PhysShape>* Out = nullptr;
    void AddCircle(Vector2 center, float radius);
    void AddBox(Vector2 center, Vector2 size, float edgeRadius);
    void AddPolygon(const std::vector<Vector2>& points, Vector2 offset);
    void AddEdges(const std::vector<Vector2>& points, Vector2 offset, float edgeRadius);

private:
    float LinearScale() const;
    void EmitConvex(std::vector<b2Vec2> pts, float radius);
};

struct PhysCollider;

struct PhysBody {
    b2Body* Body = nullptr;
    Rigidbody2D* Rb = nullptr;    // null: the implicit body of colliders without one
    GameObject* Host = nullptr;   // the object whose transform is the body's pose
    bool Implicit = false;
    bool Agent = false;           // implicit body of a navigation agent: kinematic
    bool Dead = false;
    bool MassDirty = false;
    bool HasSynced = false;
    unsigned SyncedVersion = 0;
    int Depth = 0;
    b2Vec2 LastPos{0, 0};         // the pose last pushed or written back
    float LastAngle = 0;
    b2Vec2 PreVelocity{0, 0};     // at the start of the current step
    // Step-local state for MovePosition and frozen axes.
    bool Moving = false, Turning = false;
    b2Vec2 SavedVelocity{0, 0};
    float SavedAngular = 0;
    b2Vec2 FrozenPos{0, 0};
    float FrozenAngle = 0;
    b2Vec2 MoveTarget{0, 0};
    float MoveAngle = 0;
    // A kinematic body sweeping to its transform's pose during the next step.
    bool Sweep = false, Sweeping = false;
    b2Vec2 SweepPos{0, 0};
    float SweepAngle = 0;
    b2Vec2 SweepSavedVelocity{0, 0};
    float SweepSavedAngular = 0;
    std::vector<PhysCollider*> Colliders;
    bool HasRb() const { return Rb != nullptr || Agent; }
};

struct PhysCollider {
    Collider2D* Owner = nullptr;  // null once the component is gone
    uint32_t Serial = 0;
    PhysBody* Body = nullptr;
    std::vector<b2Fixture*> Fixtures;
    PhysAffine Rel;                 // collider space -> body space
    bool HasSynced = false;
    unsigned SyncedVersion = 0;
    int Layer = 0;
    bool Dirty = true;
    bool Live() const {
        return Owner && !Owner->IsDestroying() && Owner->Enabled() && Owner->gameObject()->ActiveInHierarchy();
    }
};

// A touching pair in the current step, lower serial first.
struct PhysPair {
    uint64_t Key = 0;
    PhysCollider* A = nullptr;
    PhysCollider* B = nullptr;
    bool Trigger = false;
    uint8_t Delivered = 0;  // sides (1: A, 2: B) its Enter has gone out to
};

// One fixture pair (or overlap-pass pair) found touching after the step.
struct PhysTouch {
    uint64_t Key;
    PhysCollider* A;  // lower serial
    PhysCollider* B;
    bool Trigger;
    b2Contact* Contact;  // null for pairs of the overlap pass
    uint32_t Seq;        // found order, which keeps the sort deterministic
};

enum class PhysMsgKind : uint8_t { Enter, Stay, Exit };

struct PhysMessage {
    PhysCollider* A = nullptr;
    PhysCollider* B = nullptr;
    uint64_t Key = 0;
    PhysMsgKind Kind = PhysMsgKind::Enter;
    bool Trigger = false;
    bool Removal = false;  // Exit because a collider left the world
    uint8_t Sides = 3;     // which sides receive it (1: A, 2: B)
    int TouchBegin = 0, TouchEnd = 0;     // its fixture contacts in Touches
    int ContactBegin = -1, ContactCount = 0;  // points in Contacts, made when first read
    b2Vec2 VelA{0, 0}, VelB{0, 0};
};

struct PhysContact {
    b2Vec2 Point;
    b2Vec2 Normal;  // from A toward B
    float Separation;
};

class PhysicsFilter : public b2ContactFilter {
public:
    explicit PhysicsFilter(PhysicsWorld* w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    PhysicsWorld* w_;
};

struct PhysicsWorld {
    PhysicsWorld();
    ~PhysicsWorld();

    b2World World{b2Vec2(0, -9.81f)};
    PhysicsFilter Filter{this};
    bool QueriesHitTriggers = true;
    uint32_t LayerMasks[32];
    std::unordered_set<uint64_t> IgnoredPairs;
    std::unordered_set<GameObject*> AgentHosts;

    std::vector<PhysCollider*> Colliders;  // creation order
    std::vector<PhysBody*> Bodies;         // parents before children
    std::unordered_map<GameObject*, PhysBody*> ImplicitBodies;
    bool HostsDirty = false;
    bool BodiesDirty = false;
    bool Garbage = false;
    bool DepthDirty = false;
    bool Dispatching = false;
    bool Stepping = false;
    long long Steps = 0;

    std::vector<PhysPair> Pairs;  // sorted by key
    std::vector<PhysMessage> Messages;
    std::vector<PhysContact> Contacts;
    std::vector<PhysTouch> Touches;
    std::vector<PhysPair> NextPairs;
    std::vector<std::pair<Component*, Life*>> Scratch;  // receivers of the message being sent
    std::vector<PhysShape> Shapes;  // a collider's shapes while its fixtures are built
    uint64_t DispatchSerial = 0;

    // ---- records ----
    PhysCollider* RecOf(Collider2D* c);
    PhysBody* RecOf(Rigidbody2D* rb);
    void ColliderEnabled(Collider2D* c);
    void ColliderDisabled(Collider2D* c);
    void ColliderGone(Collider2D* c);
    void BodyStateChanged(Rigidbody2D* rb);
    void BodyGone(Rigidbody2D* rb);
    void SetAgentHost(GameObject* go, bool agent);
    void ObjectGone(GameObject* go);

    // ---- sync ----
    void Flush();
    void UpdateRbBody(PhysBody* b);
    PhysBody* ResolveHost(PhysCollider* c);
    PhysBody* ImplicitBodyFor(GameObject* go);
    void Attach(PhysCollider* c, PhysBody* b);
    void Detach(PhysCollider* c);
    void RebuildFixtures(PhysCollider* c);
    void DestroyFixtures(PhysCollider* c);
    void ApplyMass(PhysBody* b);
    void PushPose(PhysBody* b);
    // Reads the host's pose; false (with a log line) when it is not finite.
    bool HostPose(PhysBody* b, b2Vec2& pos, float& angle);
    void CollectGarbage();
    void SortBodies();
    void Refilter(PhysCollider* c);
    void RefilterAll();
    PhysAffine RelativeAffine(PhysCollider* c) const;

    // ---- step ----
    void FixedStep(float dt);
    void PreStep(float dt);
    void PostStep();
    void WriteBack();

    // ---- messages (physics_contacts.cpp) ----
    bool ShouldCollide(const PhysCollider* a, const PhysCollider* b) const;
    void Gather();
    void OverlapPass(std::vector<PhysTouch>& out);
    void Dispatch();
    void RunMessages(bool flushAfter);
    void DeliverSide(PhysCollider* self, PhysCollider* other, size_t index, bool selfIsA);
    void ResolveContacts(size_t index);
    void FillContacts(const Collision2D& c);
    void RemovePairsOf(PhysCollider* c);

    // ---- queries (physics_queries.cpp) ----
    bool QueryAccepts(const PhysCollider* c, int layerMask) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 dir, float distance, int mask, bool firstOnly);
    // The nearest hit only, without building a list (a bot may cast every frame).
    RaycastHit2D RaycastFirst(Vector2 origin, Vector2 dir, float distance, int mask);
    struct RayHit {
        PhysCollider* Rec;
        b2Vec2 Point, Normal;
        float Dist;
    };
    // Fills rayHits_ with every collider along the ray, nearest first; false for a ray
    // refused or of no direction. `whole` gets the length fractions are measured on.
    bool CastRay(Vector2 origin, Vector2 dir, float distance, int mask, float& whole);
    RaycastHit2D ToHit(const RayHit& h, float whole) const;
    std::vector<RayHit> rayHits_;  // kept between casts, so a warm cast allocates nothing
    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, int mask, bool firstOnly);
    std::vector<Collider2D*> OverlapPoint(Vector2 p, int mask, bool firstOnly);
    // Into `out`, through the kept lists below: a pointer over colliders every frame
    // allocates nothing once warm.
    void CollidersAt(Vector2 p, std::vector<GameObject*>& out);
    struct PointItem {
        GameObject* Go;
        int Layer, Order;
        float Z;
        uint32_t Serial;
    };
    std::vector<PhysCollider*> pointFound_;
    std::vector<PointItem> pointItems_;
    float WorldReach(b2Vec2 from) const;
};

// Helpers shared by the sources.
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ToV2(b2Vec2 v) { return {v.x, v.y}; }
inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}
inline PhysCollider* RecOfFixture(b2Fixture* f) {
    return reinterpret_cast<PhysCollider*>(f->GetUserData().pointer);
}
// The physics world of the current world, created on first use.
PhysicsWorld& Phys();
// The physics world if one exists (for teardown paths).
PhysicsWorld* PhysIfAny();
// A body's angle from its object's rotation (the direction its x axis points in).
float HostAngle(const Transform* t);

}  // namespace engine
