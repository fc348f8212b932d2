#pragma once
// Facts about the player, kept in the data pool.
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/analytics/enums.h"
#include "sdk/core/v_time.h"

namespace sdk {

class VPlayerInfoRepo {
  public:
    // Records the first launch (once) and counts this launch.
    static void Init();

    static VDateTime FirstLogInDateTime();
    static VDate FirstLoginDate() { return FirstLogInDateTime().Date; }
    static int64_t FirstLogInMillis();
    // Falls back to the device id (without storing it).
    static std::string AccountID();
    static void SetAccountID(const std::string& id);
    static int MaxPassedLevel();
    // Only ever raises the stored level.
    static void SetMaxPassedLevel(int level);
    // This launch's number: the stored count plus one, counted on the first read.
    static int SessionId();
    static std::string InstallVersion();
    static std::string AbTestingVariable();
    static std::string AbTestingValue();

    class Ad {
      public:
        static int AdCountOf(AdType type);
        static int IncrementAdCount(AdType type);
        static void SetAdCountOf(AdType type, int value);
        static std::optional<double> AdLtv();
        static void SetAdLtv(std::optional<double> value);
    };
    class InApp {
      public:
        static int InAppCount();
    };

    static void Reset();
};

// Read-write view of the same facts.
class PlayerParams {
  public:
    std::string AccountID() const { return VPlayerInfoRepo::AccountID(); }
    void SetAccountID(const std::string& id) { VPlayerInfoRepo::SetAccountID(id); }
    int MaxPassedLevel() const { return VPlayerInfoRepo::MaxPassedLevel(); }
    void SetMaxPassedLevel(int level) { VPlayerInfoRepo::SetMaxPassedLevel(level); }
    int SessionId() const { return VPlayerInfoRepo::SessionId(); }
};

}  // namespace sdk
