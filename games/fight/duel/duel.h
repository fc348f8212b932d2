#pragma once
// Duel: a sword and shield fight without movement. Each side has a sword button and a
// shield button; a stroke lands a quarter of a second after its press and costs the
// other side a point unless that side's shield is up then. Both sides start at 20 and
// the side that falls to `WinScore` loses. An action takes a second, during which its
// side's buttons ignore presses. Against the bot, the blue buttons stay on screen and
// do nothing; the bot acts on a rhythm of its level.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui.h"

namespace games {

// One manager per scene; a second one destroys its own object.
class Duel_GameManager : public engine::SceneSingleton<Duel_GameManager> {
  public:
    int ScoreRed = 20;
    int ScoreBlue = 20;
    int WinScore = 0;        // a side whose points fall to it or below loses
    bool IsNewGame = false;  // the buttons work once the match has started

    engine::Event<bool> OnRedAttack;   // a red stroke starts
    engine::Event<bool> OnBlueAttack;  // a blue stroke starts
    engine::Event<> OnBot;             // the match starts against the bot
    engine::Event<> OnEndGame;         // right after the match's one result

    // The match starts: the buttons work, the points go on the score line.
    void OnSetScoreNewGame();
    // Points change for red (`isRed`) or blue. Once the match is decided a stroke still
    // landing changes nothing.
    void SetNewScore(int change, bool isRed);
    bool IsMatchOver() const { return isMatchOver_; }

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool isMatchOver_ = false;
};

// A fighter: when its side strikes, the stroke lands a quarter of a second later,
// blocked if the other side's shield is up by then.
class Duel_Fighter : public engine::Component {
  public:
    engine::AudioClip* HitBodyAudio = nullptr;
    engine::AudioClip* HitShieldAdio = nullptr;

  protected:
    // `enemyShield`: this fighter's flag of the other side's shield; `defenderIsRed`:
    // whose points a landed stroke takes.
    engine::Routine CheckEnemyShield(const int* enemyShield, bool defenderIsRed);
    engine::Subscriptions subs_;
};

// The red fighter.
class Duel_Red : public Duel_Fighter {
  public:
    int IsBlueShield = 0;  // 1 while blue's shield is up
    void OnRedAttack(bool);
    void Start() override;
};

// The blue fighter.
class Duel_Blue : public Duel_Fighter {
  public:
    int IsRedShield = 0;  // 1 while red's shield is up
    void OnBlueAttack(bool);
    void Start() override;
};

// A side's two buttons and the actions they start: a sword or a shield action of one
// second, showing the side's poses and the stroke's effects. Each side's class names
// its own poses and flags.
class Duel_Buttons : public engine::Component {
  public:
    engine::Button* ButtonSword = nullptr;
    engine::Button* ButtonShield = nullptr;
    engine::GameObject* FxSword = nullptr;  // shown 0.2 s at a stroke
    engine::GameObject* FxHit = nullptr;    // shown 0.4 s at a stroke

    void ClickSword();
    void ClickShield();
    // The match is decided: the actions stop where they are.
    void OnEndGame() { StopAllCoroutines(); }

    void Awake() override;
    void Start() override;

  protected:
    virtual bool IsRedSide() const = 0;
    // Whether this side's buttons answer presses (blue: in a two-player match only).
    virtual bool ButtonsPlay() const { return true; }
    virtual bool& SwordFlag() = 0;
    virtual bool& ShieldFlag() = 0;
    virtual engine::GameObject* IdlePose() const = 0;
    virtual engine::GameObject* SwordPose() const = 0;
    virtual engine::GameObject* ShieldPose() const = 0;
    // Tells the other fighter this side's shield is up (1) or down (0).
    virtual void TellShield(int up) = 0;

    bool Acting() { return SwordFlag() || ShieldFlag(); }
    void StartSword() { StartCoroutine(Sword()); }
    void StartShield() { StartCoroutine(Shield()); }
    engine::Subscriptions subs_;

  private:
    engine::Routine Sword();
    engine::Routine Shield();
    engine::Routine Flash(engine::GameObject* fx, float seconds);
    void Pose(engine::GameObject* shown, engine::GameObject* hidden);
};

class Duel_RedButton : public Duel_Buttons {
  public:
    engine::GameObject* RedIdle = nullptr;
    engine::GameObject* RedSword = nullptr;
    engine::GameObject* RedShield = nullptr;
    bool IsRedSword = false;
    bool IsRedShield = false;  // red is protected while it is set
    Duel_Blue* Blue = nullptr;

  protected:
    bool IsRedSide() const override { return true; }
    bool& SwordFlag() override { return IsRedSword; }
    bool& ShieldFlag() override { return IsRedShield; }
    engine::GameObject* IdlePose() const override { return RedIdle; }
    engine::GameObject* SwordPose() const override { return RedSword; }
    engine::GameObject* ShieldPose() const override { return RedShield; }
    void TellShield(int up) override {
        if (Blue) Blue->IsRedShield = up;
    }
};

// The blue buttons, and the bot that plays blue against one player.
class Duel_BlueButton : public Duel_Buttons {
  public:
    engine::GameObject* BlueIdle = nullptr;
    engine::GameObject* BlueSword = nullptr;
    engine::GameObject* BlueShield = nullptr;
    bool IsBlueSword = false;
    bool IsBlueShield = false;
    Duel_Red* Red = nullptr;
    bool IsBot = false;
    float Count = 0;  // seconds since the bot's last action
    bool IsUseShield = false;

    void OnBot() { IsBot = true; }
    void Start() override;
    void Update() override;
    // Once its level's interval has passed, one action each.
    void EasyBot();    // every 2 s, sword and shield in turn
    void NormalBot();  // every 1.3 s, either at even odds
    void HardBot();    // every 1.4 s, the sword three times in four

  protected:
    bool IsRedSide() const override { return false; }
    bool ButtonsPlay() const override;
    bool& SwordFlag() override { return IsBlueSword; }
    bool& ShieldFlag() override { return IsBlueShield; }
    engine::GameObject* IdlePose() const override { return BlueIdle; }
    engine::GameObject* SwordPose() const override { return BlueSword; }
    engine::GameObject* ShieldPose() const override { return BlueShield; }
    void TellShield(int up) override {
        if (Red) Red->IsBlueShield = up;
    }

  private:
    // The sword when the shield mark is clear (and set it), else the shield (and clear it).
    void Alternate();
};

}  // namespace games
