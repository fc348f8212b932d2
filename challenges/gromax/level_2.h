#pragma once
// Gromax level 2, the fireball run: the player steers the main runner with the floating
// joystick up a track toward a finish line while bots walk up in bursts. Fireballs cross
// the track sideways along a row a warning zone announces, and rocks fall from above; a
// runner a hazard touches is out. Crossing the finish line wins; the main runner going out
// loses, and so does a sixth bot going out. The level starts at the first press.
//
// The template carries the level's first version: runners move by world position in world
// units per second, the main runner's x is held inside the screen, and there are no walls.
#include <vector>

#include "challenges/frame/level.h"
#include "challenges/gromax/joystick.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace challenges {

enum class Trap_GromaxChallenge_Level_2_State { None = 0, FireBall = 1, RockBall = 2 };

// The level's manager, one per level copy.
class GameManager_GromaxChallenge_Level_2
    : public ChallengeLevelManager<GameManager_GromaxChallenge_Level_2> {
  public:
    GameManager_GromaxChallenge_Level_2();
    bool IsNewGame = false;  // true while the level runs
    engine::Event<> OnNewGame;
    engine::Event<> OnEndGame;
    // A coming hazard: a fireball's row (world height) or a rock's x (local to the spawner).
    engine::Event<Trap_GromaxChallenge_Level_2_State, float> OnNotiWarningZone;
    engine::Event<> OnJoyStick;  // heard by the joystick; nothing in the level raises it
};

// The level's floating joystick; the controller, not the joystick, starts the level.
class JoyStick_GromaxChallenge_Level_2 : public GromaxFloatingJoystick {
  public:
    void OnJoyStick() { IsCanUseJoyStick = true; }
};

class GameController_GromaxChallenge_Level_2;

// One runner: the main runner (the player's) or a bot.
class Player_GromaxChallenge_Level_2 : public engine::Component {
  public:
    engine::GameObject* FrameObject = nullptr;
    engine::Image* FrameImage = nullptr;
    engine::Image* Color1Image = nullptr;
    engine::Image* Color2Image = nullptr;
    engine::Image* Color3Image = nullptr;
    engine::Image* Color4Image = nullptr;
    std::vector<engine::SpritePtr> FrameSpriteList;
    std::vector<engine::SpritePtr> Color1SpriteList, Color2SpriteList, Color3SpriteList,
        Color4SpriteList;
    engine::GameObject* Dead = nullptr;
    std::vector<engine::Image*> DeadImageList;
    engine::GameObject* Tag = nullptr;
    engine::Transform* Root = nullptr;  // turned to face the way the runner goes
    engine::CircleCollider2D* CircleCollider2D = nullptr;

    JoyStick_GromaxChallenge_Level_2* JoyStick = nullptr;
    GameController_GromaxChallenge_Level_2* GameController = nullptr;
    bool IsBot = false;
    bool CanMove = false;
    bool IsMovingBot = false;  // a bot's walking burst is on
    float RotatioZ = 0;        // heading in degrees, 0 = up, positive toward +x
    bool IsCanRunAnimation = false;
    int IndexRedSprite = 0;
    bool IsInWinZone = false;
    float MaxX = 0;  // world units: the main runner's x stays within ±MaxX

    Trap_GromaxChallenge_Level_2_State TrapState = Trap_GromaxChallenge_Level_2_State::None;
    bool IsFireBall = false;  // the announced fireball threatens this bot
    bool IsRockBall = false;  // the announced rock threatens this bot
    float PosXOrY = 0;

    void SetData(bool isBot, engine::Color color,
                 GameController_GromaxChallenge_Level_2* gameController,
                 JoyStick_GromaxChallenge_Level_2* joyStick);
    void SetColor(const std::vector<engine::Image*>& frameImageList, engine::Color color);
    void Start() override;
    void Update() override;
    void Move(engine::Vector2 direction, float maxY, float speed);
    void BotMove();
    engine::Routine ChangeBotMove();
    void OnNotiWarningZone(Trap_GromaxChallenge_Level_2_State state, float posXOrY);
    engine::Routine ChangeState(Trap_GromaxChallenge_Level_2_State state, float posXOrY);
    engine::Routine MoveAnimation(float seconds);
    void InWinZone();
    void OnDead();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    bool IsOut() const { return out_; }

  private:
    void StartAnimation();
    GameManager_GromaxChallenge_Level_2* manager_ = nullptr;
    engine::Coroutine animation_;
    bool out_ = false;
    engine::Subscriptions subs_;
};

