/*
 * Keeps the objects and components of the one current world and drives them frame by frame.
 * Objects are owned by objects_ and components by their object, while the working lists hold plain
 * pointers, so a destroy marks things dead first, clears the lists next and frees the memory last.
 * Frame runs the phases in a set order, from input and starts through updates and routines to
 * rendering. Hooks may create, hide or destroy objects while a walk is under way, which is why
 * walks hold lives, keep scratch lists per depth or leave null entries behind.
 */
#include "engine/world.h"

#include <algorithm>
#include <cassert>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/threads.h"

namespace engine {

namespace {
World* g_world = nullptr;
// Slack for comparing summed times with a due time. Ten steps of 0.1 add up to slightly less than
// 1.0 in a double; without the slack, a wait of one second would take an eleventh step.
constexpr double kTimeEps = 1e-7;
}  // namespace

namespace {
// The components of a subtree, held alive while hooks run over them (a hook may
// destroy any of them), in lists the caller keeps for reuse.
struct HeldComponents {
    std::vector<Component*>& list;
    std::vector<Life*>& lives;
    HeldComponents(std::vector<Component*>& l, std::vector<Life*>& v) : list(l), lives(v) {
        list.clear();
        lives.clear();
    }
    // A copy would release the same lives a second time in its destructor.
    HeldComponents(const HeldComponents&) = delete;
    void Add(Component* c) {
        // The reference keeps the Life record readable after the component's own memory is gone.
        // Alive reads the flag from that record, so it can be asked before the component pointer
        // is touched.
        c->GetLife()->AddRef();
        list.push_back(c);
        lives.push_back(c->GetLife());
    }
    bool Alive(size_t i) const { return lives[i]->Alive; }
    ~HeldComponents() {
        for (Life* l : lives) l->Release();
        list.clear();
        lives.clear();
    }
};
}  // namespace

// The world makes itself current before it creates its systems, so one that calls World::Get()
// while being set up finds it. Both systems exist from here on; Frame relies on that when it uses
// SceneSystem without a null check.
World::World() {
    assert(!g_world && "one world at a time");
    g_world = this;
    GetSystem<InputSystem>();
    GetSystem<SceneSystem>();
}

// Objects go first, while the systems are still there to be told of each death and World::Get()
// still works for the OnDestroy hooks.
World::~World() {
    DestroyEverything();
    systems_.clear();
    ordered_.clear();
    if (g_world == this) g_world = nullptr;
}

World& World::Get() {
    assert(g_world && "no world: create an App or TestApp first");
    return *g_world;
}
World* World::Current() { return g_world; }

// The sort is stable, so systems with the same Order() keep the order they already stood in.
void World::SortSystems() {
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](System* a, System* b) { return a->Order() < b->Order(); });
}

// ---- objects -------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, bool ui) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    // The map is keyed by the object's own address, so ProcessDestroys can take ownership back out
    // with nothing but the pointer.
    objects_.emplace(go, std::move(owned));
    std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    go->transform_ = t.get();
    go->AttachComponent(std::move(t), 0, ui ? detail::KindOf<RectTransform>() : detail::KindOf<Transform>());
    StructureChanged(ui || (parent && parent->IsRect()));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        // The new object takes over its parent's state as a bare flag. No hooks are due: it has
        // just its Transform, and RegisterComponent calls none for that.
        go->activeInHierarchy_ = parent->gameObject()->ActiveInHierarchy();
        go->transform_->OnParentRectChanged();
        go->transform_->MarkDirty();
    } else {
        roots_.push_back(go);
    }
    return go;
}

void World::RegisterComponent(Component* c) {
    c->createdFrame_ = frame_;
    // Serials grow with each registration, so "made after this point" is a comparison with a
    // remembered serial, as StartCreatedSince does with its mark.
    c->serial_ = ++componentSerial_;
    StructureChanged(c->gameObject_->transform_ && c->gameObject_->transform_->IsRect());
    all_.push_back(c);
    // Bit h of the mask puts the component in hooked_[h]: a mask of 5 means lists 0 and 2.
    // RunUpdates then walks just the components that have the hook.
    for (int h = 0; h < 3; ++h)
        if (c->hookMask_ & (1u << h)) hooked_[h].push_back(c);
    // Transforms count as awake and started from the beginning, so they stay out of the start and
    // build lists.
    if (ComponentAs<Transform>(c)) {
        c->awoken_ = true;
        c->started_ = true;
        return;
    }
    // A component on a hidden object is queued too. RunStarts keeps it in the list until it is
    // awake, enabled and active.
    pendingStart_.push_back(c);
    // While a build is open, Awake waits for EndBuild, so the hooks find the finished hierarchy
    // and not a half-built one.
    if (buildDepth_ > 0) {
        buildList_.push_back(c);
        return;
    }
    if (c->gameObject_->ActiveInHierarchy()) AwakeAndEnable(c);
}

