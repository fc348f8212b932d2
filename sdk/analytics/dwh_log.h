/*
 * Declares the logging interface the app calls and DWHLog, which implements it as a shared
 * singleton. Callers get an ILog pointer from Log, or from one of the two alias classes, and pick
 * an overload by its arguments: a leading maxPassedLevel also updates the stored player level, and
 * times can be given as an int or a TimeSpan. TimeSpan counts seconds in a double, so fractions
 * survive.
 */
#pragma once
// The app's one way to make records: `DWHLog::Log()->AdsLog(...)`.
#include <chrono>
#include <cstdint>
#include <string>

#include "sdk/analytics/enums.h"
#include "sdk/core/v_singleton.h"

namespace sdk {

using TimeSpan = std::chrono::duration<double>;

class ILog {
  public:
    // Virtual so that deleting an implementation through an ILog pointer runs its own destructor.
    virtual ~ILog() = default;

    virtual void ActionLog(const std::string& actionName) = 0;

    virtual void AdsLog(AdType type, const std::string& adWhere) = 0;
    // AdType is a scoped enum and does not convert to int, so swapping the level and the type does
    // not compile.
    virtual void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) = 0;
    virtual void AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision,
                        const std::string& adCountry, double adRev, const std::string& adNetwork,
                        const std::string& adMediation) = 0;

    // The name and the action are both strings, so the compiler will not notice if they are
    // swapped.
    virtual void FunnelLog(const std::string& funnelName, const std::string& action,
                           int priority) = 0;
    virtual void FunnelLog(int maxPassedLevel, const std::string& funnelName,
                           const std::string& action, int priority) = 0;

    // A bare floating-point duration lands here, not in the TimeSpan overload, since that
    // conversion is explicit: 1.5 is cut to 1 second. Pass TimeSpan(1.5) to keep the fraction.
    virtual void LevelLog(int level, int duration, int wave, const std::string& difficulty,
                          LevelStatus status) = 0;
    // Other chrono durations convert by themselves: std::chrono::milliseconds(1500) arrives as 1.5
    // s.
    virtual void LevelLog(int level, TimeSpan duration, int wave, const std::string& difficulty,
                          LevelStatus status) = 0;

    // The value is text, so a number has to be formatted by the caller.
    virtual void PropertyLog(const std::string& name, const std::string& value, int priority) = 0;
    virtual void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                             int priority) = 0;

    // The 64-bit amount leaves room for values above 2147483647.
    virtual void ResourceLog(FlowType flowType, const std::string& itemType,
                             const std::string& itemId, const std::string& currency,
                             int64_t amount) = 0;
    virtual void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                             const std::string& itemId, const std::string& currency,
                             int64_t amount) = 0;

    virtual void SessionLog(int sessionTime, const std::string& gameMode) = 0;
    virtual void SessionLog(TimeSpan sessionTime, const std::string& gameMode) = 0;
    // With two ints in a row the level comes first and the seconds second; swapped values would
    // compile and be recorded wrongly.
    virtual void SessionLog(int maxPassedLevel, int sessionTime, const std::string& gameMode) = 0;
    virtual void SessionLog(int maxPassedLevel, TimeSpan sessionTime,
                            const std::string& gameMode) = 0;
};

// Has no fields of its own. It overrides every overload because declaring one name in a derived
// class hides the base overloads of that name from calls made on a DWHLog directly.
class DWHLog : public ILog {
  public:
    // The singleton owns the object, so callers must not delete the pointer.
    static ILog* Log() { return &VSingleton<DWHLog>::Instance(); }

    void ActionLog(const std::string& actionName) override;
    void AdsLog(AdType type, const std::string& adWhere) override;
    void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) override;
    void AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision,
                const std::string& adCountry, double adRev, const std::string& adNetwork,
                const std::string& adMediation) override;
    void FunnelLog(const std::string& funnelName, const std::string& action, int priority) override;
    void FunnelLog(int maxPassedLevel, const std::string& funnelName, const std::string& action,
                   int priority) override;
    void LevelLog(int level, int duration, int wave, const std::string& difficulty,
                  LevelStatus status) override;
    void LevelLog(int level, TimeSpan duration, int wave, const std::string& difficulty,
                  LevelStatus status) override;
    void PropertyLog(const std::string& name, const std::string& value, int priority) override;
    void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                     int priority) override;
    void ResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId,
                     const std::string& currency, int64_t amount) override;
    void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                     const std::string& itemId, const std::string& currency,
                     int64_t amount) override;
    void SessionLog(int sessionTime, const std::string& gameMode) override;
    void SessionLog(TimeSpan sessionTime, const std::string& gameMode) override;
    void SessionLog(int maxPassedLevel, int sessionTime, const std::string& gameMode) override;
    void SessionLog(int maxPassedLevel, TimeSpan sessionTime, const std::string& gameMode) override;
};

// Older names of the same instance.
class DwhLogCache {
  public:
    // Asks DWHLog on each call and keeps no pointer itself.
    static ILog* Instance() { return DWHLog::Log(); }
};
class DwhSimplifyLog {
  public:
    // Gives the same pointer as DWHLog::Log(), so records made through either name take the same
    // path.
    static ILog* Instance() { return DWHLog::Log(); }
};

}  // namespace sdk
