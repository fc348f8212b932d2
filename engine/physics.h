#pragma once
// 2D physics on Box2D: rigid bodies, colliders, contact messages and queries.
//
// Transforms are the truth for static and kinematic bodies and for any body whose
// transform code moved since the last step: those poses are pushed into Box2D before
// each fixed step (a teleport; velocities are kept), or reached during the step by a
// kinematic body that sweeps to its transform. Poses Box2D moved (dynamic bodies,
// kinematic ones with a velocity) are written back to the transforms after the step.
// Bodies never sleep. Shapes are built with the world scale, so
// colliders under a scaled or turned canvas collide where they are drawn.
//
// Messages: Collision Enter/Stay/Exit for solid pairs with a dynamic body; Trigger
// Enter/Stay/Exit when either collider is a trigger and either side has a body of its
// own (a Rigidbody2D of any type, or a navigation agent). Box2D only makes contacts for
// pairs with a dynamic body, so trigger pairs without one come from our own overlap pass,
// and so do the solid pairs of a kinematic body with full kinematic contacts.
// Messages are gathered during the step and dispatched after it, ordered by the
// colliders' creation order, to every component of both objects (and of the body's
// object for child colliders). Stay goes out every fixed step. Disabling or hiding a
// collider sends Exit for its touching pairs at once (inside a dispatch: after the
// current handlers), to the sides still active; a destroyed one's pairs end when the
// destroy completes, and from the Destroy call on it takes part in no further message.
// Enabling a collider over an overlap sends Enter at the next step. Body changes made
// by handlers are applied after the dispatch, so later handlers see the state the
// earlier ones left and a destroyed body is gone once the dispatch ends.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

class Rigidbody2D;
class Collider2D;
struct ShapeBuilder;
struct PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Surface values of a collider. Two touching colliders combine them as Box2D does:
// friction sqrt(a * b), bounciness max(a, b).
struct PhysicsMaterial2D {
    std::string Name = "Default";
    float Friction = 0.4f;
    float Bounciness = 0.0f;
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool IsKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) {
        SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degPerSec);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float Mass() const { return mass_; }
    void SetMass(float m);
    // Linear damping.
    float Drag() const { return drag_; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // A dynamic body that slows below this speed in a step comes to rest there: its
    // linear and angular velocities become zero (pieces sliding on a table stop instead
    // of creeping on for ever under damping). A body speeding up (starting to fall, or
    // nudged from rest) is left alone. 0, the default, never stops a body.
    float RestSpeed() const { return restSpeed_; }
    void SetRestSpeed(float speed);
    RigidbodyConstraints2D Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);
    bool FreezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool f);
    // A body that is not simulated takes no part in contacts or queries.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool s);
    // A kinematic body moved by its transform (a thrown object, a bullet) that should
    // report Collision messages against static and other kinematic colliders too, not
    // only against dynamic bodies. Those extra pairs have no physical response and
    // their messages carry no contact points.
    bool UseFullKinematicContacts() const { return fullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool on) { fullKinematicContacts_ = on; }
    // A kinematic body moved or turned by its transform (a flipper or a bat driven by a
    // tween) that should strike what it meets: rather than jumping to the transform's
    // new pose before the next step, it travels there during that step, with the
    // velocity that takes it there (the shorter way round for a turn), so a dynamic
    // body in its way is hit at that speed. It still ends the step exactly at the
    // transform's pose. Off by default: other kinematic bodies jump.
    bool SweepsToTransform() const { return sweepsToTransform_; }
    void SetSweepsToTransform(bool on) { sweepsToTransform_ = on; }

    // The body's pose: its object's world position and rotation about z (degrees).
    // Setting it teleports the body (through its transform).
    Vector2 Position() const;
    void SetPosition(Vector2 p);
    float Rotation() const;
    void SetRotation(float deg);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `p` during the next step, sweeping through what lies between.
    void MovePosition(Vector2 p);
    void MoveRotation(float deg);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsWorld;
    struct PhysBody* rec_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_{};
    float angularVelocity_ = 0;  // degrees per second
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float restSpeed_ = 0;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    bool fullKinematicContacts_ = false;
    bool sweepsToTransform_ = false;
    bool moving_ = false, turning_ = false;  // a MovePosition / MoveRotation is pending
    Vector2 moveTarget_{};
    float moveAngle_ = 0;  // degrees
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 o);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    // The material in use (the default one until set).
    const PhysicsMaterial2D& SharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& m);
    float Friction() const { return material_.Friction; }
    float Bounciness() const { return material_.Bounciness; }

    Rigidbody2D* AttachedRigidbody() const;
    // World-space box around the shape (empty at the position while not in the world).
    Rect Bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;

    // Creation order of colliders: the order messages go out in.
    uint32_t Serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fills the shape in the collider's local space (internal).
    virtual void BuildShapes(ShapeBuilder& b) const = 0;
    // Brings the shape up to date with what it follows, before each sync (internal).
    virtual void SyncShape() {}