void World::BeginBuild() { ++buildDepth_; }

// Builds nest, and the outermost end does the waking, in creation order. The list is swapped out
// first because an Awake may open a build of its own and fill buildList_ again. An earlier Awake
// may also have hidden, destroyed or already woken a later component, so each one is checked again
// just before its turn.
void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Component*> list;
    list.swap(buildList_);
    std::vector<Component*> heldList;
    std::vector<Life*> heldLives;
    HeldComponents held(heldList, heldLives);
    for (Component* c : list) held.Add(c);
    for (size_t i = 0; i < held.list.size(); ++i) {
        Component* c = held.list[i];
        if (held.Alive(i) && !c->retired_ && !c->awoken_ && !c->IsDestroying() &&
            c->gameObject_->ActiveInHierarchy())
            AwakeAndEnable(c);
    }
}

// Lists the parent before its children and goes into dead ones too; CollectLiveSubtree is the
// variant that leaves those out.
void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    for (Transform* c : go->transform_->children_) CollectSubtree(c->gameObject(), out);
}

static bool InBuild(const std::vector<Component*>& list, Component* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}


// Marks the subtree under `go` active or inactive in the hierarchy (children whose
// own flag keeps them hidden stay as they are), collecting it in hierarchy order.
void World::SwitchSubtree(GameObject* go, bool active, std::vector<GameObject*>& nodes, std::vector<GameObject*>& stack) {
    nodes.clear();
    stack.clear();
    stack.push_back(go);
    go->activeInHierarchy_ = active;
    bool ui = false;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        nodes.push_back(g);
        ui = ui || g->transform_->IsRect();
        auto& ch = g->transform_->children_;
        // Children are pushed last to first because the stack hands them back in reverse: with
        // children A and B, A and its whole subtree come out before B.
        for (size_t i = ch.size(); i-- > 0;) {
            GameObject* c = ch[i]->gameObject();
            // Showing skips a child whose own flag is off, and hiding skips one already hidden.
            // Nothing below a skipped child is visited, so its descendants get no hooks from this
            // switch.
            bool switches = active ? c->activeSelf_ && !c->activeInHierarchy_ : c->activeInHierarchy_;
            if (switches) {
                c->activeInHierarchy_ = active;
                stack.push_back(c);
            }
        }
    }
    StructureChanged(ui);
}

// Awake runs once in a component's life. The conditions for OnEnable are read after it, since
// Awake may have disabled, hidden or retired the component. Both flags are set ahead of their
// hooks, so a nested call can't run the same hook twice.
void World::AwakeAndEnable(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (!c->retired_ && c->enabled_ && !c->onEnableCalled_ && c->gameObject_->activeInHierarchy_ &&
        !c->IsDestroying()) {
        c->onEnableCalled_ = true;
        c->OnEnable();
    }
}

void World::Activate(GameObject* go) {
    // Mark the subtree active first, then run the hooks in hierarchy order.
    if (switchScratch_.size() <= switchDepth_) switchScratch_.resize(switchDepth_ + 1);
    // A hook may show or hide something else, so each nesting depth has its own scratch lists.
    // This reference stays in use while a nested call grows switchScratch_, so the container has
    // to be one that leaves its elements in place when it grows.
    SwitchScratch& sc = switchScratch_[switchDepth_++];
    std::vector<GameObject*>& nodes = sc.Nodes;
    SwitchSubtree(go, true, nodes, sc.Stack);
    HeldComponents held(sc.Held, sc.Lives);
    for (GameObject* g : nodes)
        for (auto& c : g->components_) held.Add(c.get());
    for (size_t i = 0; i < held.list.size(); ++i) {
        Component* c = held.list[i];
        // The life is asked first: if an earlier hook destroyed this component, the pointer may no
        // longer be read.
        if (!held.Alive(i) || c->retired_ || c->IsDestroying()) continue;
        // An earlier hook may have hidden this object again.
        if (!c->gameObject_->activeInHierarchy_) continue;
        // Components of an open build are left to EndBuild, which wakes them in creation order.
        if (buildDepth_ > 0 && InBuild(buildList_, c)) continue;
        AwakeAndEnable(c);
    }
    --switchDepth_;
}

// The mirror of Activate: the flags of the subtree change first, then OnDisable runs and routines
// stop. Delayed calls are not cancelled here, so they still come due while their owner is hidden.
void World::Deactivate(GameObject* go) {
    if (switchScratch_.size() <= switchDepth_) switchScratch_.resize(switchDepth_ + 1);
    SwitchScratch& sc = switchScratch_[switchDepth_++];
    std::vector<GameObject*>& nodes = sc.Nodes;
    SwitchSubtree(go, false, nodes, sc.Stack);
    HeldComponents held(sc.Held, sc.Lives);
    for (GameObject* g : nodes)
        for (auto& c : g->components_) held.Add(c.get());
    for (size_t i = 0; i < held.list.size(); ++i) {
        Component* c = held.list[i];
        if (!held.Alive(i)) continue;
        if (c->gameObject_->activeInHierarchy_) continue;  // shown again by a handler
        DisableComponent(c);
        StopRoutinesOf(c);
    }
    --switchDepth_;
}

