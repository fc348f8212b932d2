// Bodies, colliders and keeping Box2D in step with the transforms.
#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics_internal.h"
#include "engine/pointer.h"
#include "engine/render.h"
#include "engine/time.h"

namespace engine {

namespace {

// Collider2D's constructor increments this before use, so the first serial is 1 and later
// colliders get higher ones. Serials order the collider records and form the keys of ignored
// pairs.
uint32_t g_nextSerial = 0;

// Static is the default branch, so a value outside the three names also gives a body that does not
// move.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        default: return b2_staticBody;
    }
}

// Returns true when the value was rejected, so setters can write "if (Refuse(...)) return;" and
// leave both the stored field and the Box2D body as they were.
bool Refuse(const char* what, const Component* c, Vector2 v) {
    if (Finite(v)) return false;
    Debug::LogError(Format("{0} assign attempt for '{1}' is not valid. Input is {2}.", what,
                           c->name(), v));
    return true;
}

bool Refuse(const char* what, const Component* c, float f) {
    if (std::isfinite(f)) return false;
    Debug::LogError(Format("{0} assign attempt for '{1}' is not valid. Input is {2}.", what,
                           c->name(), FloatText(f)));
    return true;
}

// Counts ancestors: a root gives 0, a grandchild 2. The argument must not be null.
int DepthOf(const Transform* t) {
    int d = 0;
    for (t = t->Parent(); t; t = t->Parent()) ++d;
    return d;
}

}  // namespace

// Radians of the rotated right axis as seen in the xy plane: a turn of 90 degrees about z maps
// right to (0, 1), and atan2(1, 0) is pi/2. When the right axis points almost straight along z its
// projection has no direction, so the up axis is used; the same turn maps up to (-1, 0), which
// again gives pi/2.
float HostAngle(const Transform* t) {
    Quaternion q = t->Rotation();
    Vector3 r = q * Vector3::right();
    if (r.x * r.x + r.y * r.y > 1e-8f) return std::atan2(r.y, r.x);
    Vector3 u = q * Vector3::up();
    return std::atan2(-u.x, u.y);
}

// For calls that may come while there is no world or no physics system, such as destructors and
// plain setters. Callers must check for null.
PhysicsWorld* PhysIfAny() {
    World* w = World::Current();
    if (!w) return nullptr;
    auto* s = w->FindSystem<PhysicsSystem>();
    return s ? &s->Impl() : nullptr;
}

// For calls that need the physics world to be there; paths that can run during teardown use
// PhysIfAny instead.
PhysicsWorld& Phys() { return World::Get().GetSystem<PhysicsSystem>().Impl(); }

// The tolerance grows with the size of this object's own values: near 0 it is 1e-5, near 100 about
// 1e-3. That absorbs the float noise of recomputing the affine after a move, so Flush does not
// rebuild fixtures for it. A NaN compares as not near.
bool PhysAffine::Near(const PhysAffine& o) const {
    auto close = [](b2Vec2 a, b2Vec2 b) {
        return std::fabs(a.x - b.x) <= 1e-5f * (1 + std::fabs(a.x)) &&
               std::fabs(a.y - b.y) <= 1e-5f * (1 + std::fabs(a.y));
    };
    return close(X, o.X) && close(Y, o.Y) && close(O, o.O);
}

// Box2D asks this before it makes a contact. A fixture without a collider record collides with
// nothing; the rest is decided by the world's layer masks and ignored pairs.
bool PhysicsFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const PhysCollider* ra = RecOfFixture(a);
    const PhysCollider* rb = RecOfFixture(b);
    return ra && rb && w_->ShouldCollide(ra, rb);
}

// ---- Rigidbody2D -------------------------------------------------------------------

Rigidbody2D::Rigidbody2D() = default;

// After OnDestroy has run, BodyGone has already cleared rec_ and this does nothing. It matters for
// a component deleted without that call, whose record would keep a dangling Rb.
Rigidbody2D::~Rigidbody2D() {
    if (rec_)
        if (auto* p = PhysIfAny()) p->BodyGone(this);
}

// Only makes the record and raises the dirty flags; the Box2D body itself is created by the next
// Flush.
void Rigidbody2D::OnEnable() { Phys().BodyStateChanged(this); }

void Rigidbody2D::OnDisable() {
    // A body leaves the world with its object, not when the component is switched off.
    if (gameObject()->ActiveInHierarchy() && !IsDestroying()) return;
    if (auto* p = PhysIfAny()) p->BodyStateChanged(this);
}

void Rigidbody2D::OnDestroy() {
    if (auto* p = PhysIfAny()) p->BodyGone(this);
}

// The type is stored at once, but an existing Box2D body changes over only when Flush reaches
// UpdateRbBody.
void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (auto* p = PhysIfAny()) p->BodyStateChanged(this);
}

// The live body holds the true velocity, since the simulation changes it without updating
// velocity_. The stored value answers only while there is no body, and a static one then reports
// zero although the value is kept.
Vector2 Rigidbody2D::Velocity() const {
    if (rec_ && rec_->Body) return ToV2(rec_->Body->GetLinearVelocity());
    return type_ == RigidbodyType2D::Static ? Vector2() : velocity_;
}

// velocity_ is kept as well as passed on, because UpdateRbBody starts a new body from it.
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (Refuse("Rigidbody2D.velocity", this, v)) return;
    velocity_ = v;
    if (rec_ && rec_->Body) rec_->Body->SetLinearVelocity(ToB2(v));
}

