#pragma once
// Each player's two move buttons on their own half: forward (Up) and backward (Down). A
// press asks the player's crosser for one hop in the button's direction, unless the
// button is blocked, the match is over or the button still cools down. The crosser
// blocks its backward button while it stands at its start and both while it is dead.
//
// Two kinds with the same rules: touch buttons drawn in the field, hit-tested against
// the fingers of their half every frame and showing their cooldown as a radial wipe;
// and canvas buttons that answer clicks. Against the bot the blue ones hide.
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "games/common/action_button.h"

namespace games {

class CrossyRoad_GameManager;

// The touch kind. A finger held on a ready button presses it again each time its
// cooldown runs out.
class CrossyRoad_ButtonBaseNew : public ActionButton {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;  // Red, or otherwise blue
    float& MoveCooldown = Cooldown;                       // seconds between two accepted presses
    int Direction = 1;       // the hop it asks for: +1 up the screen, -1 down
    bool IsUpButton = true;  // forward (true) or backward
    bool IsBlockButtonDown = true;
    bool IsBlockButtonUp = false;
    engine::Renderer* Renderer = nullptr;  // the wipe's renderer (CooldownLayer's)
    bool IsGameOver = false;

    CrossyRoad_ButtonBaseNew();
    // Every frame a finger of its side is down: a ready button under the finger is pressed.
    void OnTouchScreen(engine::Vector2 touchPosition) override;
    void ClickButton();
    virtual void PlayerMove() {}
    bool IsBlocked() const { return IsUpButton ? IsBlockButtonUp : IsBlockButtonDown; }

    void Start() override;

  protected:
    CrossyRoad_GameManager* Manager() const;
    void OnGameOver(bool isGameOver) { IsGameOver = isGameOver; }
    // The four block events of the side.
    void SubscribeBlocks(bool red);
    engine::Subscriptions blockSubs_;
};

class CrossyRoad_RedButtonNew : public CrossyRoad_ButtonBaseNew {
  public:
    CrossyRoad_RedButtonNew();
    void PlayerMove() override;
    void Start() override;
};

class CrossyRoad_BlueButtonNew : public CrossyRoad_ButtonBaseNew {
  public:
    CrossyRoad_BlueButtonNew();
    void PlayerMove() override;
    void Start() override;
};

// The canvas kind: a toolkit button that takes clicks once play has started.
class CrossyRoad_Button : public engine::Component {
  public:
    engine::Button* Button = nullptr;
    int Direction = 1;
    bool IsUpButton = true;
    bool IsBlockButtonDown = true;
    bool IsBlockButtonUp = false;
    float MoveCooldown = 0.3f;
    float CooldownTimer = 0;  // keeps falling below 0 while ready
    bool IsGameOver = false;

    void ClickButton();
    virtual void PlayerMove() {}

    void Start() override;
    void Update() override;

  protected:
    CrossyRoad_GameManager* Manager() const;
    void SubscribeBlocks(bool red);
    engine::Subscriptions subs_;

  private:
    void OnStartGame();
    void OnGameOver(bool isGameOver) { IsGameOver = isGameOver; }
};

class CrossyRoad_RedButton : public CrossyRoad_Button {
  public:
    void PlayerMove() override;
    void Start() override;
};

class CrossyRoad_BlueButton : public CrossyRoad_Button {
  public:
    void PlayerMove() override;
    void Start() override;
};

// Hides the blue canvas buttons against the bot.
class CrossyRoad_ButtonManager : public engine::Component {
  public:
    engine::GameObject* BlueButtonUp = nullptr;
    engine::GameObject* BlueButtonDown = nullptr;
    void Start() override;

  private:
    void OnStartCountdown();
    engine::Subscriptions subs_;
};

}  // namespace games