// The level controller: the runners, the start at the first press, the track's scroll while
// the joystick points up, the arrival count and the end rules.
class GameController_GromaxChallenge_Level_2 : public engine::Component {
  public:
    JoyStick_GromaxChallenge_Level_2* JoyStick = nullptr;
    engine::RectTransform* ObstaclesTransform = nullptr;  // the track: bots stand on it, it scrolls
    engine::Prefab PlayerPrefab;
    engine::Text* LawText = nullptr;
    engine::Text* TargetText = nullptr;    // arrivals "{0}/{1}"
    std::vector<engine::Color> ColorList;  // bot i takes entry i, the main runner the last
    std::vector<engine::Transform*> SpawnBotTransformList;
    engine::Transform* SpawnPlayerTransform = nullptr;
    engine::AudioClip* PlayerDeadSound = nullptr;
    engine::AudioClip* PlayerInWinzoneSound = nullptr;
    engine::Transform* ParentPlayerDead = nullptr;
    engine::Transform* WinZone = nullptr;  // its world height is the finish line

    Player_GromaxChallenge_Level_2* PlayerMain = nullptr;
    std::vector<Player_GromaxChallenge_Level_2*> PlayerList;  // main runner first, then the bots
    bool CheckOneTime = false;
    int Target = 10;
    int PlayerCount = 0;  // arrivals
    bool IsMainInWinZone = false;
    int DeadCount = 0;  // bots out
    bool CanMove = false;

    void Start() override;
    void SpawnPlayer();
    void OnStartTouching(engine::Vector2 position);
    void Update() override;
    static engine::Vector2Int ConvertToVector2Int(engine::Vector2 direction);
    void CheckTarget(bool isMainDead);
    void SetTargetText();
    void PlayDeadOrWinSound(bool isDead);
    void CheckDead();
    void MainPlayerInWinzone(bool isInWinzone);
    void CoolDownTemp();
    void SetCanMove(bool canMove) { CanMove = canMove; }  // nothing in the level calls it
    void RemovePlayer(Player_GromaxChallenge_Level_2* runner);
    GameManager_GromaxChallenge_Level_2* Manager() const { return manager_; }
    bool HasEnded() const { return ended_; }

  private:
    void EndLevel(framework::SinglePlayerWinEnum result);
    GameManager_GromaxChallenge_Level_2* manager_ = nullptr;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

class ObstacleController_GromaxChallenge_level_2;

// A warning zone across the track (pooled): it stays TimeDesSpawn seconds.
class Warning_GromaxChallenge_Level_2 : public engine::Component {
  public:
    engine::Image* DirectionImage = nullptr;
    float TimeDesSpawn = 1;
    float TemplateTurn = 0;  // the direction image's own rotation in the template

    void OnEnable() override;
    void SetData(bool isLeft);
    engine::Routine DesSpawnWarningZone();
};

// A fireball or a rock (pooled; one template whose name holds "Fire").
class Fire_GromaxChallenge_Level_2 : public engine::Component {
  public:
    engine::Image* SelfImage = nullptr;
    std::vector<engine::SpritePtr> FireStateSpriteList, RockStateSpriteList;
    float InitSpeed = 5;  // world units per second
    engine::CircleCollider2D* Collider = nullptr;
    float TemplateTurn = 0;  // the picture's own rotation in the template

    bool IsRockBall = false;
    bool IsLeftDir = false;  // a fireball from the left flying right
    float Speed = 0;
    bool IsCanRunAnimation_Fire = false, IsCanRunAnimation_Rock = false;
    int IndexRedSpriteRenderer_Fire = 0, IndexRedSpriteRenderer_Rock = 0;
    GameController_GromaxChallenge_Level_2* GameController = nullptr;

    void Start() override;
    void OnEnable() override;
    void SetData(bool isLeftDir, bool isRockBall,
                 GameController_GromaxChallenge_Level_2* controller);
    void Update() override;
    engine::Routine MoveAnimation_Fire(float seconds);
    engine::Routine MoveAnimation_Rock(float seconds);
    engine::Routine DesSpawnFireBall(float timeDesSpawn);
    void OnEndTurn();

  private:
    GameManager_GromaxChallenge_Level_2* manager_ = nullptr;
    engine::Subscriptions subs_;
};

// The hazard spawner: a fireball after its warning, or a rock, every 3.1 seconds of play.
class ObstacleController_GromaxChallenge_level_2 : public engine::Component {
  public:
    engine::Prefab WarningZonePrefab;
    engine::Prefab FireBallPrefab;
    engine::Transform* ObstaclesParent = nullptr;
    GameController_GromaxChallenge_Level_2* GameController = nullptr;
    float Ratio = 0;  // screen width / height; 0 takes the screen's
    engine::AudioClip* FireBallSound = nullptr;
    engine::AudioClip* RockBallSound = nullptr;
    engine::AudioClip* WarningSound = nullptr;
    float CoolDownSapawn = 3;
    bool IsNewTurn = false;

    void Start() override;
    void Update() override;
    void OnNewTurnSpawnWarningZone() { IsNewTurn = true; }
    void OnEndTurn();
    engine::Routine SpawnWarningZone();

  private:
    GameManager_GromaxChallenge_Level_2* manager_ = nullptr;
    engine::Subscriptions subs_;
};

engine::Prefab GromaxChallengeLevel2Template();

}  // namespace challenges
