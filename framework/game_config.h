#pragma once
// The settings of the match about to be played, the app's fixed names and numbers,
// and the enumerations every part of the app passes around.
#include <string>

#include "engine/math.h"
#include "engine/texture.h"

namespace framework {

// A side of the screen, and the outcome of a two-player match (None: a draw).
enum class SideEnum { None = 0, Red = 1, Blue = 2 };
enum class BotLevel { Easy = 0, Normal = 1, Hard = 2 };
enum class GameType { TwoPlayer = 0, SinglePlayer = 1, Challenge = 2, Satisgame = 3, HotGame = 4 };
// There is no member 0.
enum class SinglePlayerWinEnum { Win = 1, Lose = 2 };
enum class PanelType { MainMenu = 0, Tutorial = 1, HardModeSelection = 2 };
// The blue player sits at the far end facing down, so the top-left quarter is that
// player's right.
enum class TouchRegionType {
    Red = 0,
    Blue = 1,
    RedLeft = 2,
    RedRight = 3,
    BlueRight = 4,
    BlueLeft = 5,
    Full = 6
};

// Member names as text ("Red", "Normal", ...); numbers outside the enumeration give
// their number.
std::string ToString(SideEnum v);
std::string ToString(BotLevel v);
std::string ToString(GameType v);
std::string ToString(SinglePlayerWinEnum v);
std::string ToString(PanelType v);
std::string ToString(TouchRegionType v);

// One touch sample kept by flick and drag controls.
struct TouchData {
    engine::Vector2 TouchPos;
    float TouchTime = 0;  // real seconds since the app started
    TouchData() = default;
    TouchData(engine::Vector2 touchPos, float touchTime)
        : TouchPos(touchPos), TouchTime(touchTime) {}
};

// One entry of the game list (scene data held by GameManager).
struct GameListItemData {
    int Index = 0;
    std::string GameName;  // without its spaces: the game key
    std::string SceneName;
    engine::SpritePtr GameSplashSprite;
    bool IsSetFavourited = false;
    bool IsNewGame = false;
    framework::GameType GameType = framework::GameType::TwoPlayer;
    bool IsPremiumGame = false;
    std::string GameRule;
    bool IsHotGame = false;
    bool IsLocked = false;
};

// Process-wide settings of the current match. They live for one run of the app and
// are never stored: a new run starts with the values below.
class GameConfig {
  public:
    static constexpr int CURRENT_GAME_VERSION = 60;
    static inline const std::string HOME_SCENE = "HomeScene";
    static inline const std::string SATISGAME_SCENE = "Satisroom";
    // Account settings (services::ServiceSettings).
    static std::string IronSourceKey();
    static std::string AdmobID_AOA();
    static std::string AdmobID_Banner();
    static std::string AdmobID_Native();
    static std::string GoogleMobileAdsSetting();

    // false (the default): the bot plays blue.
    static bool IsPVPMode();
    static void SetPVPMode(bool isPVPMode);
    static framework::BotLevel BotLevel();
    static void SetBotLevel(framework::BotLevel botLevel);
    static bool HasShowLoading();
    static void SetHasShowLoading(bool shown);
    static int CurrentMiniGameLevel();
    static void SetCurrentMiniGameLevel(int level);
};

}  // namespace framework
