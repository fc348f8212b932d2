// Contact messages: which pairs touch after a step, the overlap pass for pairs Box2D
// leaves out, and the ordered dispatch to components.
#include <algorithm>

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
// here from the broad phase and an exact shape test.
struct OverlapQuery : b2QueryCallback {
    PhysicsWorld* W;
    PhysCollider* T;
    b2Fixture* F;
    std::vector<PhysTouch>* Out;
    bool ReportFixture(b2Fixture* g) override {
        PhysCollider* o = RecOfFixture(g);
        if (!o || o == T || o->Body == T->Body) return true;
        b2Body* ob = g->GetBody();
        if (ob->GetType() == b2_dynamicBody || !o->Live()) return true;
        // Two triggers: the one made first reports the pair.
        if (g->IsSensor() && o->Serial < T->Serial) return true;
        if (!T->Body->HasRb() && !o->Body->HasRb()) return true;
        if (!W->ShouldCollide(T, o)) return true;
        if (!b2TestOverlap(F->GetShape(), 0, g->GetShape(), 0, F->GetBody()->GetTransform(), ob->GetTransform()))
            return true;
        PhysCollider* lo = T->Serial < o->Serial ? T : o;
        PhysCollider* hi = lo == T ? o : T;
        Out->push_back({PairKey(lo->Serial, hi->Serial), lo, hi, true, nullptr});
        return true;
    }
};

}  // namespace

void PhysicsWorld::OverlapPass(std::vector<PhysTouch>& out) {
    OverlapQuery q;
    q.W = this;
    q.Out = &out;
    for (PhysCollider* t : Colliders) {
        if (t->Fixtures.empty() || !t->Live() || !t->Owner->IsTrigger()) continue;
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
    for (b2Contact* c = World.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        PhysCollider* a = RecOfFixture(c->GetFixtureA());
        PhysCollider* b = RecOfFixture(c->GetFixtureB());
        if (!a || !b || a == b || !a->Live() || !b->Live()) continue;
        bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        if (a->Serial > b->Serial) std::swap(a, b);
        Touches.push_back({PairKey(a->Serial, b->Serial), a, b, trigger, c});
    }
    OverlapPass(Touches);
    std::stable_sort(Touches.begin(), Touches.end(),
                     [](const PhysTouch& x, const PhysTouch& y) { return x.Key < y.Key; });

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
        if (!trigger) {
            m.ContactBegin = static_cast<int>(Contacts.size());
            for (size_t k = i; k < j; ++k) {
                b2Contact* c = Touches[k].Contact;
                if (!c) continue;
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                int n = c->GetManifold()->pointCount;
                b2Vec2 normal = RecOfFixture(c->GetFixtureA()) == t.A ? wm.normal : -wm.normal;
                for (int p = 0; p < n; ++p) Contacts.push_back({wm.points[p], normal, wm.separations[p]});
            }
            m.ContactCount = static_cast<int>(Contacts.size()) - m.ContactBegin;
        }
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
    if (Messages.empty()) {
        Flush();
        return;
    }
    RunMessages(true);
}

void PhysicsWorld::RunMessages(bool flushAfter) {
    if (Dispatching) return;
    Dispatching = true;
    auto markDelivered = [this](uint64_t key, uint8_t side) {
        auto it = std::lower_bound(Pairs.begin(), Pairs.end(), key,
                                   [](const PhysPair& p, uint64_t k) { return p.Key < k; });
        if (it != Pairs.end() && it->Key == key) it->Delivered |= side;
    };
    for (size_t i = 0; i < Messages.size(); ++i) {
        PhysMessage m = Messages[i];  // the list grows while handlers run
        for (uint8_t side : {uint8_t(1), uint8_t(2)}) {
            if (!(m.Sides & side) || !m.A->Owner || !m.B->Owner) continue;
            // Enter and Stay need both colliders still in the world: a handler that
            // disabled, hid or destroyed one of them ends the pair's messages.
            if (m.Kind != PhysMsgKind::Exit && (!m.A->Live() || !m.B->Live())) break;
            if (m.Kind == PhysMsgKind::Enter) markDelivered(m.Key, side);
            if (side == 1)
                DeliverSide(m.A, m.B, m, true);
            else
                DeliverSide(m.B, m.A, m, false);
        }
    }
    Messages.clear();
    Dispatching = false;
    if (flushAfter) Flush();  // body changes made by handlers
}

void PhysicsWorld::DeliverSide(PhysCollider* self, PhysCollider* other, const PhysMessage& m, bool selfIsA) {
    Collider2D* sc = self->Owner;
    Collider2D* oc = other->Owner;
    if (!sc || !oc) return;
    const bool exit = m.Kind == PhysMsgKind::Exit;
    GameObject* targets[2] = {sc->gameObject(), nullptr};
    Rigidbody2D* srb = self->Body && !self->Body->Dead ? self->Body->Rb : nullptr;
    Rigidbody2D* orb = other->Body && !other->Body->Dead ? other->Body->Rb : nullptr;
    if (srb && srb->gameObject() != targets[0]) targets[1] = srb->gameObject();

    Collision2D col;
    if (!m.Trigger) {
        col.collider_ = oc;
        col.otherCollider_ = sc;
        col.rigidbody_ = orb;
        col.otherRigidbody_ = srb;
        b2Vec2 rel = selfIsA ? m.VelB - m.VelA : m.VelA - m.VelB;
        col.relativeVelocity_ = ToV2(rel);
        for (int k = 0; k < m.ContactCount; ++k) {
            const PhysContact& s = Contacts[static_cast<size_t>(m.ContactBegin + k)];
            ContactPoint2D cp;
            cp.Point = ToV2(s.Point);
            cp.Normal = ToV2(selfIsA ? -s.Normal : s.Normal);
            cp.Separation = s.Separation;
            if (col.count_ < Collision2D::kInlineContacts)
                col.inline_[col.count_] = cp;
            else
                col.more_.push_back(cp);
            ++col.count_;
        }
    }

    for (GameObject* go : targets) {
        if (!go || !go->ActiveInHierarchy() || go->IsDestroying()) continue;
        size_t base = Scratch.size();
        for (const auto& c : go->Components()) {
            c->GetLife()->AddRef();
            Scratch.push_back({c.get(), c->GetLife()});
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
            } else {
                switch (m.Kind) {
                    case PhysMsgKind::Enter: c->OnCollisionEnter2D(col); break;
                    case PhysMsgKind::Stay: c->OnCollisionStay2D(col); break;
                    case PhysMsgKind::Exit: c->OnCollisionExit2D(col); break;
                }
            }
        }
        for (size_t i = base; i < end; ++i) Scratch[i].second->Release();
        Scratch.resize(base);
        if (stop) return;
    }
}

}  // namespace engine
