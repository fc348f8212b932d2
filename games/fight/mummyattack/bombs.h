#pragma once
// MummyAttack's bombs and the two timers that place them at random spots. A mummy that
// comes within a bomb's range is blown up with it (no score); a soldier within 1 world
// unit of a bomb loses. The marker timer shows its countdown on a marker where its next
// bomb will lie, counts down from 10, rebuilds the navigation mesh with each bomb (the
// bot flees its bombs), and its bombs are cleared at every new wave. The second timer
// counts down from 15 on a label in each half and places its bomb without warning; its
// bombs stay until they go off.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class MummyAttack_SpawnMummy;
class MummyAttack_Red;
class MummyAttack_Blue;

class MummyAttack_Bomb : public engine::Component {
  public:
    engine::SpriteRenderer* BombSpriteRenderer = nullptr;      // the bomb, then its blast
    engine::SpriteRenderer* BombAreaSpriteRenderer = nullptr;  // the area around it
    std::vector<engine::SpritePtr> ListSprite;                 // six explosion frames
    engine::AudioClip* ExplodeSound = nullptr;
    float RangeBombToMummy = 0.5f;  // world units
    MummyAttack_SpawnMummy* SpawnMummy = nullptr;
    MummyAttack_Red* Red = nullptr;
    MummyAttack_Blue* Blue = nullptr;
    float DistanceToRed = 0, DistanceToBlue = 0;
    bool IsExplode = false;  // gone off by a soldier

    // Placed: the mummies and soldiers it tests. A bomb taken from the pool again looks
    // as a new one does (its picture and its area shown).
    void SetData(MummyAttack_SpawnMummy* spawnMummy, MummyAttack_Red* red, MummyAttack_Blue* blue);
    // Shows the blast frames one step apart, then goes back to the pool.
    engine::Routine Explode(float step);

    void Awake() override;
    void Update() override;

  private:
    engine::SpritePtr bombLook_;  // the picture it was made with
};

// The marker timer.
class MummyAttack_SpawnBombs : public engine::Component {
  public:
    MummyAttack_Red* Red = nullptr;
    MummyAttack_Blue* Blue = nullptr;
    MummyAttack_SpawnMummy* SpawnMummy = nullptr;
    engine::Prefab BombPrefab;
    engine::GameObject* BgCoolDown = nullptr;  // the marker, where the next bomb will lie
    engine::Text* TextCoolDown = nullptr;      // the countdown on it
    int TimeCoolDownSpawnBomb = 10;
    std::vector<MummyAttack_Bomb*> ListBomb;  // this timer's bombs not gone off
    float Ratio = 0;
    engine::Vector2 RandomPos;      // the marker's spot
    engine::Vector2 PointPosition;  // the spot of the bomb just placed

    void OnNewGame();
    void OnRemoveBombFormList(MummyAttack_Bomb* bomb);
    void OnNewTurn();
    void OnEndGame(framework::SideEnum loser);

    void Start() override;

  private:
    engine::Routine OnSpawnBomb();
    void NewRandomPos();
    void ShowCount(int n);
    engine::Coroutine loop_;
    engine::Subscriptions subs_;
};

// The second timer.
class MummyAttack_SpawnPlayer : public engine::Component {
  public:
    MummyAttack_Red* Red = nullptr;
    MummyAttack_Blue* Blue = nullptr;
    MummyAttack_SpawnMummy* SpawnMummy = nullptr;
    engine::Prefab BombPrefab;
    engine::Text* TextCoolDownRed = nullptr;   // in red's half
    engine::Text* TextCoolDownBlue = nullptr;  // in blue's half
    int TimeCoolDownSpawnBomb = 15;
    float Ratio = 0;
    engine::Vector2 PointPosition;  // the spot of the bomb just placed

    void OnNewGame();
    void OnEndGame(framework::SideEnum loser);

    void Start() override;

  private:
    engine::Routine OnSpawnBomb();
    engine::Coroutine loop_;
    engine::Subscriptions subs_;
};

// Anywhere on the screen, both ends included: x within ±5 × ratio, y within ±4.5.
engine::Vector2 MummyAttack_RandomSpot(float ratio);

}  // namespace games
