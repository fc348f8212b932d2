/*
 * Starts the SDK in two stages and takes it down again. Install may be called repeatedly: the
 * first call runs the early stage, and the later stage runs at once if a scene is active, or else
 * from a scene-loaded handler. The flags under g_mutex keep each stage to one run until Reset
 * clears them.
 */
#include "sdk/core/velkor_boot.h"

#include <mutex>

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/threads.h"
#include "engine/world.h"
#include "sdk/analytics/device_info_repo.h"
#include "sdk/analytics/dwh_log.h"
#include "sdk/analytics/log_send_service.h"
#include "sdk/analytics/logs.h"
#include "sdk/analytics/play_time.h"
#include "sdk/analytics/player_info_repo.h"
#include "sdk/analytics/retention.h"
#include "sdk/config/advertising_id.h"
#include "sdk/config/force_update.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_action.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/v_thread_service.h"
#include "sdk/core/v_time.h"
#include "sdk/core/velkor_main.h"

namespace sdk {

namespace {
std::mutex g_mutex;
bool g_installed = false;
bool g_afterLoad = false;
// Used only for comparison, to tell whether this world already has the handler.
engine::World* g_hookedWorld = nullptr;
}  // namespace

void VelkorBoot::Install() {
    bool first;
    {
        std::lock_guard l(g_mutex);
        // Tested and set under one lock, so of several simultaneous callers just one runs
        // BeforeSplash.
        first = !g_installed;
        g_installed = true;
        // The lock ends with this block because AfterFirstSceneLoad takes the same mutex, which
        // cannot be locked twice by one thread.
        if (g_afterLoad) return;
    }
    if (first) BeforeSplash();
    engine::World* world = engine::World::Current();
    if (!world) return;  // the next call, once a world exists, goes on from here
    // After the first scene load; when one is already active, now.
    if (engine::SceneManager::GetActiveScene().IsValid() && !engine::SceneManager::LoadPending()) {
        AfterFirstSceneLoad();
        return;
    }
    {
        std::lock_guard l(g_mutex);
        // Repeated calls before the scene is loaded add one handler; a different world gets its
        // own.
        if (g_hookedWorld == world) return;
        g_hookedWorld = world;
    }
    // If later scene loads call this again, g_afterLoad makes it return early.
    engine::SceneManager::SceneLoaded().Add([](const std::string&) { AfterFirstSceneLoad(); });
}

void VelkorBoot::BeforeSplash() {
    VDeviceInfoRepo::Init();
    engine::Resources::RegisterPrefab(VelkorPopupForceUpdate::ResourceName,
                                      VelkorPopupForceUpdate::DefaultTemplate());
}

void VelkorBoot::AfterFirstSceneLoad() {
    {
        std::lock_guard l(g_mutex);
        if (g_afterLoad) return;
        // Set before the services start, so an Install call made while they start returns early
        // instead of starting them twice.
        g_afterLoad = true;
    }
    // The launch services hang on the SDK object's frames and stop hooks.
    VGameObj::Instance();
    VPlayerInfoRepo::Init();
    VThreadService::Init();
    VAction::InitVAction();
    PlayTimeCheckService::Init();
    RetentionCheckService::Init();
    AnalyticConfigs::AssignEvent();
    CorePopupForceUpdate::Init();
}

void VelkorProcess::Reset() {
    // Nothing may still run on the SDK's objects when they go.
    VAction::Reset();
    // Pool work and started threads are waited for before the objects below are dropped, since
    // they may still be using them. The wait for the threads is limited to 30 seconds.
    engine::ThreadPool::WaitIdle();
    VThreadService::WaitForThreads(30);
    VThreadService::Reset();
    VGameObj::Reset();
    VelkorMain::Reset();
    VSingleton<LogSendService>::ResetInstance();
    VSingleton<DWHLog>::ResetInstance();
    VSingleton<VDataPool>::ResetInstance();
    VDeviceInfoRepo::Reset();
    VPlayerInfoRepo::Reset();
    VActionLog::Reset();
    PlayTimeCheckService::Reset();
    VelkorAdvertisingId::Reset();
    VelkorConfigRepo::Reset();
    VelkorConfig::Reset();
    AnalyticConfigs::Reset();
    CorePopupForceUpdate::Reset();
    VGenerics::OverrideInitSteps({});
    // The flags are cleared last; from here on, Install runs both stages again.
    std::lock_guard l(g_mutex);
    g_installed = false;
    g_afterLoad = false;
    g_hookedWorld = nullptr;
}

}  // namespace sdk