protected:
    Collider2D();
    void ShapeChanged();

private:
    friend struct PhysicsWorld;
    struct PhysCollider* rec_ = nullptr;
    Vector2 offset_{};
    bool isTrigger_ = false;
    PhysicsMaterial2D material_;
    uint32_t serial_;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 s);
    // Follows the drawn size of its object's sliced or tiled sprite renderer, so a paddle
    // drawn narrower is hit narrower (the size set by hand is kept otherwise).
    bool AutoTiling = false;
    void SyncShape() override;
    // Rounds the corners; the box grows by this much on every side.
    float EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);
    void BuildShapes(ShapeBuilder& b) const override;

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    // In local units; the world radius uses the larger of the x and y world scales.
    float Radius() const { return radius_; }
    void SetRadius(float r);
    void BuildShapes(ShapeBuilder& b) const override;

private:
    float radius_ = 0.5f;
};

// One or more closed paths (concave ones are split into convex pieces).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    int PathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int n);
    const std::vector<Vector2>& GetPath(int i) const;
    void SetPath(int i, std::vector<Vector2> points);
    // Path 0.
    const std::vector<Vector2>& Points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }
    void BuildShapes(ShapeBuilder& b) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

// An open chain of segments.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    float EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);
    void BuildShapes(ShapeBuilder& b) const override;

private:
    std::vector<Vector2> points_;
    float edgeRadius_ = 0;
};

struct ContactPoint2D {
    Vector2 Point;
    // Points away from the other collider, toward the receiver.
    Vector2 Normal;
    float Separation = 0;
};

// What a collision message tells its receiver. `collider` and `gameObject` are the
// other side; `otherCollider` is the receiver's own collider. Contact points are made
// when first asked for, inside the handler; a copy kept past the dispatch has only the
// points read before it ended.
class Collision2D {
public:
    static constexpr int kInlineContacts = 4;

    Collider2D* collider() const { return collider_; }
    Collider2D* otherCollider() const { return otherCollider_; }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    Rigidbody2D* otherRigidbody() const { return otherRigidbody_; }
    // The other side's velocity minus the receiver's, as the step began.
    Vector2 relativeVelocity() const { return relativeVelocity_; }
    int contactCount() const;
    ContactPoint2D GetContact(int i) const;
    std::vector<ContactPoint2D> contacts() const;

private:
    friend struct PhysicsWorld;
    void Resolve() const;
    Collider2D* collider_ = nullptr;
    Collider2D* otherCollider_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    Rigidbody2D* otherRigidbody_ = nullptr;
    Vector2 relativeVelocity_{};
    PhysicsWorld* world_ = nullptr;
    size_t message_ = 0;
    uint64_t serial_ = 0;
    bool flip_ = false;  // the receiver is the pair's first side: normals turn around
    mutable bool resolved_ = true;
    mutable int count_ = 0;
    // Filled only up to count_ (left unset so a message costs no clearing).
    struct Raw {
        float px, py, nx, ny, sep;
    };
    mutable Raw inline_[kInlineContacts];
    mutable std::vector<ContactPoint2D> more_;
};

struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vector2 Point;
    Vector2 Normal;
    float Distance = 0;
    float Fraction = 0;
    Rigidbody2D* rigidbody() const { return Collider ? Collider->AttachedRigidbody() : nullptr; }
    Transform* transform() const { return Collider ? Collider->transform() : nullptr; }
    explicit operator bool() const { return Collider != nullptr; }
};

// World-wide settings and queries (of the current world).
class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 Gravity();
    static void SetGravity(Vector2 g);
    // Whether queries report trigger colliders (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The collision matrix between object layers (0..31), set by the scene.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);

    // The first hit along the ray (false when none). A ray that starts inside a
    // collider hits it at distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = AllLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Infinity, int layerMask = AllLayers);
    // The same hits into `results` (emptied first, its room kept), for a cast made every
    // frame; answers how many there are.
    static int RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                          float distance = Infinity, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = AllLayers);
    // A box of `size` turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = AllLayers);
    // Pushes code-made changes (new colliders, moved transforms) into the world now.
    static void SyncTransforms();
};

// The physics layer's place in the frame: one Box2D world per world.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    void OnFixedStep() override;
    void OnObjectDestroyed(GameObject* go) override;
    int Order() const override { return 0; }

    // Objects whose colliders contain the point, the one drawn in front first.
    std::vector<GameObject*> CollidersAt(Vector2 worldPoint);
    // The same into `out` (cleared first), from buffers kept between calls.
    void CollidersAt(Vector2 worldPoint, std::vector<GameObject*>& out);
    long long StepCount() const;
    PhysicsWorld& Impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorld> impl_;
};

}  // namespace engine
