/*
 * Holds the factories of each service kind and turns them into instances. GetInstances picks a
 * list through the Registered specialization for its type, then makes the entries in list order
 * with GetInstance, which reports a null result by throwing; the loop logs that and goes on. Only
 * the start-up steps can be replaced at run time. Since the template bodies are here and not in
 * the header, a new kind needs both a specialization and an explicit instantiation in this file.
 */
#include <exception>
#include <mutex>

#include "engine/log.h"
#include "sdk/config/advertising_id.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/v_sdk_exception.h"
#include "sdk/core/v_services.h"
#include "sdk/core/v_thread_service.h"

namespace sdk {

namespace {
// Guards g_initOverride, which is read and replaced from separate calls.
std::mutex g_mutex;
std::vector<VGenerics::Entry<IVInit>> g_initOverride;

std::vector<VGenerics::Entry<IVInit>> InitSteps() {
    {
        // The lock covers just the copying of the list; the factories run later without it, so one
        // that calls OverrideInitSteps would not deadlock.
        std::lock_guard l(g_mutex);
        if (!g_initOverride.empty()) return g_initOverride;
    }
    return {
        {"VelkorAdvertisingId",
         [] { return std::shared_ptr<IVInit>(std::make_shared<VelkorAdvertisingId>()); }},
        {"VConfigInit",
         [] { return std::shared_ptr<IVInit>(std::make_shared<VelkorConfig::VConfigInit>()); }},
    };
}

// Declared without a body, so a kind with no specialization fails at build time instead of
// yielding an empty list.
template <class T>
std::vector<VGenerics::Entry<T>> Registered();

template <>
std::vector<VGenerics::Entry<IVInit>> Registered<IVInit>() {
    return InitSteps();
}
// The pool's stop hook: it always saves the one shared pool (no second pool is made).
class VDataPoolTerminal : public ITerminalService {
  public:
    // Asks for the pool at each stop and keeps no pointer, so it stays right if the singleton is
    // reset in between.
    void OnPostStop() override { VDataPool::Instance().SaveData(); }
};

template <>
std::vector<VGenerics::Entry<ITerminalService>> Registered<ITerminalService>() {
    return {{"VDataPool", [] {
                 return std::shared_ptr<ITerminalService>(std::make_shared<VDataPoolTerminal>());
             }}};
}
template <>
std::vector<VGenerics::Entry<IPioneerService>> Registered<IPioneerService>() {
    return {{"VThreadService",
             [] { return std::shared_ptr<IPioneerService>(std::make_shared<VThreadService>()); }}};
}
}  // namespace

template <class T>
std::shared_ptr<T> VGenerics::GetInstance(const Entry<T>& entry) {
    // An empty Make counts as a null result, so it gives the error with the type's name and not
    // std::bad_function_call.
    std::shared_ptr<T> made = entry.Make ? entry.Make() : nullptr;
    if (!made) throw VSdkException("Failed to created instance of type: " + entry.TypeName);
    return made;
}

template <class T>
std::vector<std::shared_ptr<T>> VGenerics::GetInstances() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& entry : Registered<T>()) {
        try {
            out.push_back(GetInstance(entry));
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("VGenerics > skipped: ") + e.what());
        }
    }
    return out;
}

template std::vector<std::shared_ptr<IVInit>> VGenerics::GetInstances<IVInit>();
template std::vector<std::shared_ptr<ITerminalService>> VGenerics::GetInstances<ITerminalService>();
template std::vector<std::shared_ptr<IPioneerService>> VGenerics::GetInstances<IPioneerService>();
template std::shared_ptr<IVInit> VGenerics::GetInstance(const Entry<IVInit>&);

void VGenerics::OverrideInitSteps(std::vector<Entry<IVInit>> steps) {
    std::lock_guard l(g_mutex);
    g_initOverride = std::move(steps);
}

}  // namespace sdk
