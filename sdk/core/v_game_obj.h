#pragma once
// The SDK's own scene object "Velkor": it survives scene loads, turns the app's
// focus, pause and quit notices into one stop and one continue hook, and drives the
// SDK's per-frame work.
#include <atomic>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "sdk/core/v_event.h"
#include "sdk/core/v_services.h"

namespace sdk {

class VGameObj : public engine::Component {
  public:
    // The component, made with its object on first use (null without a world).
    static VGameObj* Instance();
    // The component of type T on the SDK object, added when missing.
    template <class T>
    static T* AddIfNotExist() {
        VGameObj* host = Instance();
        if (!host) return nullptr;
        if (T* c = host->gameObject()->GetComponent<T>()) return c;
        return host->gameObject()->AddComponent<T>();
    }

    static inline std::atomic<bool> ApplicationRunning{false};
    static VEvent<>& OnGameStop();
    static VEvent<>& OnGameContinue();
    static VEvent<>& OnUpdate();

    bool gameStop = false;
    std::vector<std::shared_ptr<IPioneerService>> pioneerServices;
    std::vector<std::shared_ptr<ITerminalService>> terminalServices;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void CheckStop();
    void CheckContinue();

    // Forgets the hooks of a finished process (tests).
    static void Reset();

  private:
    void CollectServices();
    bool collected_ = false;
    static inline engine::Ref<VGameObj> instance_;
};

}  // namespace sdk
