#pragma once
// BurningScareCrow's torches and their referee. A player throws their torch with a swipe
// in their half: only the swipe's direction counts, the torch flies straight at its own
// speed and spins. A torch that burns a scarecrow, meets the other torch or leaves the
// screen is hidden and comes back to its start place a second later, ready again 0.1 s
// after that. The blue torch is also the bot's (bot.cpp).
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class BurningScareCrow_ControllerScript : public engine::Component {
  public:
    engine::Vector2 FirstPos;  // world units, taken when the torch announces itself
    bool IsCanControll = false;
    std::vector<framework::TouchData> TouchDataList;
    float MinDragTime = 0.1f;  // the swipe is measured over its last MinDragTime
    engine::Vector2 Direction;
    float Speed = 1400;  // canvas units per second
    bool IsMove = false;
    float RotateAngle = 720;  // degrees per second while flying
    bool IsStartGame = false;
    engine::AudioClip* ThrowTorchSound = nullptr;

    void Start() override;
    virtual void OnStartGame(bool isStartGame);
    void OnStartTouching(engine::Vector2 touchPos);
    void OnTouching(engine::Vector2 touchPos);
    // The release: throws when the torch is ready and the swipe has a direction.
    virtual void OnStopTouching();
    virtual void Move();
    void RotateTorch();
    void Update() override;
    // Hidden (until the referee brings it back); any wait of its routines ends.
    void DeSpawn();
    virtual void DeSpawnBoss() {}
    // Shown again at its start place: ready 0.1 s later (unless the match is over).
    void OnEnable() override;

  protected:
    virtual engine::Routine StartRoutine();
    virtual engine::Routine CanControll();
    // Samples are taken unless the torch flies, or is not ready and its first child
    // (its flame) is hidden.
    bool TakesSamples() const;
    void PlayThrowSound();
    engine::Subscriptions subs_;
};

// The red torch: red's half throws it at the blue row.
class BurningScareCrow_PlayerScript : public BurningScareCrow_ControllerScript {
  public:
    void Move() override;

  protected:
    engine::Routine StartRoutine() override;
};

// The blue torch: blue's half throws it at the red row in a two-player match; against
// the bot the bot throws it and touches never do.
class BurningScareCrow_BossScript : public BurningScareCrow_ControllerScript {
  public:
    // The bot (bot.cpp).
    std::vector<engine::Transform*> RedCrowPosList;  // the red scarecrows still standing
    std::vector<engine::Transform*> RedCrowBurned;   // those that burnt, in order
    bool IsBossMove = false;  // in its moving state
    float TimeToSpawn = 1.2f;  // from the start of a cycle to the moving state
    float CountTime = 0;
    int EndNumberRandom = 3;  // the exclusive upper bound of the hit draw
    int RandomRatio = 0;      // the last draw: 1 (or less) means the next throw hits
    int RandomPos = 0;        // the next hit target in RedCrowPosList
    int RandomPosMissing = 0;  // the next miss target in RedCrowBurned
    engine::Vector2 BossDirection;

    void OnLoadRedCrowPos(engine::Transform* redCrowPos);
    void OnRemoveRedCrowPos(engine::Transform* redCrowPos);
    void OnStartGame(bool isStartGame) override;
    void OnStopTouching() override;
    void Move() override;
    void Update() override;
    void DeSpawnBoss() override;
    void OnEnable() override;
    void ThrowTorch();
    void HitCrow();
    void MissCrow();
    void RandomHit();

  protected:
    engine::Routine StartRoutine() override;

  private:
    engine::Routine BossAction();
    void BotUpdate();
    // The unit vector from the start place to `target` (zero when they coincide).
    engine::Vector2 Toward(engine::Transform* target) const;
};

// The referee of the two torches: the screen's edge, the meeting, and the return.
class BurningScareCrow_CheckTorchScript : public engine::Component {
  public:
    BurningScareCrow_PlayerScript* Player = nullptr;
    BurningScareCrow_BossScript* Boss = nullptr;
    engine::RectTransform* RedTorch = nullptr;
    float DistanceCollider = 0;  // canvas units: half the red torch's width
    float Ratio = 0;
    float BorderWidth = 0, BorderHeight = 0;  // canvas units from the centre
    engine::Vector2 FirstPosRed, FirstPosBlue;  // world units
    float CountTimeRed = 0, CountTimeBlue = 0;
    engine::AudioClip* CollisionWithOpponentSound = nullptr;

    void CheckScreen();
    // Strictly inside the screen's extents (on a border counts as outside).
    bool IsInSideScreen(engine::Transform* target) const;
    void CheckDistance();
    void SpawnRedTorch();
    void SpawnBlueTorch();

    void Start() override;
    void Update() override;

  private:
    static void PutBack(BurningScareCrow_ControllerScript* torch, engine::Vector2 at);
};

}  // namespace games
