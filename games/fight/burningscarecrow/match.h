#pragma once
// BurningScareCrow's match: the manager with the score and the game's own events, the
// two rows of scarecrows near their own edges, the scarecrows with their hit test and
// burning, and the flame put on a burning scarecrow. The field lies on a canvas:
// positions are canvas units unless said otherwise.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/ui.h"

namespace games {

class BurningScareCrow_PlayerScript;
class BurningScareCrow_BossScript;

enum class BurningScareCrow_AddRedScoreEnum { None = 0, Add = 1 };
enum class BurningScareCrow_AddBlueScoreEnum { None = 0, Add = 1 };

// One manager per scene; a second one destroys its own object.
class BurningScareCrow_GameManagerScript
    : public engine::SceneSingleton<BurningScareCrow_GameManagerScript> {
  public:
    // The flying red torch, every frame: every blue scarecrow tests it.
    engine::Event<engine::Transform*> OnCheckBlueCrowPos;
    // The blue torch, every frame it flies: every red scarecrow tests it.
    engine::Event<engine::Transform*> OnCheckRedCrowPos;
    // The red row's scarecrows, once each after the row is laid out (the bot's targets).
    engine::Event<engine::Transform*> OnLoadRedCrowPos;
    // A red scarecrow that burns.
    engine::Event<engine::Transform*> OnRemoveRedCrowPos;
    engine::Event<BurningScareCrow_PlayerScript*> OnSetPlayer;
    engine::Event<BurningScareCrow_BossScript*> OnSetBoss;
    // The match has started: both torches may be thrown.
    engine::Event<bool> OnStartGame;

    // The score that wins. A row must have at least that many scarecrows, or no side
    // could ever reach it: set-up lowers it to the row's count (and raises it to 1).
    int ScoreToWin = 5;
    int RedScore = 0;
    int BlueScore = 0;
    bool IsGameOver() const { return isGameOver_; }

    void OnNewGame();
    // One point, for red or (otherwise) for blue; called by a burning scarecrow.
    void SetScore(BurningScareCrow_AddRedScoreEnum addRedScore,
                  BurningScareCrow_AddBlueScoreEnum addBlueScore);

    void Start() override;

  private:
    void CheckScoreToWin();
    engine::Subscriptions subs_;
    bool isGameOver_ = false;
};

class BurningScareCrow_CrowScript;

// A row of scarecrows: its first one, a child of the row, and copies of it spread over
// the canvas's width. A red row's name contains "RedCrow".
class BurningScareCrow_SpawnCrowScript : public engine::Component {
  public:
    BurningScareCrow_CrowScript* Crow = nullptr;
    engine::Prefab CrowPrefab;  // what the first scarecrow was made from: the copies' template
    int TotalCrow = 7;          // the first one included
    float DeltaX = 0, DeltaY = 0;
    float Ratio = 0;
    float PosX = 0, PosY = 0;  // where the copy placed last stands

    void SpawnCrow();
    void LoadRedCrowPos();
    void Start() override;

  private:
    engine::Routine StartRoutine();
};

class BurningScareCrow_FlameScript;

class BurningScareCrow_CrowScript : public engine::Component {
  public:
    engine::RectTransform* Rect = nullptr;  // its height sets the hit distance
    float DistanceCollider = 0;  // compared with the squared distance in world units
    float Distance = 0;          // the last squared distance measured
    engine::Prefab FlamePrefab;
    engine::Vector3 RotationFlame;
    bool IsBurned = false;
    engine::Image* CrowSprite = nullptr;
    std::vector<engine::SpritePtr> CrowSpriteList;  // [0] burning, [1] burnt
    engine::AudioClip* CollisionWithTorchSound = nullptr;

    void Start() override;
    // The burning look: fire for a second, then burnt.
    virtual engine::Routine BurnCrow();

  protected:
    // The hit test against a torch; true when this scarecrow caught fire.
    bool Hit(engine::Transform* torchPos);
    engine::Subscriptions subs_;
};

// A scarecrow of the red row: the blue torch burns it.
class BurningScareCrow_Crow_RedScript : public BurningScareCrow_CrowScript {
  public:
    BurningScareCrow_BossScript* Boss = nullptr;
    void OnCheckCrowPos(engine::Transform* torchPos);
    void Start() override;
    engine::Routine BurnCrow() override;

  private:
    void OnSetBoss(BurningScareCrow_BossScript* boss) { Boss = boss; }
};

// A scarecrow of the blue row: the red torch burns it.
class BurningScareCrow_Crow_BlueScript : public BurningScareCrow_CrowScript {
  public:
    BurningScareCrow_PlayerScript* Player = nullptr;
    void OnCheckCrowPos(engine::Transform* torchPos);
    void Start() override;
    engine::Routine BurnCrow() override;

  private:
    void OnSetPlayer(BurningScareCrow_PlayerScript* player) { Player = player; }
};

// The fire on a burning scarecrow: a steady base flame and two tongues that pulse in
// turn while it is shown.
class BurningScareCrow_FlameScript : public engine::Component {
  public:
    engine::Image* FlameSprite_1 = nullptr;
    engine::Image* FlameSprite_2 = nullptr;
    engine::Image* FlameSprite_3 = nullptr;
    void OnEnable() override;

  private:
    engine::Routine FlameAnimation();
    void Pulse(engine::Image* tongue);
};

}  // namespace games
