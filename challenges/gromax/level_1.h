#pragma once
// Gromax level 1, red light, green light: a crowd of runners races up a track toward a
// finish line while lights at both edges cycle green, yellow, red; a runner that takes a
// step on red is out. The player holds a finger anywhere on the play area to step the main
// runner forward (the track scrolls toward the player); the others are bots running in
// random bursts. The level starts at the first press (it does not wait for the countdown)
// and has a 30-second clock.
//
// The level comes in two versions of one design, the first and the revised ("New_" after
// the role word), which differ in speeds, the finish line, what stops a bot and the end
// rules; a template carries one version. Each named class is a thin type over the shared
// design below with its version's rules.
#include <vector>

#include "challenges/frame/level.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace challenges {

enum class LightState_GromaxChallenge_Level_1 { GreenLight = 0, YellowLight = 1, RedLight = 2 };

class RedLightGreenLightController;

// The level's manager, one per level copy: the light now shown, whether the level runs, and
// the level's events.
class RedLightGreenLightManager : public engine::Component {
  public:
    LightState_GromaxChallenge_Level_1 StateLight = LightState_GromaxChallenge_Level_1::GreenLight;
    bool IsNewGame = false;     // true while the level runs
    float Speed = 360;          // the revised version's step speed, canvas units per second
    engine::Event<> OnNewGame;  // the level starts
    engine::Event<> OnMoveBot;  // the light has just changed
    engine::Event<> OnEndGame;  // the level has ended

    bool Revised() const { return revised_; }
    // Canvas units per second of a step and of the track's scroll while the finger is down.
    float StepSpeed() const { return revised_ ? Speed : 180; }
    float ScrollSpeed() const { return revised_ ? 2 * Speed : 180; }
    // World units below the finish marker's height at which a runner has arrived.
    float FinishLineDrop() const { return revised_ ? 0.5f : 0; }

  protected:
    bool revised_ = false;
};

// One runner: the main runner (the player's) or a bot.
class RedLightGreenLightRunner : public engine::Component {
  public:
    engine::GameObject* FrameObject = nullptr;  // the normal look
    engine::Image* FrameImage = nullptr;
    engine::Image* Color1Image = nullptr;
    engine::Image* Color2Image = nullptr;
    engine::Image* Color3Image = nullptr;
    engine::Image* Color4Image = nullptr;
    std::vector<engine::SpritePtr> FrameSpriteList;  // one animation frame per index
    std::vector<engine::SpritePtr> Color1SpriteList, Color2SpriteList, Color3SpriteList,
        Color4SpriteList;
    engine::GameObject* Dead = nullptr;  // shown when out
    std::vector<engine::Image*> DeadImageList;
    engine::GameObject* Tag = nullptr;  // the marker on the main runner

    RedLightGreenLightController* GameController = nullptr;
    bool IsBot = false;
    bool CanMove = false;
    bool IsMovingBot = false;        // a bot's burst is on
    bool IsCanRunAnimation = false;  // the running animation may advance
    int IndexRedSprite = 0;          // the next animation frame
    bool CheckOneTime = false;       // first version: out
    bool IsInWinZone = false;        // first version: crossed the finish line

    void SetData(bool isBot, engine::Color color, RedLightGreenLightController* gameController);
    void SetColorFrame(const std::vector<engine::Image*>& frameList, engine::Color color);
    void Start() override;
    void Update() override;
    void Move();
    void OnTouching(engine::Vector2 position);
    void OnStopTouching();
    void OnNewGame();
    void OnMoveBot();
    engine::Routine BotMove();
    engine::Routine MoveAnimation(float seconds);
    void InWinZone();
    void OnDead();
    void OnEndGame();
    bool IsOut() const { return out_; }

  private:
    void StartAnimation();
    RedLightGreenLightManager* manager_ = nullptr;
    engine::Coroutine animation_;
    bool out_ = false;
    engine::Subscriptions subs_;
};

