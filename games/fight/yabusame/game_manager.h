#pragma once
// Yabusame: an archery duel on horseback. Each side's rider gallops back and forth along
// its track and its bow turns by itself toward the other rider; the player's only control
// is a shoot button, closed while the rider turns at an end. Each arrow that strikes the
// other rider scores a point; the first side to WinScore wins.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "framework/game_config.h"
#include "games/common/action_button.h"

namespace games {

enum class Yabusame_ClickButtonEnum { None = 0, IsClick = 1, IsNotClick = 2 };

class Yabusame_GameManager : public engine::SceneSingleton<Yabusame_GameManager> {
  public:
    engine::Event<bool> OnStartGame;    // raised with true at the start
    engine::Event<bool> OnGameOver;     // raised with true at the end
    engine::Event<float> OnSpawnArrow;  // declared for the scene; nothing raises it
    // A rider reports the point the other rider aims at.
    engine::Event<framework::SideEnum, engine::Vector2> OnCheckOpponentPos;
    // A side shoots; the delay is its reload time plus 0.2 seconds.
    engine::Event<float, framework::SideEnum> OnAttack;
    // A rider opens or closes its side's button.
    engine::Event<Yabusame_ClickButtonEnum, framework::SideEnum> OnClickButton;
    int RedScore = 0, BlueScore = 0;
    int WinScore = 5;
    bool IsGameOver = false;

    // The hub's OnNewGame: the riders set off.
    void OnNewGame();
    // Points scored by an arrow; the first side to WinScore wins (the hub's result first,
    // then the game's own end).
    void SetScore(int redScoreChange, int blueScoreChange);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// The shoot button: a held finger shoots again as soon as it can. It is closed, without
// starting its cooldown, while its rider turns and once the match is over.
class Yabusame_AttackButton : public ActionButton {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    float& AttackCooldown = Cooldown;
    Yabusame_ClickButtonEnum ClickButton = Yabusame_ClickButtonEnum::IsClick;
    bool IsGameOver = false;

    Yabusame_AttackButton() {
        Cooldown = 2;
        BindAt = JoystickBindTime::StartCountdown;
    }
    bool IsOpen() const override {
        return !IsGameOver && ClickButton == Yabusame_ClickButtonEnum::IsClick;
    }
    // Shoots when open (the cooldown starts only then).
    void Attack();
    void OnClickButton(Yabusame_ClickButtonEnum clickButton, framework::SideEnum side);
    void OnGameOver(bool isGameOver);

    void Start() override;

  protected:
    void Act() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
