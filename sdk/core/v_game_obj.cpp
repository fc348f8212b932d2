/*
 * Reduces the app's focus, pause and quit callbacks to alternating stop and continue passes, and
 * raises the update event each frame. The gameStop flag is the state between them: a pass runs
 * only when it flips the flag. The events are static and apart from the component, so handlers can
 * be added before the scene object exists.
 */
#include "sdk/core/v_game_obj.h"

#include <exception>

#include "engine/log.h"
#include "engine/world.h"

namespace sdk {

// Made on first use and not destroyed at exit, so a late caller still finds a valid event.
VEvent<>& VGameObj::OnGameStop() {
    static auto* e = new VEvent<>;
    return *e;
}
VEvent<>& VGameObj::OnGameContinue() {
    static auto* e = new VEvent<>;
    return *e;
}
VEvent<>& VGameObj::OnUpdate() {
    static auto* e = new VEvent<>;
    return *e;
}

VGameObj* VGameObj::Instance() {
    // The cached component is reused unless it is being destroyed; then the object is looked up by
    // name, and created only if that finds nothing.
    if (VGameObj* c = instance_.Get(); c && !c->IsDestroying()) return c;
    if (!engine::World::Current()) return nullptr;
    engine::GameObject* go = engine::GameObject::Find("Velkor");
    if (!go) go = engine::GameObject::Create("Velkor");
    VGameObj* c = go->GetComponent<VGameObj>();
    if (!c) c = go->AddComponent<VGameObj>();
    c->SetEnabled(true);
    engine::DontDestroyOnLoad(go);
    instance_ = c;
    return c;
}

void VGameObj::Awake() {
    ApplicationRunning = true;
}

void VGameObj::Update() {
    OnUpdate().RaiseQuietly();
}

void VGameObj::OnApplicationFocus(bool focused) {
    if (focused)
        CheckContinue();
    else
        CheckStop();
}

void VGameObj::OnApplicationPause(bool paused) {
    if (paused)
        CheckStop();
    else
        CheckContinue();
}

void VGameObj::OnApplicationQuit() {
    ApplicationRunning = false;
    CheckStop();
}

void VGameObj::CollectServices() {
    if (collected_) return;
    // Set before the services are made, so they are created once and the same instances get each
    // later stop and continue.
    collected_ = true;
    pioneerServices = VGenerics::GetInstances<IPioneerService>();
    terminalServices = VGenerics::GetInstances<ITerminalService>();
}

void VGameObj::CheckStop() {
    // Losing focus and then pausing calls this twice; the second call ends here, so handlers and
    // the save run once.
    if (gameStop) return;
    gameStop = true;
    CollectServices();
    // Stop handlers first (they park the send queue in the pool), then the pool save.
    OnGameStop().Raise("VGameObj > OnGameStop");
    for (auto& s : terminalServices) {
        try {
            s->OnPostStop();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("VGameObj > OnPostStop failed: ") + e.what());
        } catch (...) {
            engine::Debug::LogError("VGameObj > OnPostStop failed");
        }
    }
}

void VGameObj::CheckContinue() {
    // The flag starts false, so a focus gain at launch raises no continue event.
    if (!gameStop) return;
    gameStop = false;
    CollectServices();
    for (auto& s : pioneerServices) {
        try {
            s->OnPreContinue();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("VGameObj > OnPreContinue failed: ") + e.what());
        } catch (...) {
            engine::Debug::LogError("VGameObj > OnPreContinue failed");
        }
    }
    OnGameContinue().Raise("VGameObj > OnGameContinue");
}

void VGameObj::Reset() {
    OnGameStop().Clear();
    OnGameContinue().Clear();
    OnUpdate().Clear();
    ApplicationRunning = false;
    instance_ = nullptr;
}

}  // namespace sdk
