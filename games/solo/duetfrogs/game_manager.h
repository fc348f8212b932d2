#pragma once
// DuetFrogs' own hub and the bookkeeping of one turn in whole flies: how many the level
// has, how many were caught (the score), how many got past the frogs and how many of
// those a revive paid for. The turn is decided on these counts, once.
#include "engine/event.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class DuetFrogs_LeftFly;
class DuetFrogs_RightFly;

// The first manager of a scene is the instance; a later copy destroys its own object.
class DuetFrogs_GameManager : public engine::SceneSingleton<DuetFrogs_GameManager> {
  public:
    engine::Event<> OnNewTurn;
    engine::Event<int> OnSetScore;
    engine::Event<float, float> OnSetTemp;  // the line's full width, the width per fly
    engine::Event<DuetFrogs_LeftFly*> AddLeftFly;
    engine::Event<DuetFrogs_RightFly*> AddRightFly;
    engine::Event<> OnPauseGame;
    engine::Event<> OnShowRevivePopup;
    engine::Event<> OnResumeGame;

    int Score = 0;           // flies caught this turn
    int FlyCount = 0;        // flies of the turn's level
    int MissedFlies = 0;     // flies that got past the frogs this turn
    int ForgivenMisses = 0;  // of those, the ones a revive paid for
    bool IsMissOpen = false; // a miss froze the game and waits for its answer
    bool IsTurnOver = false; // the turn has its result

    void StartGame();
    void SetScore();
    // A fly got past the frogs. True for the first fly of a miss: the caller freezes the
    // game and asks for the revive. Flies past the band while that miss is open (several
    // in one frame) join it, so one miss is one report.
    bool ReportMiss();
    // The revive paid out: the open miss's flies count as resolved, as if caught.
    void ForgiveMisses();
    // The frozen game goes on (after a revive).
    void ResumeGame();
    // Caught flies and forgiven ones: the turn is won when they make the whole level.
    int ResolvedFlies() const { return Score + ForgivenMisses; }
    bool AllFliesResolved() const { return FlyCount > 0 && ResolvedFlies() >= FlyCount; }
    // Raises the turn's one result; later calls do nothing (false).
    bool EndTurn(framework::SinglePlayerWinEnum result);

    void Start() override;

  private:
    int openMisses_ = 0;  // flies of the open miss
    engine::Subscriptions subs_;
};

}  // namespace games
