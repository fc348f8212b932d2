#pragma once
// Gromax level 4, the car arena: a survival match for five cars inside four walls just
// outside the screen, the player's (steered with the floating joystick) and four bots.
// Meteor spots and bombs count "III", "II", "I" on random spots, tell the bots where they
// will hit a second before, and are deadly for 0.3 second after their third second; a car
// on one then is out. The player loses when the player's car is out and wins when two bots
// are out. Bots wander, chase the player's car for three seconds out of every eleven and
// flee from the latest announced spot.
//
// Cars move by their anchored positions in canvas units of the level's root; targets,
// spots and the flee distance are world positions (screen centre 0, half-height 5,
// half-width 5 × the screen's aspect). Cars are dynamic bodies placed by code, so the walls
// and the other cars push them back.
#include <vector>

#include "challenges/frame/level.h"
#include "challenges/gromax/joystick.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace challenges {

class GromaxChallenge_Level_4_GameManager
    : public ChallengeLevelManager<GromaxChallenge_Level_4_GameManager> {
  public:
    engine::Event<bool> OnNewGame;  // true: the level runs; false: everything stops
    engine::Event<> OnSpawnWarningZone;
    engine::Event<engine::Vector2> OnGetWarningZonePosition;  // an impact there in 1 s
    engine::Event<bool> OnReduceCarRemaning;                  // isPlayer
    void StartGame() {
        OnNewGame.Raise(true);
        OnSpawnWarningZone.Raise();
    }
};

class GromaxChallenge_Level_4_Joystick : public GromaxFloatingJoystick {
  protected:
    void StartLevel() override {
        if (auto* m = GromaxChallenge_Level_4_GameManager::Of(this)) m->StartGame();
    }
};

// One car, the player's or a bot.
class GromaxChallenge_Level_4_Car : public engine::Component {
  public:
    GromaxChallenge_Level_4_Joystick* JoyStick = nullptr;
    engine::RectTransform* SelfRectTransform = nullptr;
    float Speed = 300;  // canvas units a second
    bool IsPlayer = false;
    // A bot's chase target; empty once the player's car is out.
    engine::Ref<engine::GameObject> PlayerRectTransform;
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    engine::RectTransform* PlayerName = nullptr;
    float RotationZ = 0;
    bool StartGame = false;
    bool IsCanTargetPlayer = false, IsCanRandomMove = false;
    bool IsSpawnWarningZone = false;  // flee mode
    bool IsCanSetRotation = true;
    bool IsTargetPlayer = false;  // chase mode
    engine::Vector2 PointPosition, PointDirection, PlayerDirection, GetOffWarningZoneDirection;
    engine::Vector2 WarningZonePosition{0, 100};
    engine::AudioClip* Move = nullptr;
    float FootStepSoundLength = 0.25f;
    float LastTimePlayFootStepSound = -1000;

    void Start() override;
    void Update() override;
    void OnNewGame(bool start) { StartGame = start; }
    engine::Routine RandomMove(float seconds);
    engine::Routine TargetPlayer(float seconds);
    void PlayMoveSound();
    void OnGetWarningZonePosition(engine::Vector2 at);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::Vector2 WorldPosition() const;
    bool IsOut() const { return out_; }

  private:
    void Drive(engine::Vector2 direction);
    // The picture's up direction along v, at once or as a 0.2-second turn.
    void TurnNow(engine::Vector2 v);
    void TurnSmoothly(engine::Vector2 v);
    GromaxChallenge_Level_4_GameManager* manager_ = nullptr;
    engine::Tween turn_;
    bool out_ = false;
    engine::Subscriptions subs_;
};

class GromaxChallenge_Level_4_CarRemaning : public engine::Component {
  public:
    engine::Text* CarRemaningText = nullptr;
    int CarRemaning = 5;
    bool CanSetReduceCarRemaning = true;
    void Start() override;
    void OnReduceCarRemaning(bool isPlayer);

