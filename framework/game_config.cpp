/*
 * Keeps the match settings in one engine system that the static getters and setters reach through
 * State(), so every caller sees the same values. The account ids are not held here but read from
 * the service settings on each call. The ToString overloads share one table lookup, NameOf, so
 * each name table must stay in the order of its enumeration.
 */
#include "framework/game_config.h"

#include "engine/world.h"
#include "services/service_settings.h"

namespace framework {

namespace {
// Lives with the world: one run of the app, from its start to its end.
struct GameConfigState : engine::System {
    bool IsPVPMode = false;
    framework::BotLevel BotLevel = framework::BotLevel::Normal;
    bool HasShowLoading = false;
    int CurrentMiniGameLevel = 1;
};
GameConfigState& State() {
    return engine::World::Get().GetSystem<GameConfigState>();
}

// `first` is the number of the enumeration's first member and N is taken from the table itself, so
// the bounds follow its length. With two names and first = 1, the number 2 gives index 1, while 0
// gives index -1 and comes back as "0".
template <size_t N>
std::string NameOf(int v, const char* const (&names)[N], int first = 0) {
    int i = v - first;
    if (i >= 0 && i < static_cast<int>(N)) return names[i];
    return std::to_string(v);
}
}  // namespace

std::string ToString(SideEnum v) {
    static const char* const n[] = {"None", "Red", "Blue"};
    return NameOf(static_cast<int>(v), n);
}
std::string ToString(BotLevel v) {
    static const char* const n[] = {"Easy", "Normal", "Hard"};
    return NameOf(static_cast<int>(v), n);
}
std::string ToString(GameType v) {
    static const char* const n[] = {"TwoPlayer", "SinglePlayer", "Challenge", "Satisgame",
                                    "HotGame"};
    return NameOf(static_cast<int>(v), n);
}
std::string ToString(SinglePlayerWinEnum v) {
    static const char* const n[] = {"Win", "Lose"};
    // Numbering starts at 1, so the offset puts Win on index 0; without it Win would read "Lose".
    return NameOf(static_cast<int>(v), n, 1);
}
std::string ToString(PanelType v) {
    static const char* const n[] = {"MainMenu", "Tutorial", "HardModeSelection"};
    return NameOf(static_cast<int>(v), n);
}
std::string ToString(TouchRegionType v) {
    // BlueRight (4) comes before BlueLeft (5), unlike the red pair, and the table has to follow.
    static const char* const n[] = {"Red",       "Blue",     "RedLeft", "RedRight",
                                    "BlueRight", "BlueLeft", "Full"};
    return NameOf(static_cast<int>(v), n);
}

std::string GameConfig::IronSourceKey() {
    return services::ServiceSettings::Current().MediationAppKey;
}
std::string GameConfig::AdmobID_AOA() {
    return services::ServiceSettings::Current().AdmobAppOpenId;
}
std::string GameConfig::AdmobID_Banner() {
    return services::ServiceSettings::Current().AdmobBannerId;
}
std::string GameConfig::AdmobID_Native() {
    return services::ServiceSettings::Current().AdmobNativeId;
}
std::string GameConfig::GoogleMobileAdsSetting() {
    return services::ServiceSettings::Current().GoogleMobileAdsAppId;
}

bool GameConfig::IsPVPMode() {
    return State().IsPVPMode;
}
void GameConfig::SetPVPMode(bool isPVPMode) {
    State().IsPVPMode = isPVPMode;
}
BotLevel GameConfig::BotLevel() {
    return State().BotLevel;
}
void GameConfig::SetBotLevel(framework::BotLevel botLevel) {
    State().BotLevel = botLevel;
}
bool GameConfig::HasShowLoading() {
    return State().HasShowLoading;
}
void GameConfig::SetHasShowLoading(bool shown) {
    State().HasShowLoading = shown;
}
int GameConfig::CurrentMiniGameLevel() {
    return State().CurrentMiniGameLevel;
}
void GameConfig::SetCurrentMiniGameLevel(int level) {
    State().CurrentMiniGameLevel = level;
}

}  // namespace framework
