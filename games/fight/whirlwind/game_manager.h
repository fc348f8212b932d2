#pragma once
// WhirlwindBattle's match: two runners, each inside its own spinning ring of axes. A hit
// by an axe (either ring's) or a fireball costs the runner one health point and ends the
// turn for both: play stands for a second, both runners and rings leave the field, a
// "3", "2", "1" countdown runs and both come back at their start points with one axe
// each. Hearts add health, axe items add axes. The side whose health reaches 0 loses.
//
// The manager holds the healths, the axe counts and the game's own events, and decides
// the end once; the spawner places the runners and rings and runs the turn cycle; each
// side's health display shows hearts up to 3 and a number from 4.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "games/common/side_walls.h"

namespace games {

class WhirlwindBattle_Red;
class WhirlwindBattle_Blue;
class WhirlwindBattle_ControllAxe;
class WhirlwindBattle_RedJoystick;
class WhirlwindBattle_BlueJoystick;
class WhirlwindBattle_FireBall;
class WhirlwindBattle_Item;
class WhirlwindBattle_SpawnItems;
class WhirlwindBattle_SpawnWarningZone;

enum class WhirlwindBattle_ItemsEnum { HeartItem = 0, AxeItem = 1 };

class WhirlwindBattle_GameManager : public engine::SceneSingleton<WhirlwindBattle_GameManager> {
  public:
    int HeathRed = 3;  // the scene sets the starting health
    int HeathBlue = 3;
    int NumberRedAxe = 1;
    int NumberBlueAxe = 1;
    // Set once, by the hit that decides the match; after it hits and pickups change
    // nothing (the one result, and the score line stays as it was decided).
    bool IsEndGame = false;

    engine::Event<framework::SideEnum> OnChangeRotateAxe;
    engine::Event<bool, framework::SideEnum> OnFlipAxe;         // (mirrored, side)
    engine::Event<int, framework::SideEnum> OnChangeNumberAxe;  // (count, side)
    engine::Event<framework::SideEnum, int> OnCheckHealth;      // (side, health)
    engine::Event<> OnEndGame;
    engine::Event<framework::SideEnum> OnNewTurn;
    engine::Event<> OnEndTurn;
    engine::Event<> OnNewTurnSpawnWarningZone;
    engine::Event<framework::SideEnum> OnEndTurnPlayer;  // the side hit
    engine::Event<WhirlwindBattle_FireBall*> OnRemoveFireBallFormList;
    engine::Event<WhirlwindBattle_Item*> OnRemoveItemFormList;
    engine::Event<engine::Vector2> OnGetWarningZonePosition;  // against the bot only
    engine::Event<engine::Vector2> OnGetItemsPosition;        // against the bot only
    engine::Event<> OnSetIsSpawnItem;                         // against the bot only

    // The runner of `side` was hit by an axe; by a fireball. Both run the hit steps.
    void SetScore(framework::SideEnum side);
    void PlayerTringgerFireBall(framework::SideEnum side);
    void OnIncreaseHeartOrAxe(framework::SideEnum side, WhirlwindBattle_ItemsEnum item);
    void OnNewGame();

    void Start() override;

  private:
    void Hit(framework::SideEnum side);
    void RaiseScore();
    engine::Subscriptions subs_;
};

// Places the runners and rings at the countdown and runs the turn cycle after each hit.
class WhirlwindBattle_SpawnPlayer : public engine::Component {
  public:
    engine::Prefab RedPrefab;  // the runners' and rings' templates
    engine::Prefab BluePrefab;
    engine::Prefab ControllAxeRedPrefab;
    engine::Prefab ControllAxeBluePrefab;
    // The spawned runners and rings (the turn cycle works on these).
    WhirlwindBattle_Red* Red = nullptr;
    WhirlwindBattle_Blue* Blue = nullptr;
    WhirlwindBattle_ControllAxe* ControllAxeRed = nullptr;
    WhirlwindBattle_ControllAxe* ControllAxeBlue = nullptr;
    WhirlwindBattle_RedJoystick* RedJoystick = nullptr;
    WhirlwindBattle_BlueJoystick* BlueJoystick = nullptr;
    engine::Text* TextCoolDown = nullptr;  // hidden outside the respawn countdown
    WhirlwindBattle_SpawnItems* SpawnItems = nullptr;
    WhirlwindBattle_SpawnWarningZone* SpawnWarningZone = nullptr;
    engine::Transform* RunOffFireBallTranform = nullptr;

    static constexpr float kRunnerScale = 0.7f;

    void OnSpawnPlayer();
    void OnEndTurn();
    void NewTurn();

    void Start() override;

  private:
    engine::Routine DesSpawn();
    engine::Subscriptions subs_;
};

// One side's health: three hearts up to 3, the number from 4.
class WhirlwindBattle_ControllHealth : public engine::Component {
  public:
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    engine::GameObject* HealthHeart = nullptr;  // three heart children, indices 0, 1, 2
    engine::GameObject* HealthText = nullptr;
    engine::Text* TextHeart = nullptr;  // inside HealthText

    void OnCheckHealth(framework::SideEnum side, int health);
    void SetHealthHeart(int health);
    void SetHealthText(int health);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// The side walls, half a unit outside the visible width.
class WhirlwindBattle_FitBorder : public FitBorder {
  public:
    WhirlwindBattle_FitBorder() { Margin = 0.5f; }
};

}  // namespace games