// Without a previous Awake nothing happens: OnEnable must not come before it, and AwakeAndEnable
// sends both later. enabled_ isn't read here, so that is up to the caller.
void World::EnableComponent(Component* c) {
    if (!c->awoken_ || c->retired_ || !c->gameObject_->ActiveInHierarchy()) return;
    if (!c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
    }
}

// OnDisable answers an earlier OnEnable: a component that never got the one doesn't get the other,
// and repeated calls do nothing. A retired component has its flag cleared without the hook.
void World::DisableComponent(Component* c) {
    if (c->onEnableCalled_) {
        StructureChanged(c->gameObject_->transform_->IsRect());
        c->onEnableCalled_ = false;
        if (!c->retired_) c->OnDisable();
    }
}

void World::SetPersistent(GameObject* go) {
    Transform* t = go->transform_;
    if (t->Parent()) {
        // Only roots survive a load; like the platform, keep the whole tree.
        go = t->Root()->gameObject();
    }
    // The root carries the flag for its tree, as DestroySceneObjects looks at roots alone.
    go->persistent_ = true;
}

void World::AddRoot(GameObject* go) {
    if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}
void World::RemoveRoot(GameObject* go) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> tree;
    for (GameObject* r : roots_) {
        tree.clear();
        CollectSubtree(r, tree);
        for (GameObject* g : tree)
            if (!g->IsDestroying() && (includeInactive || g->activeInHierarchy_)) out.push_back(g);
    }
    return out;
}

// The first name picks a root and the rest is searched below it: "A/B/C" looks for "B/C" under
// root "A". Roots may share a name, so when one lacks the path or its match is inactive, the next
// root of that name is tried. A leading slash is ignored.
GameObject* World::FindByPath(std::string_view path, bool includeInactive) const {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->IsDestroying() || r->name() != first) continue;
        Transform* t = r->transform_;
        if (slash != std::string_view::npos) t = t->Find(path.substr(slash + 1));
        if (!t) continue;
        GameObject* g = t->gameObject();
        if (includeInactive || g->activeInHierarchy_) return g;
    }
    return nullptr;
}

// Flags the whole subtree at the moment of the request, though its hooks and its death come later
// in ProcessDestroys. A later request for a child is then ignored, since the child goes with its
// parent.
void World::MarkDestroyRequested(GameObject* go) {
    StructureChanged(go->transform_->IsRect());
    go->GetLife()->DestroyRequested = true;
    for (auto& c : go->components_) c->GetLife()->DestroyRequested = true;
    for (Transform* ch : go->transform_->children_) MarkDestroyRequested(ch->gameObject());
}

void World::RequestDestroy(Object* obj, double delay) {
    if (delay > 0) {
        // The wait holds the Life record, not the object. If the object dies sooner by other
        // means, Frame sees that in the record and drops the entry without touching the pointer.
        obj->GetLife()->AddRef();
        delayedDestroys_.push_back({obj->GetLife(), obj, time + delay});
        return;
    }
    if (obj->GetLife()->DestroyRequested) return;
    obj->GetLife()->DestroyRequested = true;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        MarkDestroyRequested(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        StructureChanged(c->gameObject_->transform_->IsRect());
    destroyQueue_.push_back(obj);
}

// Works through the whole waiting queue, not just this object, so destroys asked for earlier take
// effect here as well.
void World::DestroyNow(Object* obj) {
    if (!obj->IsAlive()) return;
    RequestDestroy(obj, 0);
    ProcessDestroys();
}

void World::DestroyComponentNow(Component* c) {
    DisableComponent(c);
    StopRoutinesOf(c);
    CancelInvokes(c);
    // A component that was never woken has nothing to undo, so it gets no OnDestroy.
    if (c->awoken_ && !c->retired_) c->OnDestroy();
}

// Children destroyed earlier in a batch stay in children_ until PruneDead runs; skipping them
// keeps their hooks from running twice.
void World::CollectLiveSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    for (Transform* c : go->transform_->children_)
        if (c->IsAlive()) CollectLiveSubtree(c->gameObject(), out);
}

