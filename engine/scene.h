#pragma once
// Scenes, the scene catalogue and prefabs.
//
// A scene is a C++ builder registered by name; building it is the scene data.
// LoadScene completes at the end of the frame in which it was asked: the old scene's
// objects go (persistent ones stay), the new scene is built (Awake and OnEnable for
// all), SceneLoaded is raised, and the new objects Start, all before that frame is
// drawn; the next frame is their first Update.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {

using SceneBuilder = std::function<void()>;

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

class SceneManager {
public:
    // The catalogue: app-wide, filled once at start-up.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();

    static AsyncHandle LoadScene(const std::string& name);
    static AsyncHandle LoadSceneAsync(const std::string& name) { return LoadScene(name); }
    static Scene GetActiveScene();
    static bool LoadPending();
    // Raised with the scene name after the new scene is built and before its objects start.
    static Event<std::string>& SceneLoaded();
    // Raised with the old scene's name before its objects are destroyed.
    static Event<std::string>& SceneUnloaded();
};

class SceneSystem : public System {
public:
    void CompletePendingLoad();
    std::string active;
    int activeIndex = -1;
    std::string pending;
    bool hasPending = false;
    AsyncHandle pendingOp;
    Event<std::string> loaded;
    Event<std::string> unloaded;
};

// A named builder of an object tree: templates "set in the scene" are prefabs.
struct Prefab {
    std::string Name;
    std::function<GameObject*(Transform* parent)> Build;
    // Copies share it: what tells one template from another (object pools key on it).
    std::shared_ptr<const char> Identity = std::make_shared<const char>('\0');
    const void* Id() const { return Identity.get(); }
    explicit operator bool() const { return static_cast<bool>(Build); }
};

// Builds a prefab; Awake and OnEnable of the new objects run before it returns,
// after the builder has set their fields.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    GameObject* go = Instantiate(prefab, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

// Runs `fn` as one build: objects made inside get Awake/OnEnable when it ends.
void BuildBatch(const std::function<void()>& fn);

}  // namespace engine
