#pragma once
// The world: every object, the frame loop's queues, the clocks and the engine's
// subsystems. One world exists at a time (the app's, or a test's).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

// A part of the engine that joins the frame at fixed points (physics, UI dispatch,
// tweens, rendering, audio). Systems are created on first use and live with the world.
class System {
public:
    virtual ~System() = default;
    virtual void OnInput() {}          // after the input snapshot
    virtual void OnFixedStep() {}      // after each round of FixedUpdate
    virtual void OnTweens() {}         // the tween phase
    virtual void OnEndOfFrame() {}     // after deferred destroys and scene loads
    virtual void OnRender() {}         // the last step of a frame
    virtual void OnObjectDestroyed(GameObject*) {}
    virtual void OnComponentDestroyed(Component*) {}
    virtual void OnSceneUnloading() {}
    // Lower runs first inside a phase.
    virtual int Order() const { return 0; }
};

struct RoutineRunner {
    Component* Owner = nullptr;
    int Id = 0;
    Routine Root;
    std::vector<Routine::Handle> Stack;  // the root, then nested routines it awaits
    bool Running = false;
    bool Stopped = false;
    bool Done = false;
    // The current wait.
    WaitKind Kind = WaitKind::NextFrame;
    double Until = 0;
    std::function<bool()> Predicate;
    AsyncHandle Op;
    long long WaitFrame = 0;
    unsigned long long Seq = 0;
    bool Waiting = false;
    bool Finished = false;  // handed back for reuse at the end of the frame
};

enum class WaitPhase { Main, Fixed, End };

struct InvokeEntry {
    Component* Owner = nullptr;
    Life* OwnerLife = nullptr;
    double At = 0;
    double Repeat = -1;  // < 0: once
    std::function<void()> Fn;
    bool Cancelled = false;
    long long Frame = 0;
};

