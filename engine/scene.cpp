/*
 * Keeps a catalogue of named scene builders, switches between scenes and instantiates prefabs.
 * LoadScene only records a request in the world's SceneSystem; CompletePendingLoad later carries
 * it out by destroying the old scene's objects and running the new builder. Scene builders,
 * prefabs and BuildBatch callbacks run between the world's BeginBuild and EndBuild. The catalogue
 * is one static list, while the active scene and the pending request live in the SceneSystem.
 */
#include "engine/scene.h"

#include "engine/log.h"

namespace engine {

namespace {
struct CatalogueEntry {
    std::string name;
    SceneBuilder builder;
};
std::vector<CatalogueEntry>& Catalogue() {
    static std::vector<CatalogueEntry> c;
    return c;
}
SceneSystem& Sys() { return World::Get().GetSystem<SceneSystem>(); }
}  // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    for (auto& e : Catalogue())
        if (e.name == name) {
            // Replacing the builder in place keeps the entry's position, which CompletePendingLoad
            // reports as the scene's build index.
            e.builder = std::move(builder);
            return;
        }
    Catalogue().push_back({name, std::move(builder)});
}

bool SceneManager::Has(const std::string& name) {
    for (auto& e : Catalogue())
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> r;
    for (auto& e : Catalogue()) r.push_back(e.name);
    return r;
}

AsyncHandle SceneManager::LoadScene(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Has(name)) {
        Debug::LogError(Format(
            "Scene '{0}' couldn't be loaded because it has not been added to the build settings",
            name));
        // The handle comes back already done, and an earlier pending request stays queued.
        op->IsDone = true;
        return op;
    }
    SceneSystem& s = Sys();
    // Only one request is kept: asking for A and then B before completion builds just B, and A's
    // handle is finished here so nothing waits on it forever.
    if (s.pendingOp) s.pendingOp->IsDone = true;  // superseded
    s.pending = name;
    s.hasPending = true;
    s.pendingOp = op;
    return op;
}

Scene SceneManager::GetActiveScene() {
    SceneSystem& s = Sys();
    // Until the first load completes this is an empty name with index -1, so IsValid() is false.
    return Scene{s.active, s.activeIndex};
}

bool SceneManager::LoadPending() { return Sys().hasPending; }
Event<std::string>& SceneManager::SceneLoaded() { return Sys().loaded; }
Event<std::string>& SceneManager::SceneUnloaded() { return Sys().unloaded; }

void SceneSystem::CompletePendingLoad() {
    if (!hasPending) return;
    // The request is moved to locals before any callback runs, so a LoadScene made by a handler or
    // builder queues a new request instead of being wiped.
    hasPending = false;
    std::string name = pending;
    AsyncHandle op = pendingOp;
    pendingOp.reset();
    SceneBuilder builder;
    int index = -1;
    auto& cat = Catalogue();
    for (size_t i = 0; i < cat.size(); ++i)
        if (cat[i].name == name) {
            // Copied, because a Register call from inside the running builder could reallocate the
            // catalogue.
            builder = cat[i].builder;
            index = static_cast<int>(i);
        }
    World& w = World::Get();
    if (!active.empty()) unloaded.Raise(active);
    w.DestroySceneObjects();
    active = name;
    activeIndex = index;
    const unsigned long long mark = w.CreationMark();
    w.BeginBuild();
    if (builder) builder();
    w.EndBuild();
    if (op) {
        op->Progress = 1;
        op->IsDone = true;
    }
    loaded.Raise(name);
    // The first picture of a scene is a started scene: its objects (and any a notice
    // handler made) start now, before this frame is drawn.
    w.StartCreatedSince(mark);
}

void BuildBatch(const std::function<void()>& fn) {
    World& w = World::Get();
    w.BeginBuild();
    fn();
    w.EndBuild();
}

namespace {
GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    if (!prefab.Build) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    World& w = World::Get();
    w.BeginBuild();
    GameObject* go = prefab.Build(parent);
    if (go) {
        if (parent && go->transform()->Parent() != parent) go->transform()->SetParent(parent, false);
        // Placed after parenting and before EndBuild, so Awake already sees the final position;
        // null keeps what the builder set.
        if (position) go->transform()->SetPosition(*position);
        if (rotation) go->transform()->SetRotation(*rotation);
    }
    w.EndBuild();
    return go;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

}  // namespace engine