// Destroys run in batches. Object after object gets its hooks, its systems' notices and
// its death; taking the dead out of their parents' child lists and out of the world's
// lists happens once per batch, and the memory is freed once the outermost batch is over. So destroying N objects in a frame costs O(N), and nothing
// walking a list in the meantime (an Update loop, a Start walk) meets freed memory.
void World::ProcessDestroys() {
    if (destroyQueue_.empty()) return;
    // A hook may call DestroyNow and come back in here, so each depth works with its own batch and
    // tree lists, and the outermost call alone frees memory.
    const size_t depth = destroyDepth_++;
    if (scratch_.size() <= depth) scratch_.resize(depth + 1);
    std::vector<Object*>& batch = scratch_[depth].Batch;
    std::vector<GameObject*>& tree = scratch_[depth].Tree;
    while (!destroyQueue_.empty()) {
        batch.clear();
        // Hooks that ask for more destroys fill the emptied queue, and the loop takes those as the
        // next batch.
        batch.swap(destroyQueue_);
        for (Object* obj : batch) {
            // It may have died earlier in this batch as part of a parent's subtree. Reading it is
            // still fine, because the dead are not freed until the end.
            if (!obj->IsAlive()) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                tree.clear();
                CollectLiveSubtree(go, tree);
                std::reverse(tree.begin(), tree.end());  // children first
                // OnDisable runs over the whole tree before the first OnDestroy, so no OnDestroy
                // here meets a part of the tree that is still enabled.
                for (GameObject* g : tree)
                    for (auto& c : g->components_) DisableComponent(c.get());
                // Walking by index lets an OnDestroy add a component to this object, which may
                // move the list, without breaking the loop.
                for (GameObject* g : tree)
                    for (size_t i = 0; i < g->components_.size(); ++i) {
                        Component* c = g->components_[i].get();
                        StopRoutinesOf(c);
                        CancelInvokes(c);
                        if (c->awoken_ && !c->retired_) c->OnDestroy();
                    }
                // The systems are told before the Alive flags drop, so they can still look at the
                // objects and their components.
                ForEachSystem([&](System* s) {
                    for (GameObject* g : tree) s->OnObjectDestroyed(g);
                });
                // Out of its parent's children (or the roots) at the end of this batch.
                Transform* t = go->transform_;
                if (Transform* p = t->parent_) {
                    // The flag queues each parent once: one that loses 100 children in a batch has
                    // its child list filtered a single time.
                    if (!p->pruneQueued_) {
                        p->pruneQueued_ = true;
                        pruneParents_.push_back(p);
                    }
                } else {
                    pruneRoots_ = true;
                }
                for (GameObject* g : tree) {
                    for (auto& c : g->components_) c->GetLife()->Alive = false;
                    g->GetLife()->Alive = false;
                    // Ownership moves from the map to the graveyard, so the object is out of the
                    // world but its memory stays readable.
                    auto node = objects_.extract(g);
                    if (!node.empty()) graveyard_.push_back(std::move(node.mapped()));
                }
                compactNeeded_ = true;
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                if (ComponentAs<Transform>(c)) {
                    Debug::LogError("Can't destroy Transform component; destroy the object instead");
                    // The request is taken back along with the refusal, or the Transform would
                    // stay marked as going away.
                    c->GetLife()->DestroyRequested = false;
                    continue;
                }
                DestroyComponentNow(c);
                ForEachSystem([&](System* s) { s->OnComponentDestroyed(c); });
                c->GetLife()->Alive = false;
                compactNeeded_ = true;
                auto& list = c->gameObject_->components_;
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].get() == c) {
                        // The component is parked rather than freed, since a walk further up the
                        // stack may still hold its pointer.
                        deadComponents_.push_back(std::move(list[i]));
                        list.erase(list.begin() + static_cast<long>(i));
                        break;
                    }
            }
        }
        PruneDead();
    }
    if (--destroyDepth_ > 0) return;
    // This has to come before the memory is freed: Compact asks the dead components themselves
    // whether they are alive.
    Compact();
    // Children first, as the hooks ran.
    for (auto& go : graveyard_) {
        // The children were freed before their parent, so its list may hold stale pointers; it is
        // emptied before the parent's own destructor runs.
        go->transform_->children_.clear();
        go.reset();
    }
    graveyard_.clear();
    deadComponents_.clear();
}

void World::PruneDead() {
    auto dead = [](Transform* t) { return !t->IsAlive(); };
    // A queued parent may itself have died in the batch, which does no harm as its memory is still
    // held.
    for (Transform* p : pruneParents_) {
        p->pruneQueued_ = false;
        auto& ch = p->children_;
        ch.erase(std::remove_if(ch.begin(), ch.end(), dead), ch.end());
    }
    pruneParents_.clear();
    if (pruneRoots_) {
        pruneRoots_ = false;
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](GameObject* g) { return !g->IsAlive(); }),
                     roots_.end());
    }
}

