#pragma once
// The carrom strikers. A striker is placed on the leftmost free spot of its baseline at
// each of its turns, slid sideways with the knob under the baseline, aimed by pulling
// back from it and shot with a fixed impulse; it tells the match when it has come to
// rest or dropped into a pocket. Blue's striker plays the blue half's touches in a
// two-player match and plays itself against the bot.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "framework/game_config.h"

namespace games {

enum class Carrom_ControlEnum { None = 0, MoveX = 1, SetDirection = 2 };

class Carrom_Red : public engine::Component {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;  // scene data
    bool IsStartGame = false;
    bool IsCanControll = false;
    Carrom_ControlEnum ControlEnum = Carrom_ControlEnum::None;
    engine::Transform* ControllBall = nullptr;     // the slide knob
    engine::Transform* DirectionEffect = nullptr;  // the aim arrow (a child: it turns along)
    bool IsCalculateDirection = false;
    bool IsDrag = false;                // the aiming finger has left the striker: lifting it shoots
    float MinX = -1.12f, MaxX = 1.12f;  // scene data: slide limits
    float Speed = 9;                    // scene data: every shot's impulse
    engine::Rigidbody2D* Rigid = nullptr;
    engine::Collider2D* Collider = nullptr;
    engine::Vector2 FirstPos;                  // where it started; its y is the slide line
    engine::Vector2 NewPos;                    // the spot of the last placement
    std::vector<engine::Vector2> PosBallList;  // the pieces on the board this turn
    int Count = 0;                             // result of the last CheckPos
    engine::Vector3 BeforeShootPos, PreviousPos;
    bool IsCollisionHole = false;  // dropped into a pocket during this turn
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr SelfSprite;
    engine::AudioClip* HitSound = nullptr;

    static constexpr float kRedBaselineY = -1.5f;
    static constexpr float kBlueBaselineY = 1.5f;
    static constexpr float kPlaceMinX = -1.12f;
    static constexpr float kPlaceMaxX = 1.12f;
    static constexpr float kPlaceStep = 0.01f;
    static constexpr float kFreeDistance2 = 0.2f;   // squared: room a spot keeps from pieces
    static constexpr float kTouchDistance2 = 0.1f;  // squared: how near a finger must land
    static constexpr float kPlaceDelay = 0.2f;
    static constexpr float kSlideBackSeconds = 0.2f;
    static constexpr float kSampleSeconds = 0.1f;
    static constexpr float kPocketSeconds = 0.1f;

    void Start() override;
    void OnDestroy() override;
    virtual void AddEventTouch();
    virtual void RemoveEventTouch();
    virtual void SetNewTurn();
    virtual void SetActiveControllBall(framework::SideEnum side);
    virtual void OnStartGame(bool isStartGame);

    void OnStartTouching(engine::Vector2 touchPos);
    void OnTouching(engine::Vector2 touchPos);
    void OnStopTouching();
    // Count = the pieces farther than the free distance from pos.
    void CheckPos(engine::Vector2 pos);
    void ShootBall(engine::Vector2 direction);
    // The striker's own up direction: (−sin z, cos z).
    engine::Vector2 GetPlayerDirection() const;
    float BaselineY() const {
        return Side == framework::SideEnum::Blue ? kBlueBaselineY : kRedBaselineY;
    }
    engine::Vector2 Position2D() const;

    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  protected:
    void OnSetNewTurn(framework::SideEnum side);
    void OnAddPosBallList(engine::Vector2 pos);
    engine::Subscriptions subs_, touchSubs_;

  private:
    engine::Routine Place();
    engine::Routine RestWatch();
    engine::Routine Pocketed(engine::Vector3 pocket);
    void SetDirection(engine::Vector2 touchPos);
    void PlaceAt(engine::Vector2 p);
    bool pocketed_ = false;
};

class Carrom_Blue : public Carrom_Red {
  public:
    std::vector<engine::Vector2> HolePosList;  // the pockets, in the order they reported
    engine::Vector2Int BallElement;            // the pair chosen: x piece, y pocket
    engine::Vector2 PosBot;                    // where the bot shoots from (Normal, Hard)
    engine::Tween BotMoveTween;

    static constexpr float kPairSearchLimit = 11;  // squared distance
    static constexpr float kAcceptLimit = 3;       // squared distance
    static constexpr float kTurnDelay = 0.2f;
    static constexpr float kMoveSeconds = 1;
    static constexpr float kShotDelay = 1.2f;
    static constexpr float kHardAimOffset = 0.25f;
    static constexpr float kZeroLimit = 0.00001f;

    Carrom_Blue() { Side = framework::SideEnum::Blue; }

    void Start() override;
    void OnDestroy() override;
    void AddEventTouch() override;
    void RemoveEventTouch() override;
    void SetNewTurn() override;
    void SetActiveControllBall(framework::SideEnum side) override;
    void OnStartGame(bool isStartGame) override;

    // Picks the piece nearest a pocket and shoots at it.
    void CheckExtraBall();
    void SetPosBot(engine::Vector2 targetBall, engine::Vector2 targetHole);
    void SetBotNormalAndHard(engine::Vector2 targetBall, engine::Vector2 targetHole);
    void EasyBot(engine::Vector2 targetBall);
    // Toward the far side of the board: the shot of a turn with nothing to aim at.
    engine::Vector2 AheadDirection() const;

  private:
    engine::Routine BotTurn();
    engine::Routine NormalBot(engine::Vector2 targetBall, engine::Vector2 targetHole);
    engine::Routine HardBot(engine::Vector2 targetBall, engine::Vector2 targetHole);
    engine::Routine MoveAndShoot(engine::Vector2 aim);
    void OnSetHolePos(engine::Vector2 pos);
    void OnExitGame();
};

}  // namespace games
