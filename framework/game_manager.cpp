/*
 * Carries one session across scenes. Opening a game first records it with CacheMiniGameState and
 * then calls OpenMiniGame, which takes the key from that record, so the order matters. Each loaded
 * scene then comes back through OnSceneLoaded, which picks the banner and may start a tournament
 * countdown or the rating request. Game-over events feed the win count behind that request. The
 * tournament's scores and progress list change together and are stored as JSON text, from which
 * the scores are rebuilt at the next start.
 */
#include "framework/game_manager.h"

#include "engine/format.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "framework/log_manager.h"
#include "framework/sdk_bridge.h"

namespace framework {

void GameManager::SingletonAwake() {
    RestoreTournamentProgress();
}

// Rebuilds the scores from the stored side numbers: "[1,2,1]" gives RedScore 2 and BlueScore 1.
// Entries gather in a local list first, so a bad one midway leaves no half-restored progress.
void GameManager::RestoreTournamentProgress() {
    tournamentProgress_.clear();
    RedScore = BlueScore = 0;
    std::string text = engine::Settings::GetString(TournamentProgressKey, "");
    if (text.empty()) return;
    auto parsed = engine::JsonUtil::TryParse(text);
    std::vector<SideEnum> progress;
    bool ok = parsed && parsed->is_array();
    if (ok)
        for (const auto& v : *parsed) {
            auto side = v.is_number_integer() ? engine::JsonUtil::ToNumber<int>(v) : std::nullopt;
            if (!side) {
                ok = false;
                break;
            }
            progress.push_back(static_cast<SideEnum>(*side));
        }
    // Text that is not a list of integers counts as no progress.
    if (!ok) return;
    tournamentProgress_ = std::move(progress);
    for (SideEnum s : tournamentProgress_) (s == SideEnum::Red ? RedScore : BlueScore) += 1;
}

void GameManager::Start() {
    if (engine::Settings::GetInt("First_Open", 0) == 0) {
        engine::Settings::SetInt("First_Open", 1);
        LogAnalytics("first_open_game");
    }
    subs_.Add(engine::SceneManager::SceneLoaded(), this, &GameManager::OnSceneLoaded);
    // The hub has to exist by now; without it neither game-over handler is connected and no win is
    // counted.
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnGameOver, this, &GameManager::OnGameOver);
        subs_.Add(hub->OnGameOver_SinglePlayer, this, &GameManager::OnGameOverSinglePlayer);
    }
    Sdk()->Init();
}

void GameManager::OnSceneLoaded(std::string sceneName) {
    if (sceneName == GameConfig::HOME_SCENE) {
        // Home runs at normal speed whatever time scale the last scene left behind.
        engine::Time::SetTimeScale(1);
        ShowBanner(15, BannerPlacementType::HomeScene);
        if (WinCount >= 3 && !IsOnTournament) StartCoroutine(AskForRating());
    } else if (sceneName == GameConfig::SATISGAME_SCENE) {
        ShowBanner(15, BannerPlacementType::SatisGame);
    } else {
        ShowBanner(15, BannerPlacementType::MiniGameMenu);
        // The game's menu hides itself in a tournament: the match starts from the countdown.
        if (IsOnTournament && CurrentGameType == GameType::TwoPlayer)
            StartCoroutine(StartTournamentCountdown());
    }
}

engine::Routine GameManager::StartTournamentCountdown() {
    // Raising a frame after the load event, not inside it, also reaches listeners that subscribe
    // in between.
    co_await engine::NextFrame();
    if (auto* hub = CustomEventManager::Instance()) hub->OnStartCountdown.Raise();
}

engine::Routine GameManager::AskForRating() {
    co_await engine::NextFrame();
    if (auto* hub = CustomEventManager::Instance()) hub->OnShowRatePopup.Raise();
    // The next request needs three more counted games.
    WinCount = 0;
}

// Between two people every ending counts, a draw included; against the bot, which plays blue, only
// a red win does.
void GameManager::OnGameOver(SideEnum winner) {
    if (!IsOnTournament && (winner == SideEnum::Red || GameConfig::IsPVPMode())) ++WinCount;
}

