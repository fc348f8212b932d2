#pragma once
// The two crossers. A crosser hops one row at a time when its move buttons (or the bot)
// ask; on a river it must land on a log, which then carries it sideways; a vehicle kills
// it; reaching the far side scores. Death and scoring both send it back to its start. It
// tells its own buttons when the backward hop is impossible and when it is dead.
//
// The red crosser hops up the screen to score; the blue one (CrossyRoad_Blue) hops down
// and carries the bot.
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/tween.h"
#include "framework/game_config.h"
#include "games/chase/crossyroad/game_manager.h"

namespace games {

class CrossyRoad_Car;

// The river bands, both ends included: landing there off a log drowns.
bool CrossyRoad_InRiver(float posY);

class CrossyRoad_Red : public engine::Component {
  public:
    engine::SpriteRenderer* SelfSprite = nullptr;
    std::vector<engine::SpritePtr> MoveAnimationList;  // hop frames; entry 1 is the standing look
    engine::SpritePtr CarCrashSprite, DrowningSprite;
    int IndexSprite = 0;             // the next hop frame
    bool IsActiveAnimation = false;  // the hop frames are running
    engine::Vector2 FirstPos;        // the start, taken before the first frame
    float Jump = 0.72f;              // one hop, world units
    float JumpTime = 0.2f;           // one hop, seconds
    engine::Tween PlayerTween;       // the hop in progress
    // The finish line: red scores at a y of EndPosY or more, blue at EndPosY or less.
    float EndPosY = 3.2f;
    engine::Transform* Parent = nullptr;  // where it hangs when not riding a log
    bool IsDead = false;                  // between a death and the return to the start
    engine::AudioClip* CarCrashSound = nullptr;
    engine::AudioClip* JumpSound = nullptr;
    engine::AudioClip* DrowningSound = nullptr;
    engine::AudioClip* FinishSound = nullptr;

    // The hop routine in a direction (+1 up, -1 down).
    void OnMove(int direction);
    // The landing rules at a world y.
    virtual void CheckPos(float posY);
    // Back to the start, alive, its backward button blocked and the forward one free.
    void SetFirstPos();
    virtual void UnLockButtonUp();
    // The death: blocked, still a second, then back to the start. A death during a death
    // replaces it, so the crosser always returns one second after its last hit.
    virtual void Dead();
    virtual void BlockButtonWhenDead();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  protected:
    virtual bool IsRed() const { return true; }
    CrossyRoad_GameManager* Manager() const { return CrossyRoad_GameManager::Instance(); }
    // The side's backward-button events.
    void BlockButtonDown();
    void UnLockButtonDown();
    bool IsRidingLog() const;
    // Stops the hop in progress where it is.
    void StopHop();
    engine::Routine Hop(int direction);
    engine::Routine MoveAnimation(float step);
    // The death's own steps (the blue one waits on it).
    engine::Routine DeadRoutine();

    engine::Coroutine death_;
    engine::Subscriptions subs_;

  private:
    engine::Coroutine frames_;
};

class CrossyRoad_Blue : public CrossyRoad_Red {
  public:
    bool IsGameOver = false;

    // ---- the bot ----
    std::vector<CrossyRoad_Car*> CarListLane_1, CarListLane_3, CarListLane_4, CarListLane_6;
    std::vector<CrossyRoad_Car*> WoodListLane_2, WoodListLane_5;
    std::map<int, std::vector<CrossyRoad_Car*>*> LaneDict;  // lane 1..6 to its list
    CrossyRoad_LaneEnum Lane = CrossyRoad_LaneEnum::None;   // the row one hop ahead
    int CurrentLane = 6;  // the road it last hopped into; 0 after a river or the far side
    // The pause after each decision.
    std::map<framework::BotLevel, float> BotLevelDict{{framework::BotLevel::Easy, 0.8f},
                                                      {framework::BotLevel::Normal, 0.5f},
                                                      {framework::BotLevel::Hard, 0.25f}};

    void SetDict();
    void OnAddCarList(CrossyRoad_Car* car);
    void OnRemoveCarList(CrossyRoad_Car* car);
    // The lane of a row at y (the bot looks at its own y - 0.72).
    void CheckLane(float y);
    // A log of the river lane lies under the bot (within 0.3).
    bool IsCheckRiver(int lane) const;
    // A vehicle in the row ahead has just passed the bot's column (by 0.8 to 2.0).
    bool IsCheckNextRoad(int lane) const;
    // A vehicle in the bot's own road is coming at it (within 1.4, or 1.8 for all but
    // the small "Car_1").
    bool IsCheckCurrentRoad(int lane) const;
    void BotMove(int direction);
    // The lane whose spawner stands at world y, or 0 for any other y.
    static int LaneOfSpawnerY(float y);

    // Against the bot the decision loop stops for the death and a fresh one starts at
    // the return to the start.
    void Dead() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    bool IsRed() const override { return false; }

  private:
    void OnStartGame();
    void OnGameOver(bool isGameOver);
    engine::Routine Bot();
    engine::Routine BlueDeadRoutine(bool againstTheBot);
    std::vector<CrossyRoad_Car*>* ListOf(CrossyRoad_Car* car);
    engine::Coroutine bot_;
    engine::Subscriptions carSubs_;
};

}  // namespace games