void World::Compact() {
    if (!compactNeeded_) return;
    auto dead = [](Component* c) { return !c || !c->IsAlive(); };
    // During a walk compactNeeded_ stays set, so the next Compact outside a walk removes the null
    // entries.
    if (updateWalks_ > 0) {
        // An update walk holds places in the lists: their dead entries become null now
        // and are taken out after the walk.
        for (auto* l : {&all_, &hooked_[0], &hooked_[1], &hooked_[2]})
            for (Component*& c : *l)
                if (c && !c->IsAlive()) c = nullptr;
    } else {
        compactNeeded_ = false;
        for (auto* l : {&all_, &hooked_[0], &hooked_[1], &hooked_[2]})
            l->erase(std::remove_if(l->begin(), l->end(), dead), l->end());
    }
    // This list can shrink even while Starts run, because RunStarts walks startScratch_ and leaves
    // pendingStart_ for newcomers.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead),
                        pendingStart_.end());
    // The list RunStarts is walking keeps its places: its dead entries become null.
    if (startsRunning_)
        for (Component*& c : startScratch_)
            if (c && !c->IsAlive()) c = nullptr;
    buildList_.erase(std::remove_if(buildList_.begin(), buildList_.end(), dead), buildList_.end());
}

// Systems hear of the unload while the scene's objects still exist. Roots marked persistent are
// passed over, and their trees with them.
void World::DestroySceneObjects() {
    ForEachSystem([&](System* s) { s->OnSceneUnloading(); });
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (!r->persistent_) RequestDestroy(r, 0);
    ProcessDestroys();
}

void World::DestroyEverything() {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) RequestDestroy(r, 0);
    ProcessDestroys();
    for (auto& dd : delayedDestroys_) dd.life->Release();
    delayedDestroys_.clear();
    // Calls still waiting hold their owners' lives, as delayed destroys do.
    for (auto& e : invokes_) e->OwnerLife->Release();
    invokes_.clear();
    // The coroutine frames are destroyed before runnerStore_ frees the runners, since each root
    // frame's promise points at its runner.
    for (RoutineRunner* r : byId_) {
        r->Stack.clear();
        r->Root = Routine();
    }
    byId_.clear();
    freeRunners_.clear();
    runnerStore_.clear();
    waitMain_.clear();
    waitFixed_.clear();
    waitEnd_.clear();
    deadRunners_.clear();
}

// The walk goes over a copy, as a handler may create components and grow all_. Entries can be null
// when this is called during an update walk, where Compact blanks the dead in place.
void World::SendApplicationPause(bool paused) {
    std::vector<Component*> list = all_;
    for (Component* c : list)
        if (c && c->IsAlive() && c->awoken_ && !c->retired_) c->OnApplicationPause(paused);
}
void World::SendApplicationFocus(bool focused) {
    std::vector<Component*> list = all_;
    for (Component* c : list)
        if (c && c->IsAlive() && c->awoken_ && !c->retired_) c->OnApplicationFocus(focused);
}
void World::SendApplicationQuit() {
    std::vector<Component*> list = all_;
    for (Component* c : list)
        if (c && c->IsAlive() && c->awoken_ && !c->retired_) c->OnApplicationQuit();
}

// ---- routines ------------------------------------------------------------------------

Coroutine World::StartRoutine(Component* owner, Routine r) {
    if (!r.handle()) return {};
    if (!owner->gameObject_->ActiveInHierarchy()) {
        Debug::LogError(Format(
            "Coroutine couldn't be started because the the game object '{0}' is inactive!",
            owner->name()));
        return {};
    }
    RoutineRunner* raw;
    if (!freeRunners_.empty()) {
        raw = freeRunners_.back();
        freeRunners_.pop_back();
        // A fresh runner that keeps its stack's room.
        std::vector<Routine::Handle> stack = std::move(raw->Stack);
        *raw = RoutineRunner{};
        raw->Stack = std::move(stack);
        raw->Stack.clear();
    } else {
        runnerStore_.push_back(std::make_unique<RoutineRunner>());
        raw = runnerStore_.back().get();
    }
    raw->Owner = owner;
    // A reused runner gets a new id, so a Coroutine kept from its earlier use no longer finds it.
    raw->Id = ++nextRoutineId_;
    raw->Root = std::move(r);
    Routine::Handle h = raw->Root.handle();
    h.promise().runner = raw;
    raw->Stack.push_back(h);
    owner->routines_.push_back(raw);
    byId_.push_back(raw);  // ids only grow: the list stays in order
    int id = raw->Id;
    // The body runs up to its first suspension inside this call, so a routine that never waits is
    // already over when the caller gets its id.
    Resume(raw);
    return Coroutine{id};
}

void World::Resume(RoutineRunner* r) {
    r->Running = true;
    r->Waiting = false;
    // The top of the stack is the innermost routine being awaited, and that is the one that
    // continues. Running is set around it because a coroutine frame must not be destroyed while it
    // executes: a stop from inside leaves a flag, and the finish follows below.
    r->Stack.back().resume();
    r->Running = false;
    if (r->Done || r->Stopped) FinishRunner(r);
}

