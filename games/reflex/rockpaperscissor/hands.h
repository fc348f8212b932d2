#pragma once
// The two hands on their arms: each pumps four times a turn, shows its pick, and when it
// wins its arm stretches across the middle with a clap, its canvas on top of the other.
// The red hand is the player's; the blue hand (bot.h) is the second player's or the bot's.
#include <vector>

#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "games/reflex/rockpaperscissor/game_manager.h"

namespace games {

class RockPaperScissor_Controller : public engine::Component {
  public:
    std::vector<engine::SpritePtr> IconList;  // Rock, Paper, Scissor
    engine::Image* HandImage = nullptr;
    engine::RectTransform* Rect = nullptr;  // its height is the screen's height
    float HeightScreen = 0;
    engine::Vector3 RotateVector;  // Euler angles at the far end of a pump
    float TimeToRotate = 0.45f;    // half a pump
    engine::RectTransform* Arm = nullptr;
    float CurrentHeight = 0;  // the arm's height at rest
    engine::Vector2 ScaleArm;
    float TimeToScale = 0.35f;
    engine::Canvas* Canvas = nullptr;  // its sorting order puts the winner on top
    bool IsStartGame = false;
    engine::AudioClip* ClapHandWhenWinSound = nullptr;
    engine::AudioClip* RotateArmSound = nullptr;

    // Overridable, in this order: the start (a routine), OnChangeHand, OnSetWinLose,
    // MoveArm, OnNewTurn.
    void Start() override { StartCoroutine(StartRoutine()); }
    virtual engine::Routine StartRoutine();
    virtual void OnChangeHand(RockPaperScissor_Type type) { ShowIcon(static_cast<int>(type)); }
    virtual void OnSetWinLose(bool /*isPlayerWin*/, bool /*isBotWin*/) {}
    // The arm stretches to ScaleArm, slowly at first, and claps when it gets there.
    virtual void MoveArm() { StretchArm(ClapHandWhenWinSound); }
    virtual void OnNewTurn(bool isNewTurn);

    // Four pumps: three of one beat each (a tenth of a second's rest, then out and back),
    // and a last one without the rest, which ends a tenth of a second before the count.
    void Rotate();
    void SetOrderInLayer();
    void SetCurrentHeight();
    void OnStartGame(bool isStart);

  protected:
    // What both hands do first: the arm's measures and the turn events.
    engine::Routine HandStartRoutine();
    void ShowIcon(int index);
    void StretchArm(engine::AudioClip* sound);
    engine::Subscriptions subs_;

  private:
    engine::Sequence pumps_;
    engine::Tween armTween_;
};

class RockPaperScissor_Player : public RockPaperScissor_Controller {
  public:
    int PlayerIndex = 0;  // a RockPaperScissor_Type: the red hand's pick

    engine::Routine StartRoutine() override;
    void OnChangeHand(RockPaperScissor_Type type) override;
    void OnSetWinLose(bool isPlayerWin, bool isBotWin) override;
};

}  // namespace games
