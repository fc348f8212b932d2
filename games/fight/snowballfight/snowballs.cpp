#include "games/fight/snowballfight/snowballs.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "framework/touch_controller.h"
#include "games/common/contact_names.h"
#include "games/common/flick.h"
#include "games/common/touch_regions.h"
#include "games/fight/snowballfight/match.h"

namespace games {

using engine::Vector2;
using engine::Vector3;

namespace {
SnowballFight_GameManager* Manager() {
    return SnowballFight_GameManager::Instance();
}
}  // namespace

// ---- the red snowball ------------------------------------------------------------------

void SnowballFight_RedSnow::Awake() {
    if (SelfCircleCollider2D) colliderRadius_ = SelfCircleCollider2D->Radius();
    // A drag adds a sample a frame; room for several seconds of it, kept between throws.
    TouchDataList.reserve(512);
}

void SnowballFight_RedSnow::Start() {
    if (auto* touch = framework::TouchController::Instance()) {
        const TouchRegionEvents half = RegionEvents(*touch, Half());
        subs_.Add(*half.Start, this, &SnowballFight_RedSnow::StartTouching);
        subs_.Add(*half.Touching, this, &SnowballFight_RedSnow::Touching);
        subs_.Add(*half.Stop, this, &SnowballFight_RedSnow::StopTouching);
    }
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnGameOver, this, &SnowballFight_RedSnow::OnGameOver);
    LeaveIfMatchOver();
}

void SnowballFight_RedSnow::LeaveIfMatchOver() {
    // Made in the frame that decided the match (the other side's snowball that ended
    // just before the deciding hit), it missed the result it goes with.
    auto* gm = Manager();
    if (gm && gm->IsMatchOver()) OnGameOver(framework::SideEnum::None);
}

void SnowballFight_RedSnow::OnEnable() {
    IsCanLoadEffect = true;
    IsCanControl = false;  // not until it has slid in
    // A reused snowball starts with no drag and at rest: the samples and the speed of its
    // last throw belong to that throw.
    TouchDataList.clear();
    Direction = {0, 0};
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
    if (!SelfCircleCollider2D) {
        SelfCircleCollider2D = gameObject()->AddComponent<engine::CircleCollider2D>();
        SelfCircleCollider2D->SetRadius(colliderRadius_);
    }
    SelfCircleCollider2D->SetIsTrigger(true);
}

void SnowballFight_RedSnow::Update() {
    if (!IsCanLoadEffect) return;
    const Vector3 at =
        Vector3::MoveTowards(transform()->Position(), RestPlace(), engine::Time::DeltaTime());
    transform()->SetPosition(at);
    if (Arrived(at.y)) {
        IsCanLoadEffect = false;
        OnArrived();
    }
}

void SnowballFight_RedSnow::Sample(Vector2 position) {
    TouchDataList.emplace_back(position, engine::Time::RealtimeSinceStartup());
}

void SnowballFight_RedSnow::StartTouching(Vector2 position) {
    if (!IsCanControl) return;
    TouchDataList.clear();
    Sample(position);
    transform()->SetPosition({position.x, position.y, 0});
}

void SnowballFight_RedSnow::Touching(Vector2 position) {
    if (!IsCanControl) return;
    transform()->SetPosition({position.x, position.y, 0});
    Sample(position);
}

void SnowballFight_RedSnow::StopTouching() {
    if (!IsCanControl) return;
    // No sample: the snowball became ready under a finger that never reached it. It
    // stays ready.
    const framework::TouchData* from = FlickStart(TouchDataList, MinDragTime);
    if (!from) return;
    framework::PlaySoundEffect(SnowballFly);
    Direction = TouchDataList.back().TouchPos - from->TouchPos;
    const Vector2 velocity = FlickVelocity(TouchDataList, MinDragTime, Speed);
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(velocity);
    IsCanControl = false;
    // The finger stood still for the last MinDragTime: the snowball is dropped.
    if (velocity.SqrMagnitude() < 1e-10f) Drop();
}

void SnowballFight_RedSnow::Drop() {
    EndAndReplace();
    engine::Tween::Move(transform(), {0, DeltaY, 0}, 0.5f).SetRelative().OnComplete([this] {
        ReturnToPool();
    });
}

void SnowballFight_RedSnow::EndAndReplace() {
    if (SelfCircleCollider2D) engine::Destroy(SelfCircleCollider2D);
    SelfCircleCollider2D = nullptr;
    if (auto* gm = Manager()) gm->OnSpawnSnow.Raise(IsRedSnow);
}

void SnowballFight_RedSnow::ReturnToPool() {
    framework::PoolingSystem::Despawn(gameObject());
}

void SnowballFight_RedSnow::OnTriggerEnter2D(engine::Collider2D* other) {
    // Ended already in this step (it met two things at once): the first one counts.
    if (!SelfCircleCollider2D || !other) return;
    const std::string& name = other->gameObject()->name();
    auto* gm = Manager();
    bool yeti = false;
    for (const std::string& goal : GoalList) yeti = yeti || name == goal;
    if (yeti) {
        // Against the bot only red's hits on the blue yetis sound.
        if (framework::GameConfig::IsPVPMode() || name == "LeftBlue" || name == "RightBlue")
            framework::PlaySoundEffect(CollisionWithYeti);
        RotatioZ = std::atan2(Direction.x, Direction.y) * engine::Mathf::Rad2Deg;
        const Vector3 at = transform()->Position();
        if (gm) gm->OnSnowballFX.Raise(at, engine::Quaternion::Euler(0, 0, -RotatioZ), IsRedSnow);
        if (gm) gm->SetScore(IsRedSide);
        EndAndReplace();
        Direction = {0, 0};
        ReturnToPool();
    }
    if (!SelfCircleCollider2D) return;
    if (!OpponentBall.empty() && NameHas(other, OpponentBall)) {
        auto* opponent = other->gameObject()->GetComponent<SnowballFight_RedSnow>();
        MeetSnowball();
        // Once this snowball is out of the world the pair sends the other one nothing:
        // it bursts here too.
        if (opponent && opponent->SelfCircleCollider2D) opponent->MeetSnowball();
        return;
    }
    for (const std::string& border : BorderList)
        if (name == border) {
            EndAndReplace();
            Direction = {0, 0};
            ReturnToPool();
            return;
        }
}

void SnowballFight_RedSnow::MeetSnowball() {
    framework::PlaySoundEffect(CollisionWithSnowball);
    IsCanControl = false;
    EndAndReplace();
    Direction = {0, 0};
    RotatioZ = 0;
    if (auto* gm = Manager())
        gm->OnSnowballFX.Raise(transform()->Position(), engine::Quaternion(), IsRedSnow);
    ReturnToPool();
}

void SnowballFight_RedSnow::OnGameOver(framework::SideEnum) {
    TouchDataList.clear();
    engine::Destroy(gameObject());
}

// ---- the blue snowball -----------------------------------------------------------------

void SnowballFight_BlueSnow::OnEnable() {
    SnowballFight_RedSnow::OnEnable();
    if (!framework::GameConfig::IsPVPMode())
        StartCoroutine(BotThrow(CooldownFor(framework::GameConfig::BotLevel())));
}

engine::Routine SnowballFight_BlueSnow::BotThrow(float delay) {
    co_await engine::Wait(delay);
    // Down the middle, up to about 26.6 degrees to either side.
    const float x = engine::Random::Range(-0.5f, 0.5f);
    const Vector2 velocity = Vector2(x, -1).Normalized() * Speed;
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(velocity);
    Direction = velocity;
}

}  // namespace games