  private:
    GromaxChallenge_Level_4_GameManager* manager_ = nullptr;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

// Puts the four walls half a world unit outside the screen's edges.
class GromaxChallenge_Level_4_FitBorder : public engine::Component {
  public:
    engine::GameObject *LeftBorder = nullptr, *RightBorder = nullptr, *TopBorder = nullptr,
                       *BottomBorder = nullptr;
    float Ratio = 0;
    void Start() override;
};

// ---- hazards ---------------------------------------------------------------------------

// A meteor spot (pooled; its object's name holds "WarningZone").
class GromaxChallenge_Level_4_WarningZone : public engine::Component {
  public:
    engine::CircleCollider2D* WarningZoneCircleCollider2D = nullptr;  // on only at the strike
    engine::GameObject* Meteor = nullptr;
    engine::Image* MeteroImage = nullptr;
    std::vector<engine::SpritePtr> FlyMeteorAnimationList;
    std::vector<engine::SpritePtr> DestroyMeteorAnimationList;  // 0: the meteor at rest
    engine::Text* TimeText = nullptr;
    int IndexMeteroSpriterender = 1;
    bool IsCanRunAnimation = true;
    bool FlyAnimation = false;
    engine::AudioClip* Explosion = nullptr;

    void OnEnable() override;  // each time it is taken from the pool
    // Starts the countdown and the meteor's flight, strike and hiding.
    void ActiveMeteor();
    engine::Routine ActiveMeteor(float seconds);    // the meteor flies in
    engine::Routine Temp(float seconds);            // the strike
    engine::Routine InActiveMeteor(float seconds);  // the meteor hidden
    engine::Routine SetTimeText();                  // "III", "II", "I"
    engine::Routine FlyMeteorAnimation(float seconds);
    engine::Routine DestroyMeteorAnimation(float seconds);
    // After `seconds`: the collider off and back to the pool.
    engine::Routine InactiveWarningZone(float seconds);
    void InactiveWarningZone();

  private:
    GromaxChallenge_Level_4_GameManager* Manager() const;
};

// A bomb (pooled; the object carrying its collider has "BombZone" in its name).
class GromaxChallenge_Level_4_Bomb : public engine::Component {
  public:
    engine::CircleCollider2D* BombCircleCollider2D = nullptr;  // on only at the explosion
    engine::Image* BombImage = nullptr;
    std::vector<engine::SpritePtr> DestroyBombAnimationList;  // 0: the bomb before it explodes
    engine::Text* TimeText = nullptr;
    int IndexMeteroSpriterender = 1;
    bool IsCanRunAnimation = true;
    engine::AudioClip* Explosion = nullptr;

    void OnEnable() override;       // each time it is taken from the pool
    engine::Routine SetTimeText();  // the countdown and the explosion
    engine::Routine DestroyMeteorAnimation(float seconds);
    engine::Routine InactiveBomb(float seconds);
    void ActiveBomb();
    void InactiveBomb();

  private:
    GromaxChallenge_Level_4_GameManager* Manager() const;
};

class GromaxChallenge_Level_4_SpawnWarningZone : public engine::Component {
  public:
    engine::Prefab WarningZone, Bomb;

    void Start() override;
    void SpawnWarningZone();
    void OnNewGame(bool start);
    engine::Routine SpawnBomb(float seconds);
    engine::Routine SpawnGameObj(float seconds);
    engine::Routine SpawnMutiWarningZone(float seconds);
    void SpawnGameObject();

  private:
    // Taken from the pool at a random world spot, under the spawner.
    engine::GameObject* Place(const engine::Prefab& prefab);
    bool stopped_ = false;
    engine::Subscriptions subs_;
};

// A random world spot on the screen.
engine::Vector2 RandomArenaSpot();

engine::Prefab GromaxChallengeLevel4Template();

}  // namespace challenges