void World::FinishRunner(RoutineRunner* r) {
    if (r->Running) return;  // finished when it next suspends
    Component* owner = r->Owner;
    if (owner) {
        auto& list = owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), r), list.end());
        r->Owner = nullptr;
    }
    // Destroying the root frame also destroys the nested routines it awaits.
    r->Stack.clear();
    r->Root = Routine();
    r->Predicate = nullptr;
    r->Op.reset();
    if (!r->Done) r->Stopped = true;
    // Finished lets a runner into deadRunners_ once. Entered twice, it would land in freeRunners_
    // twice and be given to two routines.
    if (r->Finished) return;
    r->Finished = true;
    // It can't be reused yet, as the wait lists and byId_ may still point to it.
    // CollectDeadRunners clears those first.
    deadRunners_.push_back(r);
}

// A binary search that counts on byId_ being in rising order. With ids 3, 7 and 9, looking for 8
// lands on 9, which doesn't match, so the result is null.
RoutineRunner* World::FindRunner(int id) const {
    auto it = std::lower_bound(byId_.begin(), byId_.end(), id, [](RoutineRunner* r, int x) { return r->Id < x; });
    return it != byId_.end() && (*it)->Id == id ? *it : nullptr;
}

void World::StopRoutine(int id) {
    RoutineRunner* r = FindRunner(id);
    if (!r) return;
    if (r->Done || r->Stopped) return;
    r->Stopped = true;
    FinishRunner(r);
}

void World::StopRoutinesOf(Component* c) {
    // Each stop takes its routine out of the owner's list, so they are stopped from a
    // copy: on the stack for the usual few, so hiding a pooled object costs nothing.
    constexpr size_t kFew = 8;
    RoutineRunner* few[kFew];
    std::vector<RoutineRunner*> many;
    const size_t n = c->routines_.size();
    RoutineRunner** list = few;
    if (n > kFew) {
        many = c->routines_;
        list = many.data();
    } else {
        std::copy(c->routines_.begin(), c->routines_.end(), few);
    }
    for (size_t i = 0; i < n; ++i) {
        RoutineRunner* r = list[i];
        // Finishing one routine destroys its frame, and destructors in there may stop another one
        // in the copy, so the flags are read again each time.
        if (r->Done || r->Stopped) continue;
        r->Stopped = true;
        FinishRunner(r);
    }
}

bool World::IsRoutineRunning(int id) const {
    RoutineRunner* r = FindRunner(id);
    return r && !r->Done && !r->Stopped;
}

void World::EnqueueWait(RoutineRunner* r) {
    if (r->Stopped || r->Done) return;
    r->WaitFrame = frame_;
    r->Seq = ++waitSeq_;
    r->Waiting = true;
    switch (r->Kind) {
        case WaitKind::FixedUpdate:
            // For this kind Until holds a step count, not a time. A wait made in a FixedUpdate
            // while the count is 7 is ready at the end of that same step, when the count is 8.
            r->Until = static_cast<double>(fixedStepCount_);
            waitFixed_.push_back(r);
            break;
        case WaitKind::EndOfFrame:
            waitEnd_.push_back(r);
            break;
        default:
            waitMain_.push_back(r);
            break;
    }
}

void World::ResumeWaits(std::vector<RoutineRunner*>& list, WaitPhase phase) {
    if (list.empty()) return;
    // Three lists take turns (the walked one, the kept one, the one new waits go to), so
    // a frame that resumes routines allocates nothing once they have grown.
    const int p = static_cast<int>(phase);
    std::vector<RoutineRunner*>& cur = waitWalk_[p];
    std::vector<RoutineRunner*>& keep = waitKeep_[p];
    cur.clear();
    cur.swap(list);
    keep.clear();
    for (RoutineRunner* r : cur) {
        if (r->Done || r->Stopped || !r->Waiting) continue;
        bool ready = false;
        // Waits on time, a frame or a predicate don't end in the frame they began, even when their
        // time is already up. Async has no such rule: a finished operation lets its routine go on
        // in the same frame.
        bool laterFrame = r->WaitFrame < frame_;
        switch (r->Kind) {
            case WaitKind::Scaled: ready = laterFrame && time + kTimeEps >= r->Until; break;
            case WaitKind::Realtime: ready = laterFrame && realtime + kTimeEps >= r->Until; break;
            case WaitKind::NextFrame: ready = laterFrame; break;
            case WaitKind::Until: ready = laterFrame && (!r->Predicate || r->Predicate()); break;
            case WaitKind::While: ready = laterFrame && !(r->Predicate && r->Predicate()); break;
            case WaitKind::Async: ready = !r->Op || r->Op->IsDone; break;
            case WaitKind::FixedUpdate: ready = phase == WaitPhase::Fixed && static_cast<double>(fixedStepCount_) > r->Until; break;
            case WaitKind::EndOfFrame: ready = phase == WaitPhase::End; break;
        }
        if (r->Done || r->Stopped) continue;  // a predicate may have stopped it
        if (!ready) {
            keep.push_back(r);
            continue;
        }
        Resume(r);
    }
    // Waits kept from before go ahead of those made during the walk, so routines resume in the
    // order they began waiting.
    keep.insert(keep.end(), list.begin(), list.end());
    list.swap(keep);
}

