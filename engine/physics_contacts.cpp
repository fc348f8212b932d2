// Contact messages: which pairs touch after a step, the overlap pass for pairs Box2D
// leaves out, and the ordered dispatch to components.
#include <algorithm>
#include <typeinfo>

#include "engine/physics_internal.h"

namespace engine {

bool PhysicsWorld::ShouldCollide(const PhysCollider* a, const PhysCollider* b) const {
    if ((LayerMasks[a->Layer & 31] & (1u << (b->Layer & 31))) == 0) return false;
    if (!IgnoredPairs.empty() && IgnoredPairs.count(PairKey(a->Serial, b->Serial))) return false;
    return true;
}

namespace {

// Box2D 2.4 makes contacts (solid or sensor) only when one body is dynamic. Trigger pairs
// between static and kinematic bodies, sensors against sensors included, are found
// here from the broad phase and an exact shape test; so are the solid pairs of a
// kinematic body with full kinematic contacts against static and kinematic solids.
struct OverlapQuery : b2QueryCallback {
    PhysicsWorld* W;
    PhysCollider* T;
    b2Fixture* F;
    std::vector<PhysTouch>* Out;
    bool ReportFixture(b2Fixture* g) override {
        PhysCollider* o = RecOfFixture(g);
        if (!o || o == T || o->Body == T->Body) return true;
        b2Body* ob = g->GetBody();
        if (ob->GetType() == b2_dynamicBody || !o->Owner) return true;
        const bool trigger = T->Owner->IsTrigger();
        if (trigger) {
            // Two triggers: the one made first reports the pair.
            if (g->IsSensor() && o->Serial < T->Serial) return true;
            if (!T->Body->HasRb() && !o->Body->HasRb()) return true;
        } else {
            // A solid against a trigger is the trigger's pair; two solids of full
            // kinematic contacts: the one made first reports it.
            if (g->IsSensor()) return true;
            if (FullKinematic(o) && o->Serial < T->Serial) return true;
        }
        if (!W->ShouldCollide(T, o)) return true;
        if (!b2TestOverlap(F->GetShape(), 0, g->GetShape(), 0, F->GetBody()->GetTransform(), ob->GetTransform()))
            return true;
        PhysCollider* lo = T->Serial < o->Serial ? T : o;
        PhysCollider* hi = lo == T ? o : T;
        Out->push_back({PairKey(lo->Serial, hi->Serial), lo, hi, trigger, nullptr, 0});
        return true;
    }
    // A solid collider on a kinematic body that asked for full kinematic contacts.
    static bool FullKinematic(const PhysCollider* c) {
        const PhysBody* b = c->Body;
        return b && b->Rb && b->Body && !c->Owner->IsTrigger() &&
               b->Body->GetType() == b2_kinematicBody && b->Rb->UseFullKinematicContacts();
    }
};

}  // namespace

void PhysicsWorld::OverlapPass(std::vector<PhysTouch>& out) {
    OverlapQuery q;
    q.W = this;
    q.Out = &out;
    for (PhysCollider* t : Colliders) {
        if (t->Fixtures.empty() || !t->Owner) continue;
        if (!t->Owner->IsTrigger() && !OverlapQuery::FullKinematic(t)) continue;
        b2Body* tb = t->Body->Body;
        if (!tb->IsEnabled() || tb->GetType() == b2_dynamicBody) continue;
        q.T = t;
        for (b2Fixture* f : t->Fixtures) {
            q.F = f;
            World.QueryAABB(&q, f->GetAABB(0));
        }
    }
}

void PhysicsWorld::Gather() {
    Touches.clear();
    Contacts.clear();
    Messages.clear();
    // Every collider with fixtures is in the world here: the flush before the step
    // took the others out, and no game code has run since.
    for (b2Contact* c = World.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        PhysCollider* a = RecOfFixture(c->GetFixtureA());
        PhysCollider* b = RecOfFixture(c->GetFixtureB());
        if (!a || !b || a == b || !a->Owner || !b->Owner) continue;
        bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        if (a->Serial > b->Serial) std::swap(a, b);
        Touches.push_back({PairKey(a->Serial, b->Serial), a, b, trigger, c, 0});
    }
    OverlapPass(Touches);
    for (size_t i = 0; i < Touches.size(); ++i) Touches[i].Seq = static_cast<uint32_t>(i);
    std::sort(Touches.begin(), Touches.end(), [](const PhysTouch& x, const PhysTouch& y) {
        return x.Key < y.Key || (x.Key == y.Key && x.Seq < y.Seq);
    });

    NextPairs.clear();
    size_t oi = 0;
    auto exitOld = [&](const PhysPair& p) {
        if (!p.Delivered) return;
        PhysMessage m;
        m.A = p.A;
        m.B = p.B;
        m.Key = p.Key;
        m.Kind = PhysMsgKind::Exit;
        m.Trigger = p.Trigger;
        m.Sides = p.Delivered;
        Messages.push_back(m);
    };
    for (size_t i = 0; i < Touches.size();) {
        size_t j = i;
        bool trigger = false;
        while (j < Touches.size() && Touches[j].Key == Touches[i].Key) trigger |= Touches[j++].Trigger;
        const PhysTouch& t = Touches[i];
        PhysMessage m;
        m.A = t.A;
        m.B = t.B;
        m.Key = t.Key;
        m.Trigger = trigger;
        m.VelA = t.A->Body->PreVelocity;
        m.VelB = t.B->Body->PreVelocity;
        m.TouchBegin = static_cast<int>(i);
        m.TouchEnd = static_cast<int>(j);
        while (oi < Pairs.size() && Pairs[oi].Key < t.Key) exitOld(Pairs[oi++]);
        uint8_t delivered = 0;
        if (oi < Pairs.size() && Pairs[oi].Key == t.Key) {
            const PhysPair& old = Pairs[oi++];
            if (old.Trigger == trigger && old.Delivered)
                delivered = 3;
            else
                exitOld(old);
        }
        m.Kind = delivered ? PhysMsgKind::Stay : PhysMsgKind::Enter;
        Messages.push_back(m);
        NextPairs.push_back({t.Key, t.A, t.B, trigger, delivered});
        i = j;
    }
    while (oi < Pairs.size()) exitOld(Pairs[oi++]);
    Pairs.swap(NextPairs);
}

void PhysicsWorld::ResolveContacts(size_t index) {
    PhysMessage& m = Messages[index];
    if (m.ContactBegin >= 0) return;
    m.ContactBegin = static_cast<int>(Contacts.size());
    for (int k = m.TouchBegin; k < m.TouchEnd; ++k) {
        b2Contact* c = Touches[static_cast<size_t>(k)].Contact;
        if (!c) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        int n = c->GetManifold()->pointCount;
        b2Vec2 normal = RecOfFixture(c->GetFixtureA()) == m.A ? wm.normal : -wm.normal;
        for (int p = 0; p < n; ++p) Contacts.push_back({wm.points[p], normal, wm.separations[p]});
    }
    m.ContactCount = static_cast<int>(Contacts.size()) - m.ContactBegin;
}

void PhysicsWorld::FillContacts(const Collision2D& col) {
    if (col.message_ >= Messages.size()) return;
    ResolveContacts(col.message_);
    const PhysMessage& m = Messages[col.message_];
    col.count_ = 0;
    col.more_.clear();
    for (int k = 0; k < m.ContactCount; ++k) {
        const PhysContact& s = Contacts[static_cast<size_t>(m.ContactBegin + k)];
        ContactPoint2D cp;
        cp.Point = ToV2(s.Point);
        cp.Normal = ToV2(col.flip_ ? -s.Normal : s.Normal);
        cp.Separation = s.Separation;
        if (col.count_ < Collision2D::kInlineContacts)
            col.inline_[col.count_] = {cp.Point.x, cp.Point.y, cp.Normal.x, cp.Normal.y, cp.Separation};
        else
            col.more_.push_back(cp);
        ++col.count_;
    }
}

void PhysicsWorld::RemovePairsOf(PhysCollider* c) {
    bool any = false;
    for (size_t i = 0; i < Pairs.size();) {
        const PhysPair& p = Pairs[i];
        if (p.A != c && p.B != c) {
            ++i;
            continue;
        }
        if (p.Delivered) {
            PhysMessage m;
            m.A = p.A;
            m.B = p.B;
            m.Key = p.Key;
            m.Kind = PhysMsgKind::Exit;
            m.Trigger = p.Trigger;
            m.Removal = true;
            m.Sides = p.Delivered;
            Messages.push_back(m);
            any = true;
        }
        Pairs.erase(Pairs.begin() + static_cast<long>(i));
    }
    // Inside a dispatch the running loop picks these up after the current handlers.
    if (any && !Dispatching) RunMessages(false);
}

void PhysicsWorld::Dispatch() {
    if (!Messages.empty()) RunMessages(true);
}

void PhysicsWorld::RunMessages(bool flushAfter) {
    if (Dispatching) return;
    Dispatching = true;
    ++DispatchSerial;
    auto markDelivered = [this](uint64_t key, uint8_t side) {
        auto it = std::lower_bound(Pairs.begin(), Pairs.end(), key,
                                   [](const PhysPair& p, uint64_t k) { return p.Key < k; });
        if (it != Pairs.end() && it->Key == key) it->Delivered |= side;
    };
    for (size_t i = 0; i < Messages.size(); ++i) {
        // Handlers may add messages (Exits of colliders they switch off): read by index.
        PhysCollider* a = Messages[i].A;
        PhysCollider* b = Messages[i].B;
        PhysMsgKind kind = Messages[i].Kind;
        uint8_t sides = Messages[i].Sides;
        uint64_t key = Messages[i].Key;
        for (uint8_t side : {uint8_t(1), uint8_t(2)}) {
            if (!(sides & side) || !a->Owner || !b->Owner) continue;
            // Enter and Stay need both colliders still in the world: a handler that
            // disabled, hid or destroyed one of them ends the pair's messages.
            if (kind != PhysMsgKind::Exit && (!a->Live() || !b->Live())) break;
            if (kind == PhysMsgKind::Enter) markDelivered(key, side);
            if (side == 1)
                DeliverSide(a, b, i, true);
            else
                DeliverSide(b, a, i, false);
        }
    }
    Messages.clear();
    Dispatching = false;
    if (flushAfter) Flush();  // body changes made by handlers
}

void PhysicsWorld::DeliverSide(PhysCollider* self, PhysCollider* other, size_t index, bool selfIsA) {
    Collider2D* sc = self->Owner;
    Collider2D* oc = other->Owner;
    if (!sc || !oc) return;
    const PhysMessage m = Messages[index];
    const bool exit = m.Kind == PhysMsgKind::Exit;
    GameObject* targets[2] = {sc->gameObject(), nullptr};
    Rigidbody2D* srb = self->Body && !self->Body->Dead ? self->Body->Rb : nullptr;
    Rigidbody2D* orb = other->Body && !other->Body->Dead ? other->Body->Rb : nullptr;
    if (srb && srb->gameObject() != targets[0]) targets[1] = srb->gameObject();

    // The engine's own parts of the pair do nothing with messages (unless a game made
    // a kind of its own from them).
    const std::type_info& st = typeid(*sc);
    Component* skipCollider = st == typeid(BoxCollider2D) || st == typeid(CircleCollider2D) ||
                                      st == typeid(PolygonCollider2D) || st == typeid(EdgeCollider2D)
                                  ? sc
                                  : nullptr;
    Component* skipBody = srb && typeid(*srb) == typeid(Rigidbody2D) ? srb : nullptr;

    Collision2D col;
    bool built = false;
    for (GameObject* go : targets) {
        if (!go || !go->ActiveInHierarchy() || go->IsDestroying()) continue;
        size_t base = Scratch.size();
        Transform* t = go->transform();
        Component* skipTransform =
            typeid(*t) == typeid(Transform) || typeid(*t) == typeid(RectTransform) ? t : nullptr;
        for (const auto& c : go->Components()) {
            Component* p = c.get();
            if (p == skipTransform || p == skipCollider || p == skipBody) continue;
            p->GetLife()->AddRef();
            Scratch.push_back({p, p->GetLife()});
        }
        size_t end = Scratch.size();
        bool stop = false;
        for (size_t i = base; i < end && !stop; ++i) {
            Component* c = Scratch[i].first;
            if (!Scratch[i].second->Alive || c->IsDestroying() || c->IsRetired()) continue;
            // A handler may have hidden or destroyed this object or a collider of the pair.
            if (!go->ActiveInHierarchy() || go->IsDestroying() || !self->Owner || !other->Owner) break;
            if (!exit && (!self->Live() || !other->Live())) {
                stop = true;
                break;
            }
            if (m.Trigger) {
                switch (m.Kind) {
                    case PhysMsgKind::Enter: c->OnTriggerEnter2D(oc); break;
                    case PhysMsgKind::Stay: c->OnTriggerStay2D(oc); break;
                    case PhysMsgKind::Exit: c->OnTriggerExit2D(oc); break;
                }
                continue;
            }
            if (!built) {
                built = true;
                col.collider_ = oc;
                col.otherCollider_ = sc;
                col.rigidbody_ = orb;
                col.otherRigidbody_ = srb;
                col.relativeVelocity_ = ToV2(selfIsA ? m.VelB - m.VelA : m.VelA - m.VelB);
                col.world_ = this;
                col.message_ = index;
                col.serial_ = DispatchSerial;
                col.flip_ = selfIsA;
                col.resolved_ = false;
            }
            switch (m.Kind) {
                case PhysMsgKind::Enter: c->OnCollisionEnter2D(col); break;
                case PhysMsgKind::Stay: c->OnCollisionStay2D(col); break;
                case PhysMsgKind::Exit: c->OnCollisionExit2D(col); break;
            }
        }
        for (size_t i = base; i < end; ++i) Scratch[i].second->Release();
        Scratch.resize(base);
        if (stop) return;
    }
}

}  // namespace engine