// Box2D works in radians per second and this interface in degrees per second; the setter converts
// the other way.
float Rigidbody2D::AngularVelocity() const {
    if (rec_ && rec_->Body) return rec_->Body->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
    if (Refuse("Rigidbody2D.angularVelocity", this, degPerSec)) return;
    // A body whose rotation is frozen does not turn, whatever is asked (Box2D would still
    // integrate the angle of a fixed-rotation body from a velocity set on it).
    if (FreezeRotation()) degPerSec = 0;
    angularVelocity_ = degPerSec;
    if (rec_ && rec_->Body) rec_->Body->SetAngularVelocity(degPerSec * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
    if (Refuse("Rigidbody2D.gravityScale", this, s)) return;
    gravityScale_ = s;
    if (rec_ && rec_->Body) rec_->Body->SetGravityScale(s);
}

// Mass must stay above zero: AddForce divides by it and ApplyMass scales the inertia by it. With a
// live body the new mass data is applied at once rather than at the next Flush.
void Rigidbody2D::SetMass(float m) {
    if (Refuse("Rigidbody2D.mass", this, m)) return;
    if (m <= 0) {
        Debug::LogError(Format("Rigidbody2D.mass for '{0}' must be positive; {1} ignored.",
                               name(), FloatText(m)));
        return;
    }
    mass_ = m;
    if (rec_ && rec_->Body) Phys().ApplyMass(rec_);
}

void Rigidbody2D::SetDrag(float d) {
    if (Refuse("Rigidbody2D.drag", this, d)) return;
    // Negative drag is clamped to 0, since negative damping would speed the body up.
    drag_ = std::max(0.0f, d);
    if (rec_ && rec_->Body) rec_->Body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (Refuse("Rigidbody2D.angularDrag", this, d)) return;
    angularDrag_ = std::max(0.0f, d);
    if (rec_ && rec_->Body) rec_->Body->SetAngularDamping(angularDrag_);
}

// Nothing is passed to Box2D. PostStep compares the body's speed with this value after each step,
// and 0 turns the check off.
void Rigidbody2D::SetRestSpeed(float speed) {
    if (Refuse("Rigidbody2D.restSpeed", this, speed)) return;
    restSpeed_ = std::max(0.0f, speed);
}

// Only the rotation freeze is handed to Box2D, which has no per-axis position lock on a body. The
// position freezes are kept by PreStep and PostStep, which read constraints_ on each step.
void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (rec_ && rec_->Body) {
        bool fixed = FreezeRotation();
        if (rec_->Body->IsFixedRotation() != fixed) {
            rec_->Body->SetFixedRotation(fixed);  // resets the mass data
            Phys().ApplyMass(rec_);
        }
        if (fixed) rec_->Body->SetAngularVelocity(0);
    }
    // The stored spin is cleared too; otherwise lifting the freeze before a body exists would
    // bring the old spin back.
    if (FreezeRotation()) angularVelocity_ = 0;
}

// Changes only the rotation bits, so position freezes that are already set survive.
void Rigidbody2D::SetFreezeRotation(bool f) {
    int bits = static_cast<int>(constraints_);
    bits = f ? bits | static_cast<int>(RigidbodyConstraints2D::FreezeRotation)
             : bits & ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(bits));
}

// Turning simulation off drops the collider pairs at once, while the Box2D body is disabled or
// enabled by the next Flush.
void Rigidbody2D::SetSimulated(bool s) {
    if (s == simulated_) return;
    simulated_ = s;
    auto* p = PhysIfAny();
    if (!p) return;
    // Walks a copy, so a change to the body's collider list during the calls cannot upset the
    // loop.
    if (!s && rec_)
        for (PhysCollider* c : std::vector<PhysCollider*>(rec_->Colliders)) p->RemovePairsOf(c);
    p->BodyStateChanged(this);
}

Vector2 Rigidbody2D::Position() const { return Vector2(transform()->Position()); }

// Writes the transform, not the body, and keeps z. Position() therefore reads the new value at
// once, while Flush later sees the changed transform version and moves the body through PushPose.
void Rigidbody2D::SetPosition(Vector2 p) {
    if (Refuse("Rigidbody2D.position", this, p)) return;
    Vector3 cur = transform()->Position();
    transform()->SetPosition({p.x, p.y, cur.z});
}

float Rigidbody2D::Rotation() const { return HostAngle(transform()) * Mathf::Rad2Deg; }

void Rigidbody2D::SetRotation(float deg) {
    if (Refuse("Rigidbody2D.rotation", this, deg)) return;
    // Only the difference is applied, about the world z axis and in front of the current rotation,
    // so a tilt about x or y is kept. From 30 degrees to 90 this adds a turn of 60.
    float delta = deg - Rotation();
    transform()->SetRotation(Quaternion::AngleAxis(delta, Vector3::forward()) *
                             transform()->Rotation());
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (Refuse("Rigidbody2D.AddForce", this, force)) return;
    // The body may simply not have been built yet, so Flush gets a chance to make it. During a
    // step or a dispatch Flush returns at once and the body can still be missing. An impulse then
    // goes into velocity_, which the new body starts from: 6 on a mass of 2 adds 3. A plain force
    // is dropped.
    if (!rec_ || !rec_->Body) Phys().Flush();
    if (!rec_ || !rec_->Body) {
        // Not in the world yet (made inside a contact handler): an impulse still counts.
        if (mode == ForceMode2D::Impulse && type_ == RigidbodyType2D::Dynamic)
            velocity_ += force / mass_;
        return;
    }
    if (mode == ForceMode2D::Impulse)
        rec_->Body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        rec_->Body->ApplyForceToCenter(ToB2(force), true);
}

// Builds the body on demand as AddForce does, but if there is still none the torque is dropped,
// impulse or not.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (Refuse("Rigidbody2D.AddTorque", this, torque)) return;
    if (!rec_ || !rec_->Body) Phys().Flush();
    if (!rec_ || !rec_->Body) return;
    if (mode == ForceMode2D::Impulse)
        rec_->Body->ApplyAngularImpulse(torque, true);
    else
        rec_->Body->ApplyTorque(torque, true);
}

// Only records the target. The next PreStep turns it into a velocity for one step, so of several
// calls before a step the last one counts. While the body is disabled or static PreStep passes it
// over and the request stays pending.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (Refuse("Rigidbody2D.MovePosition", this, p)) return;
    moving_ = true;
    moveTarget_ = p;
}

// Recorded in degrees and independent of MovePosition, so both can be asked for in the same step.
void Rigidbody2D::MoveRotation(float deg) {
    if (Refuse("Rigidbody2D.MoveRotation", this, deg)) return;
    turning_ = true;
    moveAngle_ = deg;
}

// Box2D also clears the velocity and the gathered forces of a body it is told to put to sleep.
void Rigidbody2D::Sleep() {
    if (rec_ && rec_->Body) rec_->Body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (rec_ && rec_->Body) rec_->Body->SetAwake(true);
}
// Without a body the answer is true.
bool Rigidbody2D::IsAwake() const { return !(rec_ && rec_->Body) || rec_->Body->IsAwake(); }

// ---- Collider2D --------------------------------------------------------------------

Collider2D::Collider2D() : serial_(++g_nextSerial) {}

Collider2D::~Collider2D() {
    if (rec_)
        if (auto* p = PhysIfAny()) p->ColliderGone(this);
}

// Makes the record if needed and marks it dirty; fixtures appear at the next Flush.
void Collider2D::OnEnable() { Phys().ColliderEnabled(this); }
void Collider2D::OnDisable() {
    if (auto* p = PhysIfAny()) p->ColliderDisabled(this);
}
void Collider2D::OnDestroy() {
    if (auto* p = PhysIfAny()) p->ColliderGone(this);
}

// Several changes before a Flush cost one rebuild. Without a record nothing is lost, because
// ColliderEnabled marks the new record dirty and the shape is then built from the current fields.
void Collider2D::ShapeChanged() {
    if (rec_) rec_->Dirty = true;
}

