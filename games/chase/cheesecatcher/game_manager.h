#pragma once
// The cheese race: both scores, the first side to reach WinScore wins (once), and the
// game's own events that tie the mice, the cheese, its spawner, the joysticks and the
// bot together.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"

namespace games {

enum class CheeseCatcher_StateEnum { None = 0, Red = 1, Blue = 2 };

// The first manager of a scene stays; a later copy destroys its own object.
class CheeseCatcher_GameManager : public engine::SceneSingleton<CheeseCatcher_GameManager> {
  public:
    int ScoreRed = 0, ScoreBlue = 0;  // cheeses eaten
    int WinScore = 5;                 // the points that win

    engine::Event<bool, bool> OnEatChesse;  // a mouse reached the cheese: isRed, isUseAudio
    engine::Event<> OnSpawnCheese;          // the eaten cheese is gone; a new one is due
    engine::Event<> OnJoyStick;             // the joysticks may now be used
    engine::Event<bool> OnEndGame;          // the match has ended (true)
    engine::Event<> OnFirtChesseSpawn;      // place the first cheese
    engine::Event<bool> OnStartGame;        // play has started (true)
    // true: a cheese lies on the field; false: it was just eaten.
    engine::Event<bool> OnCheeseIsSpawn;
    engine::Event<engine::Vector2Int> OnSpawnRandomCheese;  // nothing raises or hears it

    bool IsNewGame = false;  // play has started (never cleared)
    CheeseCatcher_StateEnum CurrentTurn = CheeseCatcher_StateEnum::Red;

    // Adds points to a side and reports the winner once; the score line is sent last, so
    // at the final point it follows the result. Ignored once the match has ended.
    void SetNewScore(int changedScore, bool isRed);
    void OnNewGame();

    // The one result has gone out.
    bool IsMatchOver() const { return ended_; }

    void Start() override;

  private:
    bool ended_ = false;
    engine::Subscriptions subs_;
};

}  // namespace games
