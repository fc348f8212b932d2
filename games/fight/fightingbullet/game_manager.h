#pragma once
// FightingBullet: a lane-pushing game. Each side taps a lane's button at its own end to
// send the next chicken of its queue up (red) or down (blue) the lane; where red and blue
// chickens meet they push, the side whose touching chickens have more power driving the
// whole group back. A chicken reaching the far end takes its damage off the other side's
// corn; one pushed back to its own start leaves doing nothing. The side whose corn runs
// out loses. Corn pickups appear in empty lanes and upgrade the chicken that reaches them.
//
// The manager is the game's events only; each side's corn bar counts the corn, shows the
// damage popups and ends the match once. The game has no score line.
#include "engine/event.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class FightingBullet_Chicken;
class FightingBuller_StadiumLine;

enum class ChickenEnum { White = 0, Small = 1, Normal = 2, Big = 3 };
// MoveUp walks toward the blue end, MoveDown toward the red end.
enum class ChickenMoveEnum { DontMove = 0, MoveUp = 1, MoveDown = 2 };

class FightingBullet_GameManager : public engine::SceneSingleton<FightingBullet_GameManager> {
  public:
    // (spawn point, destination, start point, lane): a lane's button asks for a send.
    engine::Event<engine::Transform*, engine::Transform*, engine::Transform*,
                  FightingBuller_StadiumLine*>
        OnSpawnChickenRed, OnSpawnChickenBlue;
    engine::Event<FightingBullet_Chicken*, int> OnAddRedChickenToList, OnAddBlueChickenToList;
    engine::Event<FightingBullet_Chicken*> OnRemoveRedChickenFormList, OnRemoveBlueChickenFormList,
        OnRemoveWhiteChickenFormList;
    engine::Event<> OnResetPower;
    engine::Event<ChickenMoveEnum, FightingBullet_Chicken*> OnChickenMove;
    engine::Event<FightingBullet_Chicken*> OnUpgadeChicken;
    engine::Event<> OnIsPawnObstacle;
    engine::Event<int, framework::SideEnum> OnSetCornLine;  // (amount, the side losing it)
    engine::Event<> OnTurnOffImageFutureSpawnChickenRed, OnTurnOffImageFutureSpawnChickenBlue;
    // (sprite, shown, lane number); nothing in the game raises them.
    engine::Event<engine::SpritePtr, bool, int> OnTurnOnImageFutureSpawnChickenRed,
        OnTurnOnImageFutureSpawnChickenBlue;
    engine::Event<int> OnClickSpawnForBot;  // a lane number
    engine::Event<> OnEndGame;
};

// One side's corn: the bar, the number and the damage popups. The first bar whose corn
// runs out ends the match; after the game's end every bar ignores further losses.
class FightingBullet_LineCorn : public engine::Component {
  public:
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    float TotalCornInput = 20;
    float TotalCorn = 0;
    float CurrentCorn = 0;
    engine::Image* CornLineBar = nullptr;  // filled
    engine::Text* CornNumberTex = nullptr;
    engine::Transform* Canvas = nullptr;  // the popups' parent
    engine::Prefab AddScore;              // the popup label's template
    bool IsEndGame = false;

    static constexpr float kPopupRise = 1;  // seconds to the centre line
    static constexpr float kPopupFade = 2;  // seconds to transparent

    void OnStartGame();
    void OnSetCornLine(int numberCorn, framework::SideEnum sideEnum);
    void OnEndGame() { IsEndGame = true; }
    void OnShowScore(engine::Vector3 at, const std::string& text, framework::SideEnum side);
    void ShowScore(engine::Text* text);
    void ScaleTimeLineBar();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