void Collider2D::SetOffset(Vector2 o) {
    if (Refuse("Collider2D.offset", this, o)) return;
    offset_ = o;
    ShapeChanged();
}

// Existing fixtures can switch in place, so no rebuild is needed. Fixtures made later read the
// flag in RebuildFixtures.
void Collider2D::SetIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    if (rec_)
        for (b2Fixture* f : rec_->Fixtures) f->SetSensor(t);
}

// The material is stored as given, and negative values are clamped to 0 only when passed to Box2D,
// here and in RebuildFixtures. A non-finite value rejects the whole material.
void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& m) {
    if (!std::isfinite(m.Friction) || !std::isfinite(m.Bounciness)) {
        Debug::LogError(Format("Collider2D.sharedMaterial assign attempt for '{0}' is not valid.",
                               name()));
        return;
    }
    material_ = m;
    if (!rec_ || !rec_->Body || !rec_->Body->Body) return;
    for (b2Fixture* f : rec_->Fixtures) {
        f->SetFriction(std::max(0.0f, m.Friction));
        f->SetRestitution(std::max(0.0f, m.Bounciness));
    }
    // Box2D mixes the values when a contact starts; refresh the running ones.
    for (b2ContactEdge* e = rec_->Body->Body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The contact list belongs to the body and so covers its other colliders too; contacts
        // that do not involve this one are left alone.
        if (RecOfFixture(c->GetFixtureA()) == rec_ || RecOfFixture(c->GetFixtureB()) == rec_) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

// Once attached, the body record gives the answer, which is null for an implicit body. Before
// that, or when the body is dead, the hierarchy is searched instead.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (rec_ && rec_->Body && !rec_->Body->Dead) return rec_->Body->Rb;
    return GetComponentInParent<Rigidbody2D>();
}

// Flushes first so that recent transform and shape changes count; during a step or dispatch the
// last synced shape is used. A collider without fixtures gives an empty rectangle at its
// transform's position.
Rect Collider2D::Bounds() const {
    if (auto* p = PhysIfAny()) p->Flush();
    Vector3 pos = transform()->Position();
    if (!rec_ || !rec_->Body || !rec_->Body->Body || rec_->Fixtures.empty())
        return Rect(pos.x, pos.y, 0, 0);
    const b2Transform& xf = rec_->Body->Body->GetTransform();
    b2AABB box;
    box.lowerBound.Set(pos.x, pos.y);
    box.upperBound = box.lowerBound;
    bool first = true;
    for (b2Fixture* f : rec_->Fixtures) {
        const b2Shape* s = f->GetShape();
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, xf, i);
            // A circle's radius is its real outline, so it is kept as computed.
            if (s->GetType() != b2Shape::e_circle) {
                // Leave out Box2D's contact skin: bounds are the drawn shape.
                b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
                a.lowerBound += skin;
                a.upperBound -= skin;
            }
            // The first box replaces the starting value instead of joining it. Otherwise the
            // transform's position would be drawn in: a unit box offset by 5 from an object at x =
            // 0 would span 0 to 5.5 instead of 4.5 to 5.5.
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    return Rect(box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
                box.upperBound.y - box.lowerBound.y);
}

// Triggers count as well. Box2D's edge shapes contain no points, so an EdgeCollider2D answers
// false.
bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!Finite(worldPoint)) return false;
    if (auto* p = PhysIfAny()) p->Flush();
    if (!rec_ || !rec_->Live()) return false;
    for (b2Fixture* f : rec_->Fixtures)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

void BoxCollider2D::SetSize(Vector2 s) {
    if (Refuse("BoxCollider2D.size", this, s)) return;
    size_ = s;
    ShapeChanged();
}
// Flush calls this on live colliders before it looks at the dirty flag, so a size taken over from
// the sprite is rebuilt in the same pass. The comparison with size_ avoids a rebuild when nothing
// changed.
void BoxCollider2D::SyncShape() {
    if (!AutoTiling) return;
    auto* r = gameObject()->GetComponent<SpriteRenderer>();
    if (!r || r->DrawMode == SpriteDrawMode::Simple || r->Size == size_) return;
    SetSize(r->Size);
}
void BoxCollider2D::SetEdgeRadius(float r) {
    if (Refuse("BoxCollider2D.edgeRadius", this, r)) return;
    edgeRadius_ = std::max(0.0f, r);
    ShapeChanged();
}
void BoxCollider2D::BuildShapes(ShapeBuilder& b) const { b.AddBox(Offset(), size_, edgeRadius_); }

void CircleCollider2D::SetRadius(float r) {
    if (Refuse("CircleCollider2D.radius", this, r)) return;
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}
void CircleCollider2D::BuildShapes(ShapeBuilder& b) const { b.AddCircle(Offset(), radius_); }

// Starts as a unit square centred on the object, wound counterclockwise.
PolygonCollider2D::PolygonCollider2D() {
    paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}
// Growing adds empty paths, shrinking drops the last ones, and a negative count is treated as 0.
void PolygonCollider2D::SetPathCount(int n) {
    paths_.resize(static_cast<size_t>(std::max(0, n)));
    ShapeChanged();
}
const std::vector<Vector2>& PolygonCollider2D::GetPath(int i) const {
    // Gives a bad index something lasting to refer to, since the function returns a reference.
    static const std::vector<Vector2> kNone;
    if (i < 0 || i >= PathCount()) return kNone;
    return paths_[static_cast<size_t>(i)];
}
// Points are checked before anything is stored, so one bad point leaves the old path intact. An
// index past the end grows the list: with one path, setting index 3 leaves paths 1 and 2 empty.
void PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
    if (i < 0) return;
    for (Vector2 p : points)
        if (Refuse("PolygonCollider2D.points", this, p)) return;
    if (i >= PathCount()) paths_.resize(static_cast<size_t>(i) + 1);
    paths_[static_cast<size_t>(i)] = std::move(points);
    ShapeChanged();
}
void PolygonCollider2D::BuildShapes(ShapeBuilder& b) const {
    for (const auto& path : paths_) b.AddPolygon(path, Offset());
}

// Starts as a horizontal segment one unit long, centred on the object.
EdgeCollider2D::EdgeCollider2D() { points_ = {{-0.5f, 0}, {0.5f, 0}}; }
void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    for (Vector2 p : points)
        if (Refuse("EdgeCollider2D.points", this, p)) return;
    points_ = std::move(points);
    ShapeChanged();
}
void EdgeCollider2D::SetEdgeRadius(float r) {
    if (Refuse("EdgeCollider2D.edgeRadius", this, r)) return;
    edgeRadius_ = std::max(0.0f, r);
    ShapeChanged();
}
void EdgeCollider2D::BuildShapes(ShapeBuilder& b) const { b.AddEdges(points_, Offset(), edgeRadius_); }

// ---- Collision2D -------------------------------------------------------------------

