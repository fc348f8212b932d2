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
struct Affine2D {
    b2Vec2 X{1, 0}, Y{0, 1}, O{0, 0};
    b2Vec2 Apply(Vector2 p) const { return {O.x + X.x * p.x + Y.x * p.y, O.y + X.y * p.x + Y.y * p.y}; }
    float Det() const { return X.x * Y.y - X.y * Y.x; }
    bool Near(const Affine2D& o) const;
};

// One Box2D shape in body space, before it becomes a fixture.
struct ShapeSpec {
    enum class Kind { Circle, Polygon, Edge } kind = Kind::Circle;
    b2Vec2 pts[b2_maxPolygonVertices];
    int count = 0;
    float radius = 0;
};

// Turns a collider's local geometry into valid Box2D shapes in body space: applies the
// collider-to-body map (world scale included), splits concave paths and drops pieces
// too small for Box2D (which would otherwise abort on them).
struct ShapeBuilder {
    Affine2D A;
    std::vector<ShapeSpec>* Out = nullptr;
    void AddCircle(Vector2 center, float radius);
    void AddBox(Vector2 center, Vector2 size, float edgeRadius);
    void AddPolygon(const std::vector<Vector2>& points, Vector2 offset);
    void AddEdges(const std::vector<Vector2>& points, Vector2 offset, float edgeRadius);

private:
    float LinearScale() const;
    void EmitConvex(std::vector<b2Vec2> pts, float radius);
};

struct ColliderRec;

struct BodyRec {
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
    std::vector<ColliderRec*> Colliders;
    bool HasRb() const { return Rb != nullptr || Agent; }
};

struct ColliderRec {
    Collider2D* Owner = nullptr;  // null once the component is gone
    uint32_t Serial = 0;
    BodyRec* Body = nullptr;
    std::vector<b2Fixture*> Fixtures;
    Affine2D Rel;                 // collider space -> body space
    bool HasSynced = false;
    unsigned SyncedVersion = 0;
    int Layer = 0;
    bool Dirty = true;
    bool Live() const {
        return Owner && !Owner->IsDestroying() && Owner->IsActiveAndEnabled();
    }
};

// A touching pair in the current step, lower serial first.
struct PairState {
    uint64_t Key = 0;
    ColliderRec* A = nullptr;
    ColliderRec* B = nullptr;
    bool Trigger = false;
    uint8_t Delivered = 0;  // sides (1: A, 2: B) its Enter has gone out to
};

// One fixture pair (or overlap-pass pair) found touching after the step.
struct Touch {
    uint64_t Key;
    ColliderRec* A;  // lower serial
    ColliderRec* B;
    bool Trigger;
    b2Contact* Contact;  // null for pairs of the overlap pass
};

enum class MsgKind : uint8_t { Enter, Stay, Exit };

struct Message {
    ColliderRec* A = nullptr;
    ColliderRec* B = nullptr;
    uint64_t Key = 0;
    MsgKind Kind = MsgKind::Enter;
    bool Trigger = false;
    bool Removal = false;  // Exit because a collider left the world
    uint8_t Sides = 3;     // which sides receive it (1: A, 2: B)
    int ContactBegin = 0, ContactCount = 0;
    b2Vec2 VelA{0, 0}, VelB{0, 0};
};

struct StoredContact {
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

    std::vector<ColliderRec*> Colliders;  // creation order
    std::vector<BodyRec*> Bodies;         // parents before children
    std::unordered_map<GameObject*, BodyRec*> ImplicitBodies;
    bool HostsDirty = false;
    bool BodiesDirty = false;
    bool Garbage = false;
    bool DepthDirty = false;
    bool Dispatching = false;
    bool Stepping = false;
    long long Steps = 0;

    std::vector<PairState> Pairs;  // sorted by key
    std::vector<Message> Messages;
    std::vector<StoredContact> Contacts;
    std::vector<Touch> Touches;
    std::vector<PairState> NextPairs;
    std::vector<std::pair<Component*, Life*>> Scratch;  // receivers of the message being sent

    // ---- records ----
    ColliderRec* RecOf(Collider2D* c);
    BodyRec* RecOf(Rigidbody2D* rb);
    void ColliderEnabled(Collider2D* c);
    void ColliderDisabled(Collider2D* c);
    void ColliderGone(Collider2D* c);
    void BodyStateChanged(Rigidbody2D* rb);
    void BodyGone(Rigidbody2D* rb);
    void SetAgentHost(GameObject* go, bool agent);
    void ObjectGone(GameObject* go);

    // ---- sync ----
    void Flush();
    void UpdateRbBody(BodyRec* b);
    BodyRec* ResolveHost(ColliderRec* c);
    BodyRec* ImplicitBodyFor(GameObject* go);
    void Attach(ColliderRec* c, BodyRec* b);
    void Detach(ColliderRec* c);
    void RebuildFixtures(ColliderRec* c);
    void DestroyFixtures(ColliderRec* c);
    void ApplyMass(BodyRec* b);
    void PushPose(BodyRec* b);
    void CollectGarbage();
    void SortBodies();
    void Refilter(ColliderRec* c);
    void RefilterAll();
    Affine2D RelativeAffine(ColliderRec* c) const;

    // ---- step ----
    void FixedStep(float dt);
    void PreStep(float dt);
    void PostStep();
    void WriteBack();

    // ---- messages (physics_contacts.cpp) ----
    bool ShouldCollide(const ColliderRec* a, const ColliderRec* b) const;
    void Gather();
    void OverlapPass(std::vector<Touch>& out);
    void Dispatch();
    void RunMessages(bool flushAfter);
    void DeliverSide(ColliderRec* self, ColliderRec* other, const Message& m, bool selfIsA);
    void RemovePairsOf(ColliderRec* c);

    // ---- queries (physics_queries.cpp) ----
    bool QueryAccepts(const ColliderRec* c, int layerMask) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 dir, float distance, int mask, bool firstOnly);
    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, int mask, bool firstOnly);
    std::vector<Collider2D*> OverlapPoint(Vector2 p, int mask, bool firstOnly);
    std::vector<GameObject*> CollidersAt(Vector2 p);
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
inline ColliderRec* RecOfFixture(b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
}
// The physics world of the current world, created on first use.
PhysicsWorld& Phys();
// The physics world if one exists (for teardown paths).
PhysicsWorld* PhysIfAny();
// A body's angle from its object's rotation (the direction its x axis points in).
float HostAngle(const Transform* t);

}  // namespace engine