// The level controller: the runners, the start at the first press, the clock, the track's
// scroll while the finger is down, the arrival count and the end rules.
class RedLightGreenLightController : public engine::Component {
  public:
    engine::Prefab PlayerPrefabs;                         // the runner template
    engine::RectTransform* ObstaclesTransform = nullptr;  // the track: bots stand on it, it scrolls
    engine::Transform* WinZone = nullptr;                 // its height is the finish line
    engine::Text* LawText = nullptr;                      // the rules, until the start
    engine::Text* CoolDownText = nullptr;                 // the clock
    engine::Transform* SpawnPlayerTransform = nullptr;
    std::vector<engine::Transform*> SpawnBotTransformList;  // one bot each
    engine::Text* TargetText = nullptr;                     // arrivals "{0}/{1}"
    engine::Transform* ParentPlayerDead = nullptr;          // runners that are out go under it
    std::vector<engine::Color> ColorList;  // bot i takes entry i, the main runner the last
    engine::AudioClip* PlayerInWinzoneSound = nullptr;
    engine::AudioClip* PlayerDeadSound = nullptr;
    int Target = 15;
    int PlayerCount = 0;  // runners over the finish line
    int DeadCount = 0;    // bots out
    bool IsPlayerCanMove = false;
    bool CheckOneTime = false;                          // the first press has started the level
    std::vector<RedLightGreenLightRunner*> PlayerList;  // the bots, in spawn order
    bool CanMove = false;                               // first version: the track may scroll
    bool IsMainInWinZone = false;                       // first version

    void Start() override;
    void SpawnPlayer();
    void OnStartTouching(engine::Vector2 position);
    void CoolDownTemp();
    void OnTouching(engine::Vector2 position);
    void OnStopTouching();
    engine::Routine CoolDown();
    void SetTargetText();
    // The clock's end, and the first version's end on the main runner going out.
    void CheckTarget(bool isMainDead = true);
    void PlayDeadOrWinSound(bool isDead);
    void CheckDead();
    void OnEndGame();
    void SetCanMove(bool canMove) { CanMove = canMove; }  // first version; nothing calls it
    // A runner out of the race leaves the bots' list.
    void RemovePlayer(RedLightGreenLightRunner* runner);
    // The main runner's end: over the line (Win) or out (revised: Lose). The text shows
    // Target/Target in both.
    void MainInWinZoneOrDead(bool isDead);
    void MainInWinZone() { MainInWinZoneOrDead(false); }
    // The finish line in world height.
    float FinishLine() const;
    RedLightGreenLightManager* Manager() const { return manager_; }
    bool HasEnded() const { return ended_; }

  private:
    void EndLevel(framework::SinglePlayerWinEnum result);
    void ShowTargetOfTarget();
    RedLightGreenLightManager* manager_ = nullptr;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

// The lights along both edges of the track and their cycle.
class RedLightGreenLightLights : public engine::Component {
  public:
    engine::Prefab LightPrefabs;                     // an image
    engine::Transform* ObstaclesParent = nullptr;    // the lights go under it
    std::vector<engine::SpritePtr> LightSpriteList;  // by LightState_GromaxChallenge_Level_1
    engine::AudioClip* SwitchLightSound = nullptr;
    std::vector<engine::Image*> LightList;
    float MaxX = 0;  // world units

    void Start() override;
    void SpawnLight();
    void OnNewGame();
    engine::Routine AutoLight();
    void ChaneColorLight(int id);
    float GetTimeRandom(int id);
    void OnEndGame();

  private:
    RedLightGreenLightManager* manager_ = nullptr;
    engine::Subscriptions subs_;
};

// ---- the two versions ------------------------------------------------------------------

class GameManager_GromaxChallenge_Level_1
    : public ChallengeLevelManager<GameManager_GromaxChallenge_Level_1, RedLightGreenLightManager> {
  public:
    GameManager_GromaxChallenge_Level_1() { revised_ = false; }
};
class GameManager_New_GromaxChallenge_Level_1
    : public ChallengeLevelManager<GameManager_New_GromaxChallenge_Level_1,
                                   RedLightGreenLightManager> {
  public:
    GameManager_New_GromaxChallenge_Level_1() { revised_ = true; }
};

class GameController_GromaxChallenge_Level_1 : public RedLightGreenLightController {
  public:
    void SetDeadtext(RedLightGreenLightRunner* runner) { RemovePlayer(runner); }
};
class GameController_New_GromaxChallenge_Level_1 : public RedLightGreenLightController {};

class LightController_GromaxChallenge_Level_1 : public RedLightGreenLightLights {};
class LightController_New_GromaxChallenge_Level_1 : public RedLightGreenLightLights {
  public:
    engine::Routine AutoControllLight() { return AutoLight(); }
};

class Player_GromaxChallenge_Level_1 : public RedLightGreenLightRunner {};
class Player_New_GromaxChallenge_Level_1 : public RedLightGreenLightRunner {
  public:
    void PlayerDead() { OnDead(); }
};

// The level's template with either version's classes (Gromax level 1 ships the first).
engine::Prefab GromaxChallengeLevel1Template(bool revised = false);

}  // namespace challenges
