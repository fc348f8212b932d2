#pragma once
// Reuse of often-made objects: one pool per template, found by the template's
// identity; a spawned object is found again on return by its own. Pools last for the
// run of the app and outlive scenes; members destroyed with their scene are skipped.
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"

namespace framework {

class PoolingSystem {
  public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool {
      public:
        Pool(const engine::Prefab& prefab, int initialQty);
        int _nextId = 1;
        engine::Prefab _template;
        std::deque<engine::Ref<engine::GameObject>> _inactive;  // oldest first
        std::unordered_set<int> MemberIDs;
        int StackCount() const { return static_cast<int>(_inactive.size()); }

        engine::GameObject* Spawn(engine::Vector3 position, engine::Quaternion rotation);
        void Despawn(engine::GameObject* obj);
        engine::GameObject* MakeMember(engine::Vector3 position, engine::Quaternion rotation,
                                       engine::Transform* parent);
    };

    static void Init(const engine::Prefab& prefab, int qty = DEFAULT_POOL_SIZE);
    static engine::GameObject* Spawn(const engine::Prefab& prefab);
    static engine::GameObject* Spawn(const engine::Prefab& prefab, engine::Vector3 position,
                                     engine::Quaternion rotation);
    // The spawned object's component of type T.
    template <class T>
    static T* Spawn(const engine::Prefab& prefab) {
        engine::GameObject* go = Spawn(prefab);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(const engine::Prefab& prefab, engine::Vector3 position,
                    engine::Quaternion rotation) {
        engine::GameObject* go = Spawn(prefab, position, rotation);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // An object of no pool is destroyed (with a log line).
    static void Despawn(engine::GameObject* obj);
    static std::vector<engine::GameObject*> Preload(const engine::Prefab& prefab, int qty,
                                                    engine::Transform* parent = nullptr);
    static void PoolPreLoad(const engine::Prefab& prefab, int qty, engine::Transform* parent);
    static int GetStackCount(const engine::Prefab* prefab);
    static void ClearPool();

  private:
    static std::unordered_map<const void*, Pool>& Pools();
};

// Returns its object to its pool a fixed time after each enabling.
class AutoDespawn : public engine::Component {
  public:
    float DespawnTime = 0.5f;
    float Timer = 0;
    void OnEnable() override { Timer = 0; }
    void Update() override;
};

}  // namespace framework