GameObject* Collision2D::gameObject() const { return collider_ ? collider_->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider_ ? collider_->transform() : nullptr; }

// Contact points are worked out on first request, so a handler that does not ask for them costs
// nothing extra. They can be filled only while the dispatch that delivered this collision is still
// running, which the serial check ensures. The flag is set first, so a request that comes too late
// settles for what is there and is not retried.
void Collision2D::Resolve() const {
    if (resolved_) return;
    resolved_ = true;
    if (world_ && world_->Dispatching && world_->DispatchSerial == serial_) world_->FillContacts(*this);
}

int Collision2D::contactCount() const {
    Resolve();
    return count_;
}

// The first kInlineContacts points sit in the object itself and the rest in more_, so index
// kInlineContacts maps to more_[0]. An index out of range gives a default contact.
ContactPoint2D Collision2D::GetContact(int i) const {
    Resolve();
    if (i < 0 || i >= count_) return {};
    if (i >= kInlineContacts) return more_[static_cast<size_t>(i - kInlineContacts)];
    const Raw& r = inline_[i];
    ContactPoint2D c;
    c.Point = {r.px, r.py};
    c.Normal = {r.nx, r.ny};
    c.Separation = r.sep;
    return c;
}

std::vector<ContactPoint2D> Collision2D::contacts() const {
    Resolve();
    std::vector<ContactPoint2D> r;
    r.reserve(static_cast<size_t>(count_));
    for (int i = 0; i < count_; ++i) r.push_back(GetContact(i));
    return r;
}

// ---- records -----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    // With all bits set, each layer starts out colliding with each other layer.
    for (auto& m : LayerMasks) m = 0xffffffffu;
    World.SetContactFilter(&Filter);
    // Bodies never sleep: transform-driven bodies and colliders switched on over a
    // resting body must still meet it, and Box2D only wakes on its own motion.
    World.SetAllowSleeping(false);
}

// Components may outlive the world, so their back pointers are cleared before the records go;
// their destructors then find rec_ null and stay out.
PhysicsWorld::~PhysicsWorld() {
    for (PhysCollider* c : Colliders) {
        if (c->Owner) c->Owner->rec_ = nullptr;
        delete c;
    }
    for (PhysBody* b : Bodies) {
        if (b->Rb) b->Rb->rec_ = nullptr;
        delete b;
    }
}

// Records are kept sorted by serial, which is the order of construction and not of enabling:
// adding serial 3 to 1, 2, 5 puts it before 5.
PhysCollider* PhysicsWorld::RecOf(Collider2D* c) {
    if (c->rec_) return c->rec_;
    auto* r = new PhysCollider;
    r->Owner = c;
    r->Serial = c->serial_;
    r->Layer = c->gameObject()->layer();
    c->rec_ = r;
    auto at = std::upper_bound(Colliders.begin(), Colliders.end(), r,
                               [](const PhysCollider* a, const PhysCollider* b) { return a->Serial < b->Serial; });
    Colliders.insert(at, r);
    return r;
}

// Makes the bookkeeping record only. It has no Box2D body until UpdateRbBody finds the object
// active.
PhysBody* PhysicsWorld::RecOf(Rigidbody2D* rb) {
    if (rb->rec_) return rb->rec_;
    auto* b = new PhysBody;
    b->Rb = rb;
    b->Host = rb->gameObject();
    rb->rec_ = b;
    Bodies.push_back(b);
    DepthDirty = true;
    return b;
}

void PhysicsWorld::ColliderEnabled(Collider2D* c) { RecOf(c)->Dirty = true; }

// Pairs end now, but the fixtures stay until Flush finds the collider no longer live. The dirty
// mark makes a later enable rebuild them.
void PhysicsWorld::ColliderDisabled(Collider2D* c) {
    if (!c->rec_) return;
    RemovePairsOf(c->rec_);
    c->rec_->Dirty = true;
}

// The record outlives its component, because fixtures still point to it through their user data
// and Box2D may be in the middle of a step. CollectGarbage deletes it after taking the fixtures
// away.
void PhysicsWorld::ColliderGone(Collider2D* c) {
    PhysCollider* r = c->rec_;
    if (!r) return;
    RemovePairsOf(r);
    r->Owner = nullptr;
    c->rec_ = nullptr;
    Garbage = true;
}

// A body that appears, goes or changes state can alter which body the colliders below it belong
// to, so hosts are looked up again as well.
void PhysicsWorld::BodyStateChanged(Rigidbody2D* rb) {
    RecOf(rb);
    BodiesDirty = true;
    HostsDirty = true;
}

// The Box2D body lives on until the next Flush, which first moves the remaining colliders to other
// hosts and then collects this record.
void PhysicsWorld::BodyGone(Rigidbody2D* rb) {
    PhysBody* b = rb->rec_;
    if (!b) return;
    b->Rb = nullptr;
    b->Host = nullptr;
    b->Dead = true;
    rb->rec_ = nullptr;
    HostsDirty = true;
    Garbage = true;
}

// An object's implicit body is kinematic while the object is in this set and static otherwise.
// Flush applies the change to a body that already exists.
void PhysicsWorld::SetAgentHost(GameObject* go, bool agent) {
    if (agent)
        AgentHosts.insert(go);
    else
        AgentHosts.erase(go);
    HostsDirty = true;
}

// The map is keyed by address, so the entry must go with the object; a new object at the same
// address would otherwise pick up the old body.
void PhysicsWorld::ObjectGone(GameObject* go) {
    AgentHosts.erase(go);
    auto it = ImplicitBodies.find(go);
    if (it == ImplicitBodies.end()) return;
    it->second->Host = nullptr;
    it->second->Dead = true;
    ImplicitBodies.erase(it);
    HostsDirty = true;
    Garbage = true;
}

