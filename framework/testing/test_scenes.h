#pragma once
// Two small game scenes that keep the match protocol, for testing the shell end to end
// (and for duoplay-sim and the benchmark). They are never part of the product.
//
// "TestDuel" (two players): each tap in a player's half scores a point for that side;
// the first to TargetScore wins; when MatchSeconds run out the higher score wins and
// equal scores are a draw. Against the bot, the bot scores for blue.
// "TestSolo" (single player): each tap scores; TargetScore wins; when the time runs out
// the first time a second chance is offered (the revive panel), the second time it is
// lost.
#include "engine/event.h"
#include "engine/object.h"
#include "framework/game_config.h"

namespace framework::testing {

inline constexpr const char* kTestDuelScene = "TestDuel";
inline constexpr const char* kTestSoloScene = "TestSolo";
// TestDuel with a fault: it raises its result twice (for checking protocol watchers).
inline constexpr const char* kTestDuelTwiceScene = "TestDuelTwice";

class TestDuel_Match : public engine::Component {
  public:
    int TargetScore = 3;
    float MatchSeconds = 30;
    float BotInterval = 0.5f;
    int ResultsPerMatch = 1;
    int RedScore = 0, BlueScore = 0;
    bool Playing = false;
    bool Over = false;
    float TimeLeft = 0;
    engine::GameObject* TimerText = nullptr;

    void Start() override;
    void Update() override;

    void ResetMatch();
    void Play();
    void Stop() { Playing = false; }
    void Score(SideEnum side);
    void End(SideEnum winner);
    // The bot's chance in ten per try, by level.
    static int BotWeight(BotLevel level);

  private:
    void RedTap(engine::Vector2) { Score(SideEnum::Red); }
    void BlueTap(engine::Vector2);
    float botTimer_ = 0;
    engine::Subscriptions subs_;
};

class TestSolo_Match : public engine::Component {
  public:
    int TargetScore = 5;
    float TimeLimit = 10;
    float ReviveSeconds = 5;
    int Points = 0;
    bool Playing = false;
    bool Over = false;
    bool Revived = false;
    bool WaitingForRevive = false;
    float TimeLeft = 0;

    void Start() override;
    void Update() override;

    void ResetMatch();
    void Play();
    void End(SinglePlayerWinEnum result);

  private:
    void Tap(engine::Vector2);
    void OnRevive();
    void OnCancelRevive();
    engine::Subscriptions subs_;
};

// Registers both scenes (again harmless). Linking the scenes' object file also does it.
void RegisterFrameworkTestScenes();

}  // namespace framework::testing
