#pragma once
// Gromax level 3, the floor battle: two teams of five on two floors of square blocks that
// face each other across the middle. Every member throws a bomb toward the other floor
// once a second; a bomb breaks the front block of the column it flies into, the column
// slides one block toward the middle and gets a new block at its back. The sliding slows
// by 5 units per second each second and stops after 35 seconds, after which a broken
// column recedes. Members no longer over their floor fall; the team that loses all five
// first loses. The player steers one bottom member with the floating joystick; its first
// touch starts the level.
//
// Positions are anchored positions in canvas units of the members' layer (the level's
// root: origin at its centre, y up). H is that layer's height.
#include <map>
#include <vector>

#include "challenges/frame/level.h"
#include "challenges/gromax/figure.h"
#include "challenges/gromax/joystick.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace challenges {

class GromaxChallenge_Level_3_GameManager
    : public ChallengeLevelManager<GromaxChallenge_Level_3_GameManager> {
  public:
    engine::Event<> OnStartGame;
    engine::Event<> OnEndGame;
    engine::Event<bool, int> OnDestroyBlock;           // isBottomSide, column
    engine::Event<bool, engine::Vector2> OnSpawnBomb;  // isBottomSide, position
    engine::Event<bool> OnReducePlayer;                // isBottomSide
    void StartGame() { OnStartGame.Raise(); }
};

class GromaxChallenge_Level_3_Joystick : public GromaxFloatingJoystick {
  protected:
    void StartLevel() override {
        if (auto* m = GromaxChallenge_Level_3_GameManager::Of(this)) m->OnStartGame.Raise();
    }
};

class GromaxChallenge_Level_3_BoardController;
class GromaxChallenge_Level_3_Player;

// One floor block (pooled; its object's name holds "Block"; a trigger box).
class GromaxChallenge_Level_3_Block : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::Image* SelfImage = nullptr;
    int SpriteIntdex = 0;
    int Column = 0;
    int Row = 0;  // place in the column's list, 0 = front
    bool IsBottomSide = true;
    GromaxChallenge_Level_3_BoardController* BoardController = nullptr;
    bool IsMoving = false;

    void Awake() override;
    void Update() override;  // slides toward its rest line
    void DestroyBlock();
};

class GromaxChallenge_Level_3_BoardController : public engine::Component {
  public:
    engine::Transform* BottomSpawnTransform = nullptr;
    engine::Transform* TopSpawnTransform = nullptr;
    engine::Prefab Block;
    engine::SpritePtr BlockSprite_0, BlockSprite_1;
    std::map<int, std::vector<GromaxChallenge_Level_3_Block*>> BlockDictionaryBottom,
        BlockDictionaryTop;
    int Row = 4;
    int Column = 6;
    float Velocity = 180;
    float CanvasHeight = 0;
    std::vector<GromaxChallenge_Level_3_Player*> PlayerList;

    void Start() override;
    void Update() override;  // carries members on sliding columns
    void SpawnBottomBlock();
    void SpawnTopBlock();
    void OnDestroyBlock(bool isBottomSide, int column);
    void OnStartGame();
    engine::Routine ReduceVelocity(float seconds);
    // That floor's column (empty when out of range).
    const std::vector<GromaxChallenge_Level_3_Block*>& ColumnOf(bool bottom, int column) const;
    float ColumnX(int column) const { return 180.0f * column - 90.0f * Column + 90; }
    // The layer's height: H, or the reference 1920 until measured.
    float H() const { return CanvasHeight > 0 ? CanvasHeight : 1920; }

  private:
    engine::Routine Build();
    void SpawnFloor(bool bottom);
    void Place(GromaxChallenge_Level_3_Block* b, bool bottom, int column, int sprite,
               engine::Vector2 at);
    GromaxChallenge_Level_3_GameManager* manager_ = nullptr;
    engine::Subscriptions subs_;
};

class GromaxChallenge_Level_3_Bomb : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::Image* SelfImage = nullptr;
    engine::SpritePtr InitSprite;
    std::vector<engine::SpritePtr> DestroySpriteList;
    engine::CircleCollider2D* SelfCircleCollider2D = nullptr;
    engine::AudioClip* Explosion = nullptr;
    float Velocity = 900;
    bool IsBottomSide = true;
    bool CanTrigger = false, CanMove = false;
    int IndexDestroySpriterender = 0;
    bool IsCanRunAnimation = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnEndGame();
    engine::Routine DestroyAnimation(float seconds);

  private:
    engine::Subscriptions subs_;
};

class GromaxChallenge_Level_3_SpawnBomb : public engine::Component {
  public:
    engine::Prefab Bomb;
    void Start() override;
    void OnSpawnBomb(bool isBottomSide, engine::Vector2 position);

  private:
    engine::Subscriptions subs_;
};

class GromaxChallenge_Level_3_BG : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;
    float Temp = 0;
    void Update() override;
};

// One member of either team; the player's is the one with IsPlayer.
class GromaxChallenge_Level_3_Player : public GromaxFigure {
  public:
    engine::Transform* Level_1 = nullptr;  // the members' layer
    GromaxChallenge_Level_3_Joystick* JoyStick = nullptr;
    float Speed = 300;
    bool IsPlayer = false;
    engine::RectTransform* PlayerName = nullptr;
    engine::CircleCollider2D* SelfCircleCollider2D = nullptr;
    bool IsBottomSide = true;
    bool CanMove = false;
    engine::Coroutine SpawnBombCoroutine;
    int Column = 0;
    GromaxChallenge_Level_3_BoardController* BoardController = nullptr;
    std::map<int, engine::Vector2> BottomBotDirectionDictionary, TopBotDirectionDictionary;
    engine::Vector2 BotDirection{0, 0};
    engine::AudioClip* Fall = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnStartGame();
    void OnEndGame();
    engine::Routine SpawnBomb(float seconds);
    engine::Routine ChangeBotDirection();
    void SetBotDirection();
    void CheckColumn();
    void CheckY(int column);
    void MoveFollowBlock();
    bool HasFallen() const { return fallen_; }

  private:
    void FallDown();
    void SetPosition(engine::Vector2 p);
    GromaxChallenge_Level_3_GameManager* manager_ = nullptr;
    bool fallen_ = false;
    engine::Subscriptions subs_;
};

class GromaxChallenge_Level_3_PlayerRemaning : public engine::Component {
  public:
    engine::Text* PlayerRemaningText = nullptr;  // template text; the level leaves it
    bool CanSetReducePlayerRemaning = true;
    int BottomPlayerRemaning = 5;
    int TopPlayerRemaning = 5;
    void Start() override;
    void OnReducePlayer(bool isBottomSide);

  private:
    GromaxChallenge_Level_3_GameManager* manager_ = nullptr;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

engine::Prefab GromaxChallengeLevel3Template();

}  // namespace challenges