// ---- sync --------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Box2D's world is locked during a step, and changes made by contact handlers wait too; the
    // flags stay raised for the next call. The order below matters: bodies exist before colliders
    // look for hosts, colliders leave dead bodies before those are collected, and mass is computed
    // once the fixtures are final.
    if (Dispatching || Stepping) return;
    if (BodiesDirty) {
        BodiesDirty = false;
        for (size_t i = 0; i < Bodies.size(); ++i)
            if (Bodies[i]->Rb && !Bodies[i]->Dead) UpdateRbBody(Bodies[i]);
    }
    if (HostsDirty) {
        for (auto& [go, b] : ImplicitBodies) {
            b->Agent = AgentHosts.count(go) > 0;
            b2BodyType want = b->Agent ? b2_kinematicBody : b2_staticBody;
            if (b->Body && b->Body->GetType() != want) b->Body->SetType(want);
        }
    }
    // When hosts may have changed, even a collider that has not moved has to look up its body
    // again.
    bool hosts = HostsDirty;
    for (size_t i = 0; i < Colliders.size(); ++i) {
        PhysCollider* c = Colliders[i];
        if (!c->Live()) {
            if (c->Body) Detach(c);
            continue;
        }
        c->Owner->SyncShape();
        Transform* t = c->Owner->transform();
        unsigned v = t->Version();
        // The transform version is the cheap test that lets an unmoved collider skip the host
        // search and the matrix work.
        if (hosts || c->Dirty || !c->HasSynced || v != c->SyncedVersion) {
            PhysBody* host = ResolveHost(c);
            if (host != c->Body) {
                Detach(c);
                Attach(c, host);
                c->Dirty = true;
            }
            // Taken after attaching, since it is measured from the host. A collider that moves
            // along with its body keeps the same affine and its fixtures; moving a child within
            // its parent, or scaling it, changes the affine and forces a rebuild.
            PhysAffine rel = RelativeAffine(c);
            if (!c->HasSynced || !rel.Near(c->Rel)) {
                c->Rel = rel;
                c->Dirty = true;
            }
            c->HasSynced = true;
            c->SyncedVersion = v;
        }
        int layer = c->Owner->gameObject()->layer();
        if (layer != c->Layer) {
            c->Layer = layer;
            // Dirty colliders are about to get new fixtures, which are filtered by the new layer
            // anyway.
            if (!c->Dirty) Refilter(c);
        }
        if (c->Dirty) {
            RebuildFixtures(c);
            c->Dirty = false;
        }
    }
    HostsDirty = false;
    if (Garbage) CollectGarbage();
    for (PhysBody* b : Bodies) {
        if (b->MassDirty) ApplyMass(b);
        if (!b->Body || !b->Host || !b->Body->IsEnabled()) continue;
        if (!b->HasSynced || b->Host->transform()->Version() != b->SyncedVersion) PushPose(b);
    }
    if (DepthDirty) SortBodies();
}

// Creates the body once the object is active, and later only switches or retypes it; an inactive
// object's body is disabled, not destroyed. The component's own enabled state plays no part.
void PhysicsWorld::UpdateRbBody(PhysBody* b) {
    Rigidbody2D* rb = b->Rb;
    GameObject* go = rb->gameObject();
    bool live = !rb->IsDestroying() && go->ActiveInHierarchy();
    if (!b->Body) {
        if (!live) return;
        Transform* t = go->transform();
        Vector3 p = t->Position();
        float a = HostAngle(t);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) {
            Debug::LogError(Format("'{0}' has a non-finite position; its body starts at the origin.",
                                   go->name()));
            p = {};
            a = 0;
        }
        b2BodyDef d;
        d.type = ToB2(rb->type_);
        d.position.Set(p.x, p.y);
        d.angle = a;
        d.linearVelocity = ToB2(rb->velocity_);
        d.angularVelocity = rb->FreezeRotation() ? 0 : rb->angularVelocity_ * Mathf::Deg2Rad;
        d.linearDamping = rb->drag_;
        d.angularDamping = rb->angularDrag_;
        d.gravityScale = rb->gravityScale_;
        d.fixedRotation = rb->FreezeRotation();
        d.enabled = rb->simulated_;
        d.userData.pointer = reinterpret_cast<uintptr_t>(b);
        b->Body = World.CreateBody(&d);
        // LastPos and LastAngle hold the pose on which body and transform last agreed. Setting
        // them here keeps WriteBack from seeing a fresh body as moved.
        b->LastPos = d.position;
        b->LastAngle = a;
        b->HasSynced = true;
        b->SyncedVersion = t->Version();
        b->Depth = DepthOf(t);
        b->MassDirty = true;
        DepthDirty = true;
        return;
    }
    bool enabled = live && rb->simulated_;
    if (b->Body->IsEnabled() != enabled) b->Body->SetEnabled(enabled);
    if (b->Body->GetType() != ToB2(rb->type_)) {
        // Box2D resets the mass data on a type change, so ApplyMass has to run again.
        b->Body->SetType(ToB2(rb->type_));
        b->MassDirty = true;
    }
}

// Walks up from the collider's own object and takes the nearest Rigidbody2D that has, or can now
// get, a Box2D body. One whose object is inactive and has no body yet is passed over. With none
// found, the collider sits on an implicit body of its own object.
PhysBody* PhysicsWorld::ResolveHost(PhysCollider* c) {
    GameObject* go = c->Owner->gameObject();
    for (Transform* t = go->transform(); t; t = t->Parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) {
            PhysBody* b = RecOf(rb);
            if (!b->Body) UpdateRbBody(b);
            if (b->Body) return b;
        }
    }
    return ImplicitBodyFor(go);
}

// One body per object, shared by those of its colliders that have no Rigidbody2D above them.
PhysBody* PhysicsWorld::ImplicitBodyFor(GameObject* go) {
    auto it = ImplicitBodies.find(go);
    if (it != ImplicitBodies.end()) return it->second;
    auto* b = new PhysBody;
    b->Implicit = true;
    b->Host = go;
    b->Agent = AgentHosts.count(go) > 0;
    Transform* t = go->transform();
    Vector3 p = t->Position();
    float a = HostAngle(t);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) {
        p = {};
        a = 0;
    }
    b2BodyDef d;
    d.type = b->Agent ? b2_kinematicBody : b2_staticBody;
    d.position.Set(p.x, p.y);
    d.angle = a;
    d.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->Body = World.CreateBody(&d);
    b->LastPos = d.position;
    b->LastAngle = a;
    b->HasSynced = true;
    b->SyncedVersion = t->Version();
    b->Depth = DepthOf(t);
    Bodies.push_back(b);
    ImplicitBodies.emplace(go, b);
    DepthDirty = true;
    return b;
}

void PhysicsWorld::Attach(PhysCollider* c, PhysBody* b) {
    c->Body = b;
    if (b) b->Colliders.push_back(c);
}

// Fixtures must go while c->Body is still set, because DestroyFixtures reaches the Box2D body
// through it.
void PhysicsWorld::Detach(PhysCollider* c) {
    PhysBody* b = c->Body;
    if (!b) return;
    DestroyFixtures(c);
    auto& list = b->Colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    if (b->Implicit && list.empty()) Garbage = true;
    c->Body = nullptr;
}

// The mass data is summed over fixtures, so removing them marks the body for ApplyMass.
void PhysicsWorld::DestroyFixtures(PhysCollider* c) {
    if (c->Fixtures.empty()) return;
    if (c->Body && c->Body->Body) {
        for (b2Fixture* f : c->Fixtures) c->Body->Body->DestroyFixture(f);
        c->Body->MassDirty = true;
    }
    c->Fixtures.clear();
}

