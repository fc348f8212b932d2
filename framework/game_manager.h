#pragma once
// The long-lived session: the open game and how it was opened, the state of the home
// list, the game lists, the tournament with its stored progress, the stored level of
// each single-player game and the count of happy endings behind the rating popup.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace framework {

class GameManager : public engine::PersistentSingleton<GameManager> {
  public:
    std::string CurrentGame;  // the game key
    GameType CurrentGameType = GameType::HotGame;
    std::string CurrentGameListFilter;
    float CurrentGameListPos = 0;
    // Cleared when a game opens, set by the first return home, so a game returns once.
    bool IsBackingToHome = false;
    float StartMiniGameTime = 0;  // real seconds since the app started
    std::vector<GameListItemData> GameList;
    std::vector<GameListItemData> SatisgameList;
    bool IsOnTournament = false;
    int RedScore = 0, BlueScore = 0;
    static inline const std::string TournamentProgressKey = "TournamentProgress";
    int WinCount = 0;

    const std::vector<SideEnum>& TournamentProgress() const { return tournamentProgress_; }
    void SetTournamentProgress(std::vector<SideEnum> p) { tournamentProgress_ = std::move(p); }
    const std::vector<GameListItemData>& TournamentGameList() const { return tournamentGameList_; }
    void SetTournamentGameList(std::vector<GameListItemData> l) {
        tournamentGameList_ = std::move(l);
    }

    int GetCurrentLevelForSinglePlayerGame();
    void SetLevelForSinglePlayerGame(int passedLevel);
    void GenNewRandomTournamentGameList();
    void PlayTournamentGame();
    void SetNewScoreTournament(SideEnum winSide);
    int GetRedScore() const { return RedScore; }
    int GetBlueScore() const { return BlueScore; }

    void Start() override;

  protected:
    void SingletonAwake() override;

  private:
    void RestoreTournamentProgress();
    void OnSceneLoaded(std::string sceneName);
    void OnGameOver(SideEnum winner);
    void OnGameOverSinglePlayer(SinglePlayerWinEnum result);
    engine::Routine StartTournamentCountdown();
    engine::Routine AskForRating();

    std::vector<SideEnum> tournamentProgress_;
    std::vector<GameListItemData> tournamentGameList_;
    engine::Subscriptions subs_;
};

// The game key of the open game ("" without a session).
std::string CurrentGameKey();

// Opens a game scene as its entry in the home list does: CacheMiniGameState, then
// OpenMiniGame. The entry is GameManager's list entry with that scene name; without
// one, the scene name is the game key and `type` its kind.
void OpenGameFromHomeList(const std::string& sceneName, GameType type = GameType::TwoPlayer);

// The session's record of a game opened from the home list: the return guard cleared,
// the game key (the name without spaces, "Satisgame_" in front when the list's tab is
// Satisgame), the start time and the game's type (the tab is read before it changes).
void CacheMiniGameState(const std::string& gameName, GameType type);
// Raises OnOpenMiniGame, logs "start_" plus the key (and "play_again_" when it was
// played before, else stores the played mark) and loads the scene.
void OpenMiniGame(const std::string& sceneName);

}  // namespace framework
