#pragma once
// A FightingBullet lane: a vertical track with a send button at each end. It keeps the
// red and blue chickens walking in it in the order they were sent, and every frame of a
// match it resolves their pushing: when the two front chickens touch it sums each side's
// touching chickens' power and tells every chicken of the contact which way to move. It
// also decides whether a side may send into it (eight at most, a free spawn point), shows
// a standoff display on equal powers, counts toward a corn pickup and pushes a neutral
// chicken the scene placed in it.
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "games/fight/fightingbullet/chickens.h"
#include "games/fight/fightingbullet/game_manager.h"

namespace games {

class FightingBuller_StadiumLine : public engine::Component {
  public:
    int IndexLine = 1;
    std::vector<FightingBullet_Chicken*> ListChickenLine1Red;  // [0]: oldest, furthest on
    std::vector<FightingBullet_Chicken*> ListChickenLine1Blue;
    std::vector<FightingBullet_Chicken*> ListWhiteChickenInLine;  // placed by the scene
    engine::Button* ButtonRedLine = nullptr;
    engine::Button* ButtonBlueLine = nullptr;
    int PowerRed = 0;
    int PowerBlue = 0;
    engine::Transform* DestinationRed = nullptr;
    engine::Transform* InitRedPos = nullptr;
    engine::Transform* DestinationBlue = nullptr;
    engine::Transform* InitBluePos = nullptr;
    engine::Transform* PositionSpawnRed = nullptr;
    engine::Transform* PositionSpawnBlue = nullptr;
    engine::Image* ImageFutureSpawnRed = nullptr;
    engine::Image* ImageFutureSpawnBlue = nullptr;
    bool IsNewGame = false;
    bool IsSpawnChickenRed = true;
    bool IsSpawnChickenBlue = true;
    float TimeSpawn = 0;
    engine::Prefab Corn;
    engine::Transform* PositionSpawn = nullptr;
    bool IsSpawnObstacle = true;
    engine::GameObject* RatioPower = nullptr;
    engine::Text* PowerRedText = nullptr;
    engine::Text* PowerBlueText = nullptr;

    static constexpr int kMaxPerSide = 8;
    static constexpr float kTouch = 0.57f;  // world units between touching chickens
    static constexpr float kTouchWhiteBlue = 0.58f;
    static constexpr float kSpawnClear = 0.5f;  // world units around a spawn point
    static constexpr float kCornAfter = 20;     // seconds before a pickup may come

    void OnNewGame();
    void OnEndGame() { IsNewGame = false; }
    void OnClickRedLine();
    void OnClickBlueLine();
    void OnClickSpawnForBot(int index);
    void OnAddRedChickenToList(FightingBullet_Chicken* redChicken, int indexLine);
    void OnAddBlueChickenToList(FightingBullet_Chicken* blueChicken, int indexLine);
    void OnRemoveRedChickenFormList(FightingBullet_Chicken* redChicken);
    void OnRemoveBlueChickenFormList(FightingBullet_Chicken* blueChicken);
    void OnRemoveWhiteChickenFormList(FightingBullet_Chicken* whiteChicken);
    void OnResetPower();
    void OnTurnOnImageFutureSpawnChickenRed(engine::SpritePtr image, bool isTurnOn, int indexLine);
    void OnTurnOnImageFutureSpawnChickenBlue(engine::SpritePtr image, bool isTurnOn, int indexLine);
    void OnTurnOffImageFutureSpawnChickenRed();
    void OnTurnOffImageFutureSpawnChickenBlue();
    void OnIsPawnObstacle();

    // The frame's steps, in this order.
    void CheckDistanceFist2ChickenInLine();
    void SpawnObstacle();
    void CheckWhiteChicken();
    void CheckSpawnBlue();
    void CheckSpawnRed();

    void Start() override;
    void Update() override;

  private:
    ChickenMoveEnum Verdict() const;
    void SetMove(ChickenMoveEnum m, FightingBullet_Chicken* chicken);
    void PushFx(FightingBullet_Chicken* chicken);
    void CheckDistanceRedChickenInLine();
    void CheckDistanceBlueChickenInLine();
    void Chain(std::vector<FightingBullet_Chicken*>& own, int& ownPower,
               std::vector<FightingBullet_Chicken*>& other);
    void Follow(std::vector<FightingBullet_Chicken*>& list);
    void SetOnPair(std::vector<FightingBullet_Chicken*>& list, size_t i);
    void ActiveRatioPower();
    engine::Subscriptions subs_;
};

}  // namespace games