void PhysicsWorld::RebuildFixtures(PhysCollider* c) {
    DestroyFixtures(c);
    if (!c->Body || !c->Body->Body || !c->Owner) return;
    // Kept across rebuilds for its room: a collider shown again costs no allocation.
    std::vector<PhysShape>& shapes = Shapes;
    shapes.clear();
    ShapeBuilder sb;
    // The builder gets the collider's affine relative to the body, so shapes come out in body
    // space with scale already applied.
    sb.A = c->Rel;
    sb.Out = &shapes;
    c->Owner->BuildShapes(sb);
    const PhysicsMaterial2D& m = c->Owner->SharedMaterial();
    for (const PhysShape& s : shapes) {
        // Locals are enough here, since CreateFixture clones the shape it is given.
        b2CircleShape circle;
        b2PolygonShape poly;
        b2EdgeShape edge;
        b2FixtureDef def;
        switch (s.kind) {
            case PhysShape::Kind::Circle:
                circle.m_p = s.pts[0];
                circle.m_radius = s.radius;
                def.shape = &circle;
                break;
            case PhysShape::Kind::Polygon:
                poly.Set(s.pts, s.count);
                poly.m_radius = s.radius;
                def.shape = &poly;
                break;
            case PhysShape::Kind::Edge:
                edge.SetTwoSided(s.pts[0], s.pts[1]);
                edge.m_radius = s.radius;
                def.shape = &edge;
                break;
        }
        def.density = 0;  // see ApplyMass
        def.friction = std::max(0.0f, m.Friction);
        def.restitution = std::max(0.0f, m.Bounciness);
        def.isSensor = c->Owner->IsTrigger();
        // Leads from a fixture back to its record, which the contact filter and the material
        // refresh rely on.
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->Fixtures.push_back(c->Body->Body->CreateFixture(&def));
    }
    c->Body->MassDirty = true;
}

void PhysicsWorld::ApplyMass(PhysBody* b) {
    // Cleared for static and kinematic bodies too, which need no mass data; becoming dynamic marks
    // it again in UpdateRbBody.
    b->MassDirty = false;
    if (!b->Body || !b->Rb || b->Body->GetType() != b2_dynamicBody) return;
    // Fixtures carry no density, so Box2D's own mass pass (run on every fixture and type
    // change) never meets the float cancellation that makes it assert on small shapes
    // far from the body's origin. The mass data is worked out here instead.
    double m = 0, cx = 0, cy = 0, inertia = 0;
    // At density 1 a shape's mass equals its area, so this sums area, area-weighted centre and
    // inertia about the body's origin. Edges add no mass.
    for (b2Fixture* f = b->Body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        m += md.mass;
        cx += static_cast<double>(md.mass) * md.center.x;
        cy += static_cast<double>(md.mass) * md.center.y;
        inertia += md.I;
    }
    const double mass = b->Rb->Mass();
    b2MassData out;
    out.mass = static_cast<float>(mass);
    out.center.SetZero();
    out.I = 0;
    // With no area, as with edges alone or no fixtures, the whole mass sits at the origin and the
    // body does not turn.
    if (m > 0) {
        cx /= m;
        cy /= m;
        double c2 = cx * cx + cy * cy;
        // Moves the inertia to the centre of mass and scales it to the wanted mass. A unit box
        // centred 3 from the origin with mass 2: the inertia is 1/6 + 9, less 9 leaves 1/6, times
        // 2 gives 1/3. The value handed over adds 2 * 9 back, about 18.33.
        double iCenter = std::max(0.0, inertia - m * c2) * (mass / m);
        out.center.Set(static_cast<float>(cx), static_cast<float>(cy));
        // Box2D takes the inertia about the origin and subtracts m * c^2 in floats; a
        // centre inertia too small to survive that means "does not turn".
        if (iCenter > 1e-4 * mass * c2 && iCenter > 1e-12) out.I = static_cast<float>(iCenter + mass * c2);
    }
    b->Body->SetMassData(&out);
}

// The version is recorded before the check, so a bad pose is reported once for each transform
// change and not on each Flush. On false, pos and angle are left untouched.
bool PhysicsWorld::HostPose(PhysBody* b, b2Vec2& pos, float& angle) {
    Transform* t = b->Host->transform();
    b->HasSynced = true;
    b->SyncedVersion = t->Version();
    Vector3 p = t->Position();
    float a = HostAngle(t);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) {
        Debug::LogError(Format("Refused a non-finite position for the body of '{0}'; it keeps its place.",
                               b->Host->name()));
        return false;
    }
    pos.Set(p.x, p.y);
    angle = a;
    return true;
}

void PhysicsWorld::PushPose(PhysBody* b) {
    Transform* t = b->Host->transform();
    b2Vec2 np;
    float a = 0;
    if (!HostPose(b, np, a)) return;
    const bool sweeps = b->Rb && b->Rb->SweepsToTransform() && b->Body->GetType() == b2_kinematicBody;
    if (sweeps) {
        // Reached during the next step (see PreStep), from wherever the body is then.
        b->Sweep = np != b->LastPos || a != b->LastAngle;
        b->SweepPos = np;
        b->SweepAngle = a;
    } else if (np != b->LastPos || a != b->LastAngle) {
        // A direct placement overrides a sweep that is still waiting.
        b->Sweep = false;
        b->Body->SetTransform(np, a);
        b->LastPos = np;
        b->LastAngle = a;
    }
    // Reparenting shows up as a new depth, after which Flush sorts the bodies again.
    int depth = DepthOf(t);
    if (depth != b->Depth) {
        b->Depth = depth;
        DepthDirty = true;
    }
}

void PhysicsWorld::CollectGarbage() {
    // Cleared first, because Detach can raise it again for an implicit body left empty.
    Garbage = false;
    for (PhysCollider* c : Colliders) {
        if (c->Owner) continue;
        // Detached before deletion, so no fixture is left pointing to a freed record.
        Detach(c);
        for (auto it = IgnoredPairs.begin(); it != IgnoredPairs.end();) {
            // A key holds one serial in its upper 32 bits and the other in its lower 32, so both
            // halves are compared. Entries for a destroyed collider would otherwise pile up.
            if ((*it >> 32) == c->Serial || (*it & 0xffffffffu) == c->Serial)
                it = IgnoredPairs.erase(it);
            else
                ++it;
        }
    }
    Colliders.erase(std::remove_if(Colliders.begin(), Colliders.end(),
                                   [](PhysCollider* c) {
                                       if (c->Owner) return false;
                                       delete c;
                                       return true;
                                   }),
                    Colliders.end());
    for (PhysBody* b : Bodies) {
        // An object whose colliders are all switched off or hidden keeps its body (without
        // fixtures) while it lives, so showing it again rebuilds no body.
        const bool hostLives = b->Host && b->Host->IsAlive() && !b->Host->IsDestroying();
        bool gone = b->Dead || (b->Implicit && b->Colliders.empty() && !hostLives);
        if (!gone) continue;
        // Detach edits b->Colliders, so the loop runs over a copy.
        for (PhysCollider* c : std::vector<PhysCollider*>(b->Colliders)) Detach(c);
        if (b->Implicit && b->Host) ImplicitBodies.erase(b->Host);
        if (b->Body) World.DestroyBody(b->Body);
        b->Body = nullptr;
        b->Dead = true;
    }
    Bodies.erase(std::remove_if(Bodies.begin(), Bodies.end(),
                                [](PhysBody* b) {
                                    if (!b->Dead) return false;
                                    delete b;
                                    return true;
                                }),
                 Bodies.end());
}

