/*
 * Turns calls on the logging interface into record objects that are built and sent at once, inside
 * a guard that logs exceptions instead of passing them on. Overloads that start with
 * maxPassedLevel first store it in VPlayerInfoRepo, then call the overload without it. Those two
 * steps are guarded separately, so a failed store is reported and the record is still attempted.
 */
#include "sdk/analytics/dwh_log.h"

#include <exception>

#include "engine/log.h"
#include "sdk/analytics/logs.h"
#include "sdk/analytics/player_info_repo.h"

namespace sdk {

namespace {
// Records never fail the caller: a failure stays inside the SDK, reported.
template <class F>
void Guarded(const char* what, F&& f) {
    // The callback runs on the calling thread before Guarded returns, which is why the lambdas can
    // capture their arguments by reference. Both building the record and its Send are covered.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("DWHLog > ") + what + " failed: " + e.what());
    } catch (...) {
        // Anything thrown that is not a std::exception has no text to print, so just the record's
        // name is logged.
        engine::Debug::LogError(std::string("DWHLog > ") + what + " failed");
    }
}
}  // namespace

void DWHLog::ActionLog(const std::string& actionName) {
    Guarded("ActionLog", [&] { VActionLog(actionName).Send(); });
}

void DWHLog::AdsLog(AdType type, const std::string& adWhere) {
    Guarded("AdsLog", [&] { VAdLog(type, adWhere, 0).Send(); });
}

void DWHLog::AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) {
    // Stored before the record is built, so that code run while making or sending it already sees
    // the new level.
    Guarded("AdsLog", [&] { VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel); });
    AdsLog(type, adWhere);
}

// Carries the revenue details into the record and leaves the stored level as it is.
void DWHLog::AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision,
                    const std::string& adCountry, double adRev, const std::string& adNetwork,
                    const std::string& adMediation) {
    Guarded("AdsLog", [&] {
        VAdLog(type, adWhere, 0, adPrecision, adCountry, adRev, adNetwork, adMediation).Send();
    });
}

void DWHLog::FunnelLog(const std::string& funnelName, const std::string& action, int priority) {
    Guarded("FunnelLog", [&] { VFunnelLog(funnelName, action, priority, 0).Send(); });
}

void DWHLog::FunnelLog(int maxPassedLevel, const std::string& funnelName, const std::string& action,
                       int priority) {
    // The level is stored even if the funnel record itself then fails.
    Guarded("FunnelLog", [&] { VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel); });
    FunnelLog(funnelName, action, priority);
}

void DWHLog::LevelLog(int level, int duration, int wave, const std::string& difficulty,
                      LevelStatus status) {
    // Whole seconds become a TimeSpan: 90 turns into 90.0 s. The conversion also selects the other
    // overload; passing the plain int would call this method again without end.
    LevelLog(level, TimeSpan(duration), wave, difficulty, status);
}

void DWHLog::LevelLog(int level, TimeSpan duration, int wave, const std::string& difficulty,
                      LevelStatus status) {
    // The record is about the level played, so it carries that level.
    Guarded("LevelLog", [&] { VLevelLog(level, difficulty, status, duration, wave).Send(); });
}

void DWHLog::PropertyLog(const std::string& name, const std::string& value, int priority) {
    Guarded("PropertyLog", [&] { VPropertyLog(name, value, priority, 0).Send(); });
}

void DWHLog::PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                         int priority) {
    Guarded("PropertyLog", [&] { VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel); });
    // This call has its own guard, so it runs whether or not the level was stored.
    PropertyLog(name, value, priority);
}

void DWHLog::ResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId,
                         const std::string& currency, int64_t amount) {
    Guarded("ResourceLog",
            [&] { VResourceLog(flowType, itemType, itemId, currency, amount, 0).Send(); });
}

void DWHLog::ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                         const std::string& itemId, const std::string& currency, int64_t amount) {
    // As with the other level overloads, the stored level stays in place after this call.
    Guarded("ResourceLog", [&] { VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel); });
    ResourceLog(flowType, itemType, itemId, currency, amount);
}

void DWHLog::SessionLog(int sessionTime, const std::string& gameMode) {
    // The explicit TimeSpan picks the overload that builds the record; an int would recurse.
    SessionLog(TimeSpan(sessionTime), gameMode);
}

void DWHLog::SessionLog(TimeSpan sessionTime, const std::string& gameMode) {
    // VSessionLog takes the game mode before the time, the reverse of this method.
    Guarded("SessionLog", [&] { VSessionLog(gameMode, sessionTime, 0).Send(); });
}

void DWHLog::SessionLog(int maxPassedLevel, int sessionTime, const std::string& gameMode) {
    // Converts the seconds and passes the level on; storing it is left to the TimeSpan overload,
    // so it happens once.
    SessionLog(maxPassedLevel, TimeSpan(sessionTime), gameMode);
}

void DWHLog::SessionLog(int maxPassedLevel, TimeSpan sessionTime, const std::string& gameMode) {
    Guarded("SessionLog", [&] { VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel); });
    SessionLog(sessionTime, gameMode);
}

}  // namespace sdk
