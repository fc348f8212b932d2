#pragma once
// Gromax level 5, lightning and saws: a last-one-standing match for three figures on a
// board of round blocks, the player's (steered with the floating joystick) and two bots.
// Every four seconds two strikes are announced on two different blocks; each warns its
// block and the block's neighbours, counts "III", "II", "I" and strikes three seconds
// later. A saw roams the board. A figure has 2 health points; a strike or the saw takes
// one, then a second of protection; walking off the play area puts a figure out at once.
// The player loses when the player's figure is out and wins when both bots are out.
//
// Positions are anchored positions in canvas units of the level's root (origin at its
// centre, y up); figures and the saw stand BoardOffset / OffsetBoard above the blocks'
// frame.
#include <vector>

#include "challenges/frame/level.h"
#include "challenges/gromax/figure.h"
#include "challenges/gromax/joystick.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace challenges {

class GromaxChallenge_Level_5_GameManager
    : public ChallengeLevelManager<GromaxChallenge_Level_5_GameManager> {
  public:
    engine::Event<bool> OnStartGame;  // always true
    engine::Event<> OnSpawnLightning;
    engine::Event<bool> OnReducePlayerRemaning;  // isPlayer
    engine::Event<> OnEndGame;
    void StartGame() { OnStartGame.Raise(true); }
};

class GromaxChallenge_Level_5_Joystick : public GromaxFloatingJoystick {
  protected:
    void StartLevel() override {
        if (auto* m = GromaxChallenge_Level_5_GameManager::Of(this)) m->OnStartGame.Raise(true);
    }
};

// One round block; the object carrying its collider is named with "Block".
class GromaxChallenge_Level_5_Block : public engine::Component {
  public:
    std::vector<GromaxChallenge_Level_5_Block*> BlockNearList;
    engine::CircleCollider2D* SelfCircleCollider2D = nullptr;  // on only while struck
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::GameObject* Warning = nullptr;

    void Awake() override;
    // Shows or hides the warnings of the block and its neighbours; showing starts the
    // strike timers of each neighbour and then of the block itself.
    void SetWarning(bool set);
    engine::Routine ActiveCollider(float seconds);
    engine::Routine HideWarning(float seconds);
    bool Warned() const { return Warning && Warning->ActiveSelf(); }
};

// A strike marker (pooled): "III", "II", "I", then the strike frames.
class GromaxChallenge_Level_5_Lightning : public engine::Component {
  public:
    engine::Image* SelfImage = nullptr;
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::SpritePtr InitSprite;
    std::vector<engine::SpritePtr> DestroySpriteList;
    engine::Text* TimeText = nullptr;
    int IndexDestroySpriterender = 0;
    bool IsCanRunAnimation = true;
    engine::AudioClip* Explosion = nullptr;

    void SetData();
    engine::Routine ChangeTimeText();
    engine::Routine DestroyAnimation(float seconds);
};

class GromaxChallenge_Level_5_SpawnLightning : public engine::Component {
  public:
    std::vector<GromaxChallenge_Level_5_Block*> BlockList;
    engine::Prefab Lightning, Bomb;

    void Start() override;
    void OnStartGame(bool);
    engine::Routine SpawnLightning();
    void OnEndGame();

  private:
    void Strike(const engine::Prefab& marker, int index);
    GromaxChallenge_Level_5_GameManager* manager_ = nullptr;
    engine::Coroutine schedule_;
    engine::Subscriptions subs_;
};

// The roaming saw; the object carrying its collider is named with "Saw".
class GromaxChallenge_Level_5_Saw : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;
    std::vector<engine::RectTransform*> BlockList;
    float OffsetBoard = 0;
    engine::Tween MoveTween;

    void Start() override;
    void Update() override;  // spins
    void OnStartGame(bool);
    engine::Routine RandomMove();
    void OnEndGame();

  private:
    engine::Coroutine roam_;
    engine::Subscriptions subs_;
};

class GromaxChallenge_Level_5_Player : public GromaxFigure {
  public:
    GromaxChallenge_Level_5_Joystick* JoyStick = nullptr;
    float Speed = 250;
    bool IsPlayer = false;
    engine::RectTransform* PlayerName = nullptr;
    engine::CircleCollider2D* SelfCircleCollider2D = nullptr;
    bool CanMove = true;
    engine::RectTransform* Saw = nullptr;
    engine::Tween MoveTween;
    float BoardOffset = 0;
    std::vector<GromaxChallenge_Level_5_Block*> BlockBorderList;
    bool CanTriggerEnter = true;
    int HP = 2;
    engine::RectTransform* HPBarBG = nullptr;
    engine::RectTransform* HPBar = nullptr;

    void Start() override;
    void Update() override;
    void OnSpawnLightning();
    engine::Routine SetCanTrigger(float seconds);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    bool IsOut() const { return !CanMove; }

  private:
    void WalkTo(engine::Vector2 target);
    void GoOut();
    GromaxChallenge_Level_5_GameManager* manager_ = nullptr;
    engine::Subscriptions subs_;
};

class GromaxChallenge_Level_5_PlayerRemaning : public engine::Component {
  public:
    engine::Text* PlayerRemaningText = nullptr;
    int PlayerRemaning = 3;
    bool CanSetReduceCarRemaning = true;
    void Start() override;
    void OnReducePlayerRemaning(bool isPlayer);

  private:
    GromaxChallenge_Level_5_GameManager* manager_ = nullptr;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

engine::Prefab GromaxChallengeLevel5Template();

}  // namespace challenges