void World::CollectDeadRunners() {
    if (deadRunners_.empty()) return;
    auto gone = [](RoutineRunner* r) { return r->Done || r->Stopped; };
    // The lists tell the dead by their Done and Stopped flags, so this must happen before a runner
    // is reused, when StartRoutine resets them.
    for (auto* l : {&waitMain_, &waitFixed_, &waitEnd_})
        l->erase(std::remove_if(l->begin(), l->end(), gone), l->end());
    byId_.erase(std::remove_if(byId_.begin(), byId_.end(), gone), byId_.end());
    for (RoutineRunner* r : deadRunners_) {
        r->Stack.clear();
        r->Root = Routine();
        r->Predicate = nullptr;
        r->Op.reset();
        freeRunners_.push_back(r);
    }
    deadRunners_.clear();
}

// ---- delayed calls -------------------------------------------------------------------

void World::AddInvoke(Component* owner, double delay, double repeat, std::function<void()> fn) {
    auto e = std::make_unique<InvokeEntry>();
    e->Owner = owner;
    e->OwnerLife = owner->GetLife();
    // The entry holds the owner's life until RunInvokes erases it or DestroyEverything clears the
    // list.
    e->OwnerLife->AddRef();
    // A negative delay counts as zero. Frame below still keeps the call out of the frame it was
    // added in.
    e->At = time + std::max(0.0, delay);
    e->Repeat = repeat;
    e->Fn = std::move(fn);
    e->Frame = frame_;
    owner->hasInvokes_ = true;
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(Component* owner) {
    if (!owner->hasInvokes_) return;
    owner->hasInvokes_ = false;
    // Entries are marked and not erased, because the cancel may come from a call that RunInvokes
    // is making while it walks this list.
    for (auto& e : invokes_)
        if (e->Owner == owner) e->Cancelled = true;
}

bool World::HasInvokes(const Component* owner) const {
    if (!owner->hasInvokes_) return false;
    for (auto& e : invokes_)
        if (e->Owner == owner && !e->Cancelled) return true;
    return false;
}

void World::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->Cancelled || !e->OwnerLife->Alive) {
            e->Cancelled = true;
            continue;
        }
        if (e->Frame >= frame_ || time + kTimeEps < e->At) continue;
        if (e->Repeat > 0) {
            // The next time is counted from the due time, not from now, so lateness doesn't add
            // up: due at 1.0, repeating every 0.5 and run at 1.02, it is next due at 1.5. A late
            // call runs once per frame until it has caught up.
            e->At += e->Repeat;
        } else {
            e->Cancelled = true;
        }
        auto fn = e->Fn;  // the entry may be cancelled by its own call
        fn();
    }
    // Erasing waits until the calls are over. The predicate also gives back the owner's life, and
    // remove_if asks it once per entry.
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const std::unique_ptr<InvokeEntry>& e) {
                                      if (!e->Cancelled) return false;
                                      e->OwnerLife->Release();
                                      return true;
                                  }),
                   invokes_.end());
}

// ---- frame ---------------------------------------------------------------------------

void World::RunStarts(bool sinceMark, unsigned long long mark) {
    if (pendingStart_.empty()) return;
    // Walk the pending list while Starts append new components to pendingStart_; the
    // ones not ready yet go back in front of those, in creation order. The two buffers
    // swap roles, so a frame with pending Starts allocates nothing once they have grown.
    std::vector<Component*>& list = startScratch_;
    list.clear();
    list.swap(pendingStart_);
    startsRunning_ = true;
    size_t keep = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->IsAlive() || c->started_ || c->retired_) continue;
        // In a normal frame, components made in the same frame wait for the next one. With a mark
        // it is the other way round: those made after it start now, and older ones keep waiting.
        bool young = sinceMark ? c->serial_ <= mark : c->createdFrame_ >= frame_;
        if (young || !c->awoken_ || !c->enabled_ || c->IsDestroying() || !c->gameObject_->ActiveInHierarchy()) {
            // Those not ready are packed towards the front. keep never passes i, so no unread
            // entry is overwritten.
            list[keep++] = c;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    startsRunning_ = false;
    list.resize(keep);
    // Components made during the Starts were appended to pendingStart_.
    for (Component* c : pendingStart_)
        if (c && c->IsAlive()) list.push_back(c);
    pendingStart_.clear();
    pendingStart_.swap(list);
}

