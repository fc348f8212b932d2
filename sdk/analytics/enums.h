/*
 * Fixes the numeric values of the ad, flow and level choices and gives ad types a printable name.
 */
#pragma once
// Enumerations the app passes to the SDK's records.

namespace sdk {

enum class AdType { Banner = 0, Interstitial = 1, Reward = 2, AppOpen = 3 };
enum class FlowType { Source = 0, Sink = 1 };
enum class LevelStatus { Fail = 0, Pass = 1, ReplayPass = 2, ReplayFail = 3, Skip = 4 };

inline const char* AdTypeName(AdType t) {
    switch (t) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Reward:
            return "Reward";
        case AdType::AppOpen:
            return "AppOpen";
    }
    // Reached for a value outside the enumerators, such as static_cast<AdType>(7).
    return "Banner";
}

}  // namespace sdk
