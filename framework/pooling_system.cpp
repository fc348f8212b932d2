/*
 * Keeps finished objects switched off for reuse rather than destroying them. A template's identity
 * picks its pool, which hands out the member that has waited longest and makes a new one only when
 * none is waiting. On return, the instance id recorded when a member was made leads back to its
 * pool, so callers pass just the object. The pool table belongs to the current world, and the
 * static methods share it through Pools().
 */
#include "framework/pooling_system.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace framework {

namespace {
// The pools of one run of the app (they live with the world).
struct PoolState : engine::System {
    std::unordered_map<const void*, PoolingSystem::Pool> Pools;
};
}  // namespace

std::unordered_map<const void*, PoolingSystem::Pool>& PoolingSystem::Pools() {
    return engine::World::Get().GetSystem<PoolState>().Pools;
}

PoolingSystem::Pool::Pool(const engine::Prefab& prefab, int /*initialQty*/) : _template(prefab) {}

engine::GameObject* PoolingSystem::Pool::MakeMember(engine::Vector3 position,
                                                    engine::Quaternion rotation,
                                                    engine::Transform* parent) {
    engine::GameObject* go = engine::Instantiate(_template, position, rotation, parent);
    if (!go) return nullptr;
    // The number counts up per pool: a template called Ball gives "Ball (1)", then "Ball (2)". The
    // id is recorded at birth because Despawn knows members by nothing else, and it stays recorded
    // while the object waits.
    go->SetName(engine::Format("{0} ({1})", _template.Name, _nextId++));
    MemberIDs.insert(go->GetInstanceID());
    return go;
}

engine::GameObject* PoolingSystem::Pool::Spawn(engine::Vector3 position,
                                               engine::Quaternion rotation) {
    engine::GameObject* obj = nullptr;
    while (!obj) {
        if (_inactive.empty()) {
            obj = MakeMember(position, rotation, nullptr);
            if (!obj) return nullptr;
            break;
        }
        // Members destroyed meanwhile (with their scene) are dropped.
        obj = _inactive.front().Get();
        // Popped before the check, so a dead entry leaves the queue for good and the loop ends at
        // a live member or, once the queue is empty, at a new one.
        _inactive.pop_front();
        if (obj && obj->IsDestroying()) obj = nullptr;
    }
    // Placed while a reused member is still inactive, so its OnEnable already sees the new
    // position.
    obj->transform()->SetPosition(position);
    obj->transform()->SetRotation(rotation);
    obj->SetActive(true);
    return obj;
}

void PoolingSystem::Pool::Despawn(engine::GameObject* obj) {
    if (!obj->ActiveSelf()) return;  // already back: never queued twice
    obj->SetActive(false);
    _inactive.emplace_back(obj);
}

void PoolingSystem::Init(const engine::Prefab& prefab, int qty) {
    if (!prefab) return;
    auto& pools = Pools();
    if (pools.find(prefab.Id()) == pools.end()) pools.emplace(prefab.Id(), Pool(prefab, qty));
}

engine::GameObject* PoolingSystem::Spawn(const engine::Prefab& prefab) {
    return Spawn(prefab, engine::Vector3(), engine::Quaternion());
}

engine::GameObject* PoolingSystem::Spawn(const engine::Prefab& prefab, engine::Vector3 position,
                                         engine::Quaternion rotation) {
    // Init comes first so that at() below finds a pool. For a null template it does nothing, and
    // the check that follows returns nullptr.
    Init(prefab, DEFAULT_POOL_SIZE);
    if (!prefab) {
        engine::Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    return Pools().at(prefab.Id()).Spawn(position, rotation);
}

void PoolingSystem::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    int id = obj->GetInstanceID();
    for (auto& [key, pool] : Pools())
        if (pool.MemberIDs.count(id)) {
            pool.Despawn(obj);
            return;
        }
    engine::Debug::Log(engine::Format(
        "Object '{0}' wasn't spawned from a pool. Destroying it instead.", obj->name()));
    engine::Destroy(obj);
}

std::vector<engine::GameObject*> PoolingSystem::Preload(const engine::Prefab& prefab, int qty,
                                                        engine::Transform* parent) {
    Init(prefab, qty);
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < qty; ++i) {
        // Nothing goes back until this loop is done, as returning each object at once would let
        // the next Spawn hand out the same one. With two live members waiting and qty 5, three are
        // made.
        engine::GameObject* go = Spawn(prefab);
        if (!go) break;
        if (parent) go->transform()->SetParent(parent);
        made.push_back(go);
    }
    for (engine::GameObject* go : made) Despawn(go);
    return made;
}

void PoolingSystem::PoolPreLoad(const engine::Prefab& prefab, int qty, engine::Transform* parent) {
    Init(prefab, 1);
    if (!prefab) return;
    Pool& pool = Pools().at(prefab.Id());
    for (int i = 0; i < qty; ++i) {
        // MakeMember bypasses the queue, so qty members are added even when others are already
        // waiting.
        engine::GameObject* go = pool.MakeMember(engine::Vector3(), engine::Quaternion(), parent);
        if (!go) break;
        go->SetActive(false);
        pool._inactive.emplace_back(go);
    }
}

int PoolingSystem::GetStackCount(const engine::Prefab* prefab) {
    if (!prefab || !*prefab) return 0;
    auto& pools = Pools();
    auto it = pools.find(prefab->Id());
    return it == pools.end() ? 0 : it->second.StackCount();
}

void PoolingSystem::ClearPool() {
    // Objects still in play lose their membership here, so a later Despawn destroys them.
    Pools().clear();
}

void AutoDespawn::Update() {
    Timer += engine::Time::DeltaTime();
    if (Timer >= DespawnTime) {
        Timer = 0;
        PoolingSystem::Despawn(gameObject());
    }
}

}  // namespace framework
