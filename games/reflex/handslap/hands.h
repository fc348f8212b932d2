#pragma once
// HandSlap's hands. Each side's two hands swing on a tap in that player's quarter: out
// to the hand's end value of y in 0.3 seconds and back in 0.3, ignoring taps until
// back. Red's right hand and blue's right hand slap towards the other side; the left
// hands pull away from it. Red's hands carry the contact detectors.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

class HandSlap_RedHand : public engine::Component {
  public:
    engine::GameObject* LeftHand = nullptr;
    engine::GameObject* RighttHand = nullptr;
    bool IsCanOnLeftHand = true;  // at rest: may swing
    bool IsCanOnRightHand = true;
    float EndValueYLeftHand = 0;  // the world y each hand swings to
    float EndValueYRightHand = 0;

    static constexpr float kSwingSeconds = 0.3f;  // out, and the same back

    // A tap in the hand's quarter (its position is not used).
    void OnLeftHand(engine::Vector2 touchPosition);
    void OnRightHand(engine::Vector2 touchPosition);

    void Start() override;

  protected:
    // Out and back, when the hand is at rest.
    bool SwingLeft();
    bool SwingRight();
    // A right-hand swing has started; it has come back.
    virtual void OnRightSwing();
    virtual void OnRightBack() {}
    engine::Subscriptions subs_, touchSubs_;

  private:
    bool Swing(engine::GameObject* hand, float endY, bool right);
};

class HandSlap_BlueHand : public HandSlap_RedHand {
  public:
    // The bot's slowness by level (seconds): Easy 0.3, Normal 0.15, Hard 0.
    static float BotSpeed(framework::BotLevel level);
    bool IsCanBotUp = true;  // the bot keeps slapping

    static constexpr float kStrikeWait = 0.5f;      // the wait before a slap: b + 0.5 to b + 1.5
    static constexpr float kReactionSlack = 0.15f;  // a reaction within 0 to b + 0.15

    // Hooks the blue player's quarters in a two-player match, else the bot.
    void OnStartingCountdown();
    void OnBotUp();
    engine::Routine BotUp();
    void OnBotDown();
    engine::Routine BotDown();
    void OnEndGame();

    void Start() override;

  protected:
    void OnRightSwing() override {}
    // The bot's next slap is timed from the return of the last one.
    void OnRightBack() override;

  private:
    bool bot_ = false;  // the bot plays this side
};

// Contact detectors on red's hands: a touch of the blue hand named exactly
// "BlueRightHand" scores for blue, of "BlueLeftHand" for red, whichever hand moved.
class HandSlap_RedLeftHand : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class HandSlap_RedRightHand : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace games
