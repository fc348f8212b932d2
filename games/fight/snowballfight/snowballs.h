#pragma once
// SnowballFight's snowballs. Each slides in at the middle of its side's edge, jumps to
// its player's finger anywhere in that half and follows it, and is thrown on release the
// way the end of the drag went, at one fixed speed. It ends at the first yeti of the
// other side (a point), at the other side's snowball (both burst) or at a border, and
// each ending brings the next snowball in at once. Against the bot the blue snowball
// throws itself after a delay set by the bot's level.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

class SnowballFight_RedSnow : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    // Removed when the snowball ends and made anew when it is used again.
    engine::CircleCollider2D* SelfCircleCollider2D = nullptr;
    bool IsCanLoadEffect = true;  // sliding in
    bool IsCanControl = false;    // follows the finger and can be thrown
    std::vector<framework::TouchData> TouchDataList;
    float MinDragTime = 0.1f;  // seconds the flick is measured over
    float Speed = 20;          // world units per second
    engine::Vector2 Direction;
    std::vector<std::string> GoalList;    // the other side's two yetis
    std::vector<std::string> BorderList;  // the four borders
    std::string OpponentBall;             // part of the other side's snowballs' names
    bool IsRedSide = true;                // the side that scores with it
    bool IsRedSnow = true;                // the side whose replacement and effect it asks for
    float DeltaY = -1;  // world units a dropped snowball slides before it vanishes
    engine::AudioClip* SnowballFly = nullptr;
    engine::AudioClip* CollisionWithYeti = nullptr;
    engine::AudioClip* CollisionWithSnowball = nullptr;
    float RotatioZ = 0;  // degrees: the heading handed to the hit effect

    void Awake() override;
    // Hears its half's finger and the match's result.
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void StartTouching(engine::Vector2 position);
    void Touching(engine::Vector2 position);
    virtual void StopTouching();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnGameOver(framework::SideEnum winner);

  protected:
    // Where the slide-in ends (the middle of its side's edge) and whether it got there.
    virtual engine::Vector3 RestPlace() const { return {0, -5, 0}; }
    virtual bool Arrived(float y) const { return y >= -5; }
    // Ready at the end of the slide-in.
    virtual void OnArrived() { IsCanControl = true; }
    // The half whose finger throws it.
    virtual framework::TouchRegionType Half() const { return framework::TouchRegionType::Red; }
    // Out of play: no contacts any more, the next snowball asked for.
    void EndAndReplace();
    void ReturnToPool();
    // A snowball that starts after the result goes as the others did.
    void LeaveIfMatchOver();
    engine::Subscriptions subs_;

  private:
    void Drop();
    // The other snowball burst with this one: its own side of the meeting.
    void MeetSnowball();
    void Sample(engine::Vector2 position);
    float colliderRadius_ = 0.3f;
};

// The blue snowball: the blue half throws it in a two-player match; against the bot it
// never follows a finger and throws itself.
class SnowballFight_BlueSnow : public SnowballFight_RedSnow {
  public:
    // The bot's delay before it throws, by level.
    float CooldownBot[3] = {1.5f, 1.0f, 0.5f};
    float CooldownFor(framework::BotLevel level) const {
        return CooldownBot[static_cast<int>(level)];
    }

    void OnEnable() override;

  protected:
    framework::TouchRegionType Half() const override { return framework::TouchRegionType::Blue; }
    engine::Vector3 RestPlace() const override { return {0, 5, 0}; }
    bool Arrived(float y) const override { return y <= 5; }
    void OnArrived() override { IsCanControl = framework::GameConfig::IsPVPMode(); }

  private:
    engine::Routine BotThrow(float delay);
};

}  // namespace games