// Parents come before their children, because WriteBack moves a child along when it writes the
// parent; the child's own pose must be written afterwards. The stable sort keeps the order of
// bodies at equal depth.
void PhysicsWorld::SortBodies() {
    DepthDirty = false;
    std::stable_sort(Bodies.begin(), Bodies.end(),
                     [](const PhysBody* a, const PhysBody* b) { return a->Depth < b->Depth; });
}

// Makes Box2D ask ShouldCollide again for contacts that already exist.
void PhysicsWorld::Refilter(PhysCollider* c) {
    for (b2Fixture* f : c->Fixtures) f->Refilter();
}

void PhysicsWorld::RefilterAll() {
    for (PhysCollider* c : Colliders) Refilter(c);
}

// Takes off the host's position and rotation but leaves its scale in X and Y, since a Box2D body
// has none. With the host at (2, 0) turned 90 degrees and the collider at (2, 3), the offset (0,
// 3) turned back becomes (3, 0).
PhysAffine PhysicsWorld::RelativeAffine(PhysCollider* c) const {
    const Matrix4x4& m = c->Owner->transform()->LocalToWorld();
    b2Vec2 X(m.At(0, 0), m.At(1, 0)), Y(m.At(0, 1), m.At(1, 1)), O(m.At(0, 3), m.At(1, 3));
    const Transform* host = c->Body && c->Body->Host ? c->Body->Host->transform() : c->Owner->transform();
    const Matrix4x4& hm = host->LocalToWorld();
    b2Vec2 hp(hm.At(0, 3), hm.At(1, 3));
    b2Rot r(-HostAngle(host));
    PhysAffine a;
    a.X = b2Mul(r, X);
    a.Y = b2Mul(r, Y);
    a.O = b2Mul(r, O - hp);
    return a;
}

// ---- the step ----------------------------------------------------------------------