// Starts the components made after the mark without waiting a frame. Each round may bring new
// ones, so the list is checked again until none is ready.
void World::StartCreatedSince(unsigned long long mark) {
    // Starts may make further components; they start too before the frame is drawn.
    for (;;) {
        bool waiting = false;
        for (Component* c : pendingStart_)
            if (c->serial_ > mark && !c->started_ && !c->retired_ && c->awoken_ && c->enabled_ &&
                !c->IsDestroying() && c->gameObject_->ActiveInHierarchy())
                waiting = true;
        if (!waiting) return;
        RunStarts(true, mark);
    }
}

void World::RunUpdates(uint8_t bit) {
    // Bits 1, 2 and 4 choose lists 0, 1 and 2, the same order in which RegisterComponent filled
    // them.
    std::vector<Component*>& list = hooked_[bit == 1 ? 0 : bit == 2 ? 1 : 2];
    const size_t n = list.size();  // components made during the walk wait for their Start
    // A walk in progress makes Compact blank dead entries instead of removing them; otherwise
    // later components would slide forward and one would miss its update.
    ++updateWalks_;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !(c->hookMask_ & bit) || !c->started_ || !c->enabled_ || c->retired_ ||
            !c->gameObject_->activeInHierarchy_ || c->IsDestroying())
            continue;
        switch (bit) {
            case static_cast<uint8_t>(HookBits::Update): c->Update(); break;
            case static_cast<uint8_t>(HookBits::LateUpdate): c->LateUpdate(); break;
            default: c->FixedUpdate(); break;
        }
    }
    --updateWalks_;
}

void World::RunFixedSteps() {
    // Time too short for a step is carried over. With steps of 0.02, a frame of 0.05 runs two and
    // leaves 0.01; the next such frame has 0.06 and runs three.
    fixedAccumulator += deltaTime;
    while (fixedAccumulator + kTimeEps >= fixedDeltaTime) {
        fixedAccumulator -= fixedDeltaTime;
        inFixedStep = true;
        fixedTime += fixedDeltaTime;
        RunUpdates(static_cast<uint8_t>(HookBits::FixedUpdate));
        ForEachSystem([&](System* s) { s->OnFixedStep(); });
        // The count rises before the waits are looked at, which is what makes those from this
        // step's hooks ready.
        ++fixedStepCount_;
        inFixedStep = false;
        ResumeWaits(waitFixed_, WaitPhase::Fixed);
    }
}

void World::Frame(double realDt) {
    ++frame_;
    realtime += realDt;
    // A long stall is capped for game time but not for realtime. With a maximum of 0.1 and a
    // timeScale of 0.5, a frame of 2 s moves realtime by 2, unscaledTime by 0.1 and time by 0.05.
    double dt = std::min(realDt, maximumDeltaTime);
    unscaledDeltaTime = dt;
    unscaledTime += dt;
    deltaTime = dt * timeScale;
    time += deltaTime;

    // 1. input snapshot and pointer dispatch
    ForEachSystem([&](System* s) { s->OnInput(); });
    // 2. pending starts
    RunStarts();
    // 3. fixed steps with physics
    RunFixedSteps();
    // 4. updates
    RunUpdates(static_cast<uint8_t>(HookBits::Update));
    // 5. routines
    ResumeWaits(waitMain_, WaitPhase::Main);
    // 6. delayed calls and tweens
    RunInvokes();
    ForEachSystem([&](System* s) { s->OnTweens(); });
    // 7. late updates
    RunUpdates(static_cast<uint8_t>(HookBits::LateUpdate));
    // 8. end of frame
    ResumeWaits(waitEnd_, WaitPhase::End);
    for (size_t i = 0; i < delayedDestroys_.size();) {
        // A copy, because the entry is erased before its object and life are used. After an erase
        // the index stays, as the next entry has moved into this place.
        auto dd = delayedDestroys_[i];
        if (!dd.life->Alive) {
            dd.life->Release();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (time + kTimeEps >= dd.at) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            RequestDestroy(dd.obj, 0);
            dd.life->Release();
        } else {
            ++i;
        }
    }
    // This frame's destroys finish before a waiting scene load completes; the second call handles
    // those the load itself asked for.
    ProcessDestroys();
    FindSystem<SceneSystem>()->CompletePendingLoad();
    ProcessDestroys();
    MainThread::Pump();
    Settings::EndOfFrame();
    ForEachSystem([&](System* s) { s->OnEndOfFrame(); });
    // The routine walks of this frame are over, so the runners can go back for reuse.
    CollectDeadRunners();
    // This removes the null entries left by destroys during the update walks, before rendering
    // begins.
    Compact();
    // 9. render
    ForEachSystem([&](System* s) { s->OnRender(); });
}

}  // namespace engine
