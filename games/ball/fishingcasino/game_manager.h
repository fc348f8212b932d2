#pragma once
// The fishing casino match: both scores, the end when a side reaches the target, and the
// game's own events that tie the nets, the fish, the spawner and the bot together.
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace games {

enum class FishingCasino_FishEnum { None = 0, RedFish = 1, BlueFish = 2 };
enum class FishingCasino_ScoreRedEnum { None = 0, Add = 1, Minus = 2 };
enum class FishingCasino_ScoreBlueEnum { None = 0, Add = 1, Minus = 2 };

class FishingCasino_Fish;

// The first manager of a scene stays; a later copy destroys its own object.
class FishingCasino_GameManager : public engine::SceneSingleton<FishingCasino_GameManager> {
  public:
    // A net pulling back (its transform, whether it is red's): every fish hears it.
    engine::Event<engine::Transform*, bool> OnCheckCatch;
    // A caught fish and the pop-up text for it, for the net that caught it.
    engine::Event<engine::Transform*, const std::string&> OnShowRedScore;
    engine::Event<engine::Transform*, const std::string&> OnShowBlueScore;
    engine::Event<bool> OnStartGame;  // raised with true
    engine::Event<bool> OnGameOver;   // raised with true
    engine::Event<FishingCasino_Fish*> OnAddBlueFish;
    engine::Event<FishingCasino_Fish*> OnAddRedFish;

    int RedScore = 0, BlueScore = 0;
    int ScoreToWin = 20;

    static constexpr int kOwnFish = 2;  // a fish of the net's own colour

    void Start() override;
    // Add: +2. Minus: -1, and nothing at all (no check, no report) at 0.
    void SetRedScore(FishingCasino_ScoreRedEnum scoreEnum);
    void SetBlueScore(FishingCasino_ScoreBlueEnum scoreEnum);
    // The checks, a frame after each change.
    engine::Routine RedWin();
    engine::Routine BlueWin();
    bool IsEnded() const { return ended_; }

  private:
    void OnNewGame();
    void Check(bool red);
    engine::Subscriptions subs_;
    bool ended_ = false;  // the match's one result has gone out
};

}  // namespace games