void GameManager::OnGameOverSinglePlayer(SinglePlayerWinEnum result) {
    if (result == SinglePlayerWinEnum::Win) ++WinCount;
}

int GameManager::GetCurrentLevelForSinglePlayerGame() {
    return engine::Settings::GetInt("Level_" + CurrentGame, 1);
}

void GameManager::SetLevelForSinglePlayerGame(int passedLevel) {
    // Levels start at 1, so 0 or a negative number is stored as 1. The entry belongs to
    // CurrentGame, which must already name the game meant.
    engine::Settings::SetInt("Level_" + CurrentGame, passedLevel < 2 ? 1 : passedLevel);
}

void GameManager::GenNewRandomTournamentGameList() {
    tournamentProgress_.clear();
    RedScore = BlueScore = 0;
    tournamentGameList_.clear();
    for (const auto& g : GameList)
        if (g.GameType == GameType::TwoPlayer) tournamentGameList_.push_back(g);
    // Random removals leave at most seven games, still in list order: ten games lose three, five
    // all stay.
    while (tournamentGameList_.size() >= 8) {
        int i = engine::Random::Range(0, static_cast<int>(tournamentGameList_.size()));
        tournamentGameList_.erase(tournamentGameList_.begin() + i);
    }
}

void GameManager::PlayTournamentGame() {
    IsOnTournament = true;
    // Drops the front entry, so a caller that needs it must read it before this call.
    if (!tournamentGameList_.empty()) tournamentGameList_.erase(tournamentGameList_.begin());
}

// A draw adds neither a point nor an entry, though the list is still written. A red win followed
// by a blue one stores "[1,2]".
void GameManager::SetNewScoreTournament(SideEnum winSide) {
    if (winSide == SideEnum::Blue) {
        ++BlueScore;
        tournamentProgress_.push_back(SideEnum::Blue);
    } else if (winSide == SideEnum::Red) {
        ++RedScore;
        tournamentProgress_.push_back(SideEnum::Red);
    }
    engine::Json list = engine::Json::array();
    for (SideEnum s : tournamentProgress_) list.push_back(static_cast<int>(s));
    engine::Settings::SetString(TournamentProgressKey, list.dump());
}

std::string CurrentGameKey() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurrentGame : std::string();
}

void OpenGameFromHomeList(const std::string& sceneName, GameType type) {
    std::string name = sceneName;
    // The first entry with this scene name wins, and its name and type replace the arguments.
    // SatisgameList is not searched.
    if (GameManager* gm = GameManager::Instance())
        for (const auto& g : gm->GameList)
            if (g.SceneName == sceneName) {
                name = g.GameName;
                type = g.GameType;
                break;
            }
    CacheMiniGameState(name, type);
    OpenMiniGame(sceneName);
}

void CacheMiniGameState(const std::string& gameName, GameType type) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameType tab = gm->CurrentGameType;
    std::string key = engine::RemoveSpaces(gameName);
    gm->IsBackingToHome = false;
    // On the Satisgame tab "Color Fill" becomes "Satisgame_ColorFill", on any other tab
    // "ColorFill". Stored levels and played marks hang on this key, so changing a game's name
    // starts them afresh.
    gm->CurrentGame = tab == GameType::Satisgame ? "Satisgame_" + key : key;
    gm->StartMiniGameTime = engine::Time::RealtimeSinceStartup();
    gm->CurrentGameType = type;
}

void OpenMiniGame(const std::string& sceneName) {
    std::string key = CurrentGameKey();
    // Without a session the scene's name stands for the game.
    if (!GameManager::Instance()) key = engine::RemoveSpaces(sceneName);
    if (auto* hub = CustomEventManager::Instance()) hub->OnOpenMiniGame.Raise();
    LogAnalytics("start_" + key);
    // The bare key is itself the name of the played mark in the settings.
    if (engine::Settings::GetInt(key, 0) == 1)
        LogAnalytics("play_again_" + key);
    else
        engine::Settings::SetInt(key, 1);
    engine::SceneManager::LoadScene(sceneName);
}

}  // namespace framework