void PhysicsWorld::PreStep(float dt) {
    // Prepares moves that Box2D can only do through velocity. What is replaced here for one step
    // is saved in the record for PostStep to put back.
    for (PhysBody* b : Bodies) {
        b2Body* body = b->Body;
        b->Sweeping = false;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) {
            b->Sweep = false;
            continue;
        }
        if (b->Sweep) {
            b->Sweep = false;
            if (body->GetType() == b2_kinematicBody) {
                // The velocity that carries the body to its transform's pose in this step.
                b->Sweeping = true;
                b->SweepSavedVelocity = body->GetLinearVelocity();
                b->SweepSavedAngular = body->GetAngularVelocity();
                // Takes the shorter way round: from 170 to -170 degrees the plain difference is
                // -340, and the remainder gives 20.
                float turn = std::remainder(b->SweepAngle - body->GetAngle(), 2 * b2_pi);
                // Distance over time: 0.1 units in a step of 0.02 s needs a velocity of 5.
                body->SetLinearVelocity((1.0f / dt) * (b->SweepPos - body->GetPosition()));
                body->SetAngularVelocity(turn / dt);
            } else {
                // The body stopped being kinematic after the sweep was queued, so it is placed
                // directly.
                body->SetTransform(b->SweepPos, b->SweepAngle);
                b->LastPos = b->SweepPos;
                b->LastAngle = b->SweepAngle;
            }
        }
        // Taken before a MovePosition velocity goes in, so PostStep's rest check compares with the
        // body's own speed.
        b->PreVelocity = body->GetLinearVelocity();
        b->Moving = b->Turning = false;
        Rigidbody2D* rb = b->Rb;
        if (!rb) continue;
        if (rb->moving_) {
            rb->moving_ = false;
            b->Moving = true;
            b->MoveTarget = ToB2(rb->moveTarget_);
            b->SavedVelocity = body->GetLinearVelocity();
            body->SetLinearVelocity((1.0f / dt) * (b->MoveTarget - body->GetPosition()));
        }
        if (rb->turning_) {
            rb->turning_ = false;
            b->Turning = true;
            b->MoveAngle = rb->moveAngle_ * Mathf::Deg2Rad;
            b->SavedAngular = body->GetAngularVelocity();
            // Unlike a sweep this is not wrapped: a target of 350 degrees from 10 turns the body
            // 340 degrees forwards.
            body->SetAngularVelocity((b->MoveAngle - body->GetAngle()) / dt);
        }
        RigidbodyConstraints2D k = rb->Constraints();
        if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX) ||
            HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) {
            // Runs after the move above, so a frozen axis gets no velocity from MovePosition
            // either. The solver can still push the body, which is why PostStep restores this
            // position.
            b->FrozenPos = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            body->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::PostStep() {
    for (PhysBody* b : Bodies) {
        b2Body* body = b->Body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        bool kinematic = body->GetType() == b2_kinematicBody;
        if (b->Sweeping) {
            // Exactly at the transform's pose, which then needs no writing back.
            b->Sweeping = false;
            body->SetTransform(b->SweepPos, b->SweepAngle);
            // The velocity used for the sweep was borrowed; left in place, it would carry the body
            // on in the next step.
            body->SetLinearVelocity(b->SweepSavedVelocity);
            body->SetAngularVelocity(b->SweepSavedAngular);
            b->LastPos = b->SweepPos;
            b->LastAngle = b->SweepAngle;
        }
        if (b->Moving) {
            // A kinematic body lands exactly on its target, free of rounding. Other bodies stay
            // where collisions let them get to.
            if (kinematic) body->SetTransform(b->MoveTarget, body->GetAngle());
            body->SetLinearVelocity(b->SavedVelocity);
        }
        if (b->Turning) {
            if (kinematic) body->SetTransform(body->GetPosition(), b->MoveAngle);
            body->SetAngularVelocity(b->SavedAngular);
        }
        if (!b->Rb) continue;
        // Only a body slowing down comes to rest, so one that starts to fall or is
        // nudged from rest still gets going.
        const float rest = b->Rb->restSpeed_;
        // Read after the saved velocities are back. With a rest speed of 0.1, going from 0.09 to
        // 0.08 stops the body, while going from 0.02 to 0.05 lets it run.
        const float speed2 = body->GetLinearVelocity().LengthSquared();
        if (rest > 0 && !kinematic && speed2 < rest * rest && speed2 <= b->PreVelocity.LengthSquared()) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0);
        }
        RigidbodyConstraints2D k = b->Rb->Constraints();
        bool fx = HasFlag(k, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasFlag(k, RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            // Undoes what contacts did along the frozen axes, in position and then in velocity.
            // SetTransform is skipped when nothing drifted.
            b2Vec2 p = body->GetPosition();
            if (fx) p.x = b->FrozenPos.x;
            if (fy) p.y = b->FrozenPos.y;
            if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
            b2Vec2 v = body->GetLinearVelocity();
            if (fx) v.x = 0;
            if (fy) v.y = 0;
            body->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (PhysBody* b : Bodies) {
        b2Body* body = b->Body;
        if (!body || !b->Host || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        // An exact comparison is right here, because the last values are copies of what the body
        // held; a body that did not move leaves its transform alone.
        if (p == b->LastPos && a == b->LastAngle) continue;
        Transform* t = b->Host->transform();
        float z = t->Parent() ? t->Position().z : t->LocalPosition().z;
        t->SetPosition({p.x, p.y, z});
        if (a != b->LastAngle) {
            Quaternion r = t->Rotation();
            if (std::fabs(r.x) < 1e-6f && std::fabs(r.y) < 1e-6f) {
                // Turned about z only (the usual case): the half angle from Box2D's own
                // sine and cosine.
                const b2Rot& q = body->GetTransform().q;
                // Half-angle formulas, with the sign taken from the sine: at 90 degrees c = 0
                // gives 0.7071 for both, and at -90 sh turns negative. The max guards the root
                // against a cosine rounded just past 1.
                float ch = std::sqrt(std::max(0.0f, (1 + q.c) * 0.5f));
                float sh = std::copysign(std::sqrt(std::max(0.0f, (1 - q.c) * 0.5f)), q.s);
                t->SetRotation(Quaternion(0, 0, sh, ch));
            } else {
                // A tilted object gets only the turn since the last sync, about the world z axis,
                // so its tilt is kept.
                t->SetRotation(Quaternion::AngleAxis((a - b->LastAngle) * Mathf::Rad2Deg, Vector3::forward()) * r);
            }
        }
        b->LastPos = p;
        b->LastAngle = a;
        // Writing the transform changes its version. Recording the new one, here and for the
        // colliders carried along, keeps the next Flush from treating our own write as an outside
        // move.
        b->SyncedVersion = t->Version();
        for (PhysCollider* c : b->Colliders)
            if (c->Owner) c->SyncedVersion = c->Owner->transform()->Version();
    }
}

// Transform changes go in first and the results come out before Dispatch, so contact handlers see
// the new poses. Stepping is raised only around World.Step, where it keeps Flush out; 8 and 3 are
// Box2D's velocity and position iterations.
void PhysicsWorld::FixedStep(float dt) {
    Flush();
    PreStep(dt);
    Stepping = true;
    World.Step(dt, 8, 3);
    Stepping = false;
    ++Steps;
    PostStep();
    WriteBack();
    Gather();
    Dispatch();
}

// ---- PhysicsSystem and Physics2D ---------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<PhysicsWorld>()) {
    // The callbacks capture nothing and look up the current world on each call, so they hold no
    // pointer to a system that may be gone; without one they report no colliders.
    PointerTargets::SetColliderQuery([](Vector2 p) {
        World* w = World::Current();
        auto* s = w ? w->FindSystem<PhysicsSystem>() : nullptr;
        return s ? s->CollidersAt(p) : std::vector<GameObject*>{};
    });
    PointerTargets::SetColliderFill([](Vector2 p, std::vector<GameObject*>& out) {
        World* w = World::Current();
        if (auto* s = w ? w->FindSystem<PhysicsSystem>() : nullptr) s->CollidersAt(p, out);
    });
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnFixedStep() { impl_->FixedStep(Time::FixedDeltaTime()); }
void PhysicsSystem::OnObjectDestroyed(GameObject* go) { impl_->ObjectGone(go); }
std::vector<GameObject*> PhysicsSystem::CollidersAt(Vector2 p) {
    std::vector<GameObject*> out;
    impl_->CollidersAt(p, out);
    return out;
}
void PhysicsSystem::CollidersAt(Vector2 p, std::vector<GameObject*>& out) { impl_->CollidersAt(p, out); }
long long PhysicsSystem::StepCount() const { return impl_->Steps; }

Vector2 Physics2D::Gravity() { return ToV2(Phys().World.GetGravity()); }
void Physics2D::SetGravity(Vector2 g) {
    if (!Finite(g)) {
        Debug::LogError(Format("Physics2D.gravity assign attempt is not valid. Input is {0}.", g));
        return;
    }
    Phys().World.SetGravity(ToB2(g));
}
bool Physics2D::QueriesHitTriggers() { return Phys().QueriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { Phys().QueriesHitTriggers = hit; }

// The masks are kept symmetric, so both are written: for layers 3 and 5, mask 3 changes bit 5
// (value 32) and mask 5 changes bit 3 (value 8). Colliders on the two layers are refiltered so
// that running contacts follow.
void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError(Format("IgnoreLayerCollision: layers must be 0..31, not {0} and {1}.", layer1, layer2));
        return;
    }
    PhysicsWorld& w = Phys();
    uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
    if (ignore) {
        w.LayerMasks[layer1] &= ~b2;
        w.LayerMasks[layer2] &= ~b1;
    } else {
        w.LayerMasks[layer1] |= b2;
        w.LayerMasks[layer2] |= b1;
    }
    for (PhysCollider* c : w.Colliders)
        if (c->Layer == layer1 || c->Layer == layer2) w.Refilter(c);
}

// A layer out of range counts as not ignored, without an error.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (Phys().LayerMasks[layer1] & (1u << layer2)) == 0;
}

// The pair is stored by serial and not by pointer, and stays until it is lifted or one of the
// colliders is collected. RecOf makes a record for a collider not seen before; with no fixtures
// yet, its refilter does nothing.
void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    PhysicsWorld& w = Phys();
    uint64_t key = PairKey(a->Serial(), b->Serial());
    if (ignore)
        w.IgnoredPairs.insert(key);
    else
        w.IgnoredPairs.erase(key);
    w.Refilter(w.RecOf(a));
    w.Refilter(w.RecOf(b));
}

bool Physics2D::GetIgnoreCollision(Collider2D* a, Collider2D* b) {
    if (!a || !b) return false;
    return Phys().IgnoredPairs.count(PairKey(a->Serial(), b->Serial())) > 0;
}

// Has no effect during a step or from a contact handler, where Flush returns at once.
void Physics2D::SyncTransforms() { Phys().Flush(); }

}  // namespace engine