class World {
public:
    World();
    ~World();
    static World& Get();
    static World* Current();

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent, bool ui);
    void RegisterComponent(Component* c);
    void RequestDestroy(Object* obj, double at);
    void DestroyNow(Object* obj);
    void SetPersistent(GameObject* go);
    const std::vector<GameObject*>& Roots() const { return roots_; }
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    std::vector<GameObject*> AllObjects(bool includeInactive) const;
    // Object by path "A/B/C" from the roots; inactive ones too when asked.
    GameObject* FindByPath(std::string_view path, bool includeInactive) const;

    // Activation changes: run Awake/OnEnable/OnDisable over a subtree.
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    // Objects made between Begin and End (a scene build, a prefab) get their Awake and
    // OnEnable at End, so builders can set fields first.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }
    // A mark in creation order; StartCreatedSince(mark) runs the pending Starts of every
    // component made after it (and of those their Starts make), so a loaded scene is
    // started before any frame draws it.
    unsigned long long CreationMark() const { return componentSerial_; }
    void StartCreatedSince(unsigned long long mark);

    // Counts of changes to what exists and shows: any object or component made, shown,
    // hidden, enabled, disabled, destroyed or moved in the hierarchy; and those among them
    // that touch the UI (a subtree holding a rectangle). Caches built from the scene (the
    // pointer targets) are good while their count stands.
    unsigned long long StructureVersion() const { return structureVersion_; }
    unsigned long long UiVersion() const { return uiVersion_; }
    void StructureChanged(bool ui) {
        ++structureVersion_;
        if (ui) ++uiVersion_;
    }

    // ---- routines and delayed calls ----
    Coroutine StartRoutine(Component* owner, Routine r);
    void StopRoutine(int id);
    void StopRoutinesOf(Component* c);
    bool IsRoutineRunning(int id) const;
    void EnqueueWait(RoutineRunner* r);
    void AddInvoke(Component* owner, double delay, double repeat, std::function<void()> fn);
    void CancelInvokes(Component* owner);
    bool HasInvokes(const Component* owner) const;

    // ---- frame ----
    // One frame: `realDt` seconds of wall time passed (the harness passes 1/60).
    void Frame(double realDt);
    long long FrameCount() const { return frame_; }
    void RunFixedSteps();  // exposed for the frame order only

    // ---- time ----
    double time = 0, unscaledTime = 0, realtime = 0;
    double deltaTime = 0, unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    float timeScale = 1;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
    double fixedTime = 0;

    // ---- systems ----
    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systems_.find(key);
        if (it == systems_.end()) {
            auto sys = std::make_unique<T>();
            T* raw = sys.get();
            systems_.emplace(key, std::move(sys));
            ordered_.push_back(raw);
            // A system made while a phase walks the list (a sound played from a
            // tween's callback) joins at the end; the order is restored afterwards.
            if (systemWalks_ == 0) SortSystems();
            else systemsUnsorted_ = true;
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<System*>& Systems() const { return ordered_; }

    // ---- hooks for the scene manager and app ----
    std::function<void()> OnEndOfFrameLoad;  // completes a requested scene load
    std::vector<std::function<void()>> EndOfFrameTasks;  // main-thread queue, settings
    void DestroySceneObjects();  // every non-persistent root
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void DestroyEverything();

private:
    friend class GameObject;
    void SortSystems();
    void AwakeAndEnable(Component* c);
    void SwitchSubtree(GameObject* go, bool active, std::vector<GameObject*>& nodes, std::vector<GameObject*>& stack);
    // Lists for showing and hiding subtrees, one set per nesting depth (a hook may show
    // or hide more), kept for reuse.
    struct SwitchScratch {
        std::vector<GameObject*> Nodes, Stack;
        std::vector<Component*> Held;
        std::vector<Life*> Lives;
    };
    std::deque<SwitchScratch> switchScratch_;
    size_t switchDepth_ = 0;
    template <class F>
    void ForEachSystem(F&& f) {
        ++systemWalks_;
        for (size_t i = 0; i < ordered_.size(); ++i) f(ordered_[i]);
        if (--systemWalks_ == 0 && systemsUnsorted_) {
            systemsUnsorted_ = false;
            SortSystems();
        }
    }
    void RunStarts(bool sinceMark = false, unsigned long long mark = 0);
    void RunUpdates(uint8_t bit);
    void ResumeWaits(std::vector<RoutineRunner*>& list, WaitPhase phase);
    void CollectDeadRunners();
    void RunInvokes();
    void ProcessDestroys();
    void MarkDestroyRequested(GameObject* go);
    void CollectLiveSubtree(GameObject* go, std::vector<GameObject*>& out) const;
    void PruneDead();
    void Compact();
    void FreeObject(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Resume(RoutineRunner* r);
    void FinishRunner(RoutineRunner* r);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> all_;           // creation order; null when gone
    // The components whose type has each per-frame hook, in creation order (null when
    // gone): a frame walks only those, however many others exist.
    std::vector<Component*> hooked_[3];
    std::vector<Component*> pendingStart_;  // creation order
    std::vector<Component*> startScratch_;  // the list RunStarts walks
    bool startsRunning_ = false;
    unsigned long long componentSerial_ = 0;
    std::vector<Component*> buildList_;
    int buildDepth_ = 0;
    struct DelayedDestroy {
        Life* life;
        Object* obj;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> destroyQueue_;
    bool compactNeeded_ = false;
    // Destroy batches: lists kept per nesting depth (a hook may destroy at once), the
    // parents whose child lists lost someone, and what is freed when the batch ends.
    struct DestroyScratch {
        std::vector<Object*> Batch;
        std::vector<GameObject*> Tree;
    };
    std::deque<DestroyScratch> scratch_;  // a deque: growing it keeps the outer batches' lists in place
    size_t destroyDepth_ = 0;
    std::vector<Transform*> pruneParents_;
    bool pruneRoots_ = false;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    int updateWalks_ = 0;

    // Runners are kept for reuse: a routine started in a frame allocates no runner once
    // the store has grown. byId_ holds the ones in use in order of their (growing) ids.
    std::vector<std::unique_ptr<RoutineRunner>> runnerStore_;
    std::vector<RoutineRunner*> freeRunners_, byId_;
    RoutineRunner* FindRunner(int id) const;
    std::vector<RoutineRunner*> waitMain_, waitFixed_, waitEnd_;
    // The lists a wait phase walks and keeps (their room is reused every frame).
    std::vector<RoutineRunner*> waitWalk_[3], waitKeep_[3];
    std::vector<RoutineRunner*> deadRunners_;
    int nextRoutineId_ = 0;
    unsigned long long waitSeq_ = 0;
    long long fixedStepCount_ = 0;

    std::vector<std::unique_ptr<InvokeEntry>> invokes_;

    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> ordered_;
    int systemWalks_ = 0;
    bool systemsUnsorted_ = false;
    long long frame_ = 0;
    unsigned long long structureVersion_ = 0, uiVersion_ = 0;
};

}  // namespace engine
