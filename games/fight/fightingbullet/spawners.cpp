/*
 * Controls when chickens and corn enter play, with the manager's events as the meeting point. A
 * send event reaches the spawner of its side, which checks the cooldown, takes the head of its
 * queue, sets up a pooled chicken and announces it with its lane's number. Corn compares its
 * position with the chickens listed in its lane every frame, and being eaten raises the event that
 * lets a corn spawner count again. The bot only asks for a lane and leaves queue and cooldown to
 * blue's spawner.
 */
#include "games/fight/fightingbullet/spawners.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/fight/fightingbullet/lanes.h"

namespace games {

using framework::SideEnum;

namespace {
FightingBullet_GameManager* Manager() {
    return FightingBullet_GameManager::Instance();
}
}  // namespace

// ---- the queues ------------------------------------------------------------------------

void FightingBullet_SpawnChicken::Start() {
    Queue.reserve(kQueue + 1);
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnStartCountdown, this,
                  &FightingBullet_SpawnChicken::InitSpawnOnStartCountDown);
        subs_.Add(hub->OnNewGame, this, &FightingBullet_SpawnChicken::InitSpawnOnNewGame);
    }
    auto* gm = Manager();
    if (!gm) return;
    subs_.Add(gm->OnEndGame, this, &FightingBullet_SpawnChicken::OnEndGame);
    // The side picks the event, which is how red and blue can share one Send.
    subs_.Add(side_ == SideEnum::Red ? gm->OnSpawnChickenRed : gm->OnSpawnChickenBlue, this,
              &FightingBullet_SpawnChicken::Send);
}

void FightingBullet_SpawnChicken::InitSpawnOnStartCountDown() {
    // The queue holds pointers to this spawner's own templates, not copies, so these must be
    // filled in before the countdown.
    for (size_t i = 0; i < kQueue; ++i) Queue.push_back(&Small);
    SetImageSlot();
}

void FightingBullet_SpawnChicken::InitSpawnOnNewGame() {
    IsNewGame = true;
    // Starting from zero makes the first send wait the full 3 seconds too.
    CooldownTimer = 0;
}

void FightingBullet_SpawnChicken::Update() {
    if (!IsNewGame) return;
    // The timer stops just after passing 3, so the share is capped: 3.01 / 3 would otherwise
    // overfill the ring.
    if (CooldownTimer <= kCooldown) {
        CooldownTimer += engine::Time::DeltaTime();
        if (CooldownLayer) CooldownLayer->FillAmount = std::min(CooldownTimer / kCooldown, 1.0f);
    }
    // One draw a frame is enough, because a send removes one chicken and then has to wait out the
    // cooldown.
    if (Queue.size() < kQueue) {
        Random();
        SetImageSlot();
    }
}

void FightingBullet_SpawnChicken::Random() {
    // The upper bound is exclusive. Of the ten values, 0 to 4 give Normal, 5 to 7 Small, and 8 and
    // 9 Big.
    const int r = engine::Random::Range(0, 10);
    Queue.push_back(r <= 4 ? &Normal : r <= 7 ? &Small : &Big);
}

void FightingBullet_SpawnChicken::SetImageSlot() {
    engine::Image* slots[] = {ImageIconSlot1, ImageIconSlot2, ImageIconSlot3};
    for (size_t k = 0; k < kQueue; ++k) {
        if (!slots[k] || k >= Queue.size()) continue;
        slots[k]->SetSprite(Queue[k]->ImageChickenIcon);
        slots[k]->SetNativeSize();
    }
}

void FightingBullet_SpawnChicken::Send(engine::Transform* positionSpawn,
                                       engine::Transform* destination, engine::Transform* initPos,
                                       FightingBuller_StadiumLine* stadiumLine) {
    // A tap inside the cooldown is lost.
    if (CooldownTimer < kCooldown || Queue.empty() || !positionSpawn || !stadiumLine) return;
    const bool red = side_ == SideEnum::Red;
    // The bot's sends are silent.
    if (red || framework::GameConfig::IsPVPMode()) framework::PlaySoundEffect(SpawnChickenSound);
    // This points to a template member, not into the vector, so it stays valid after the erase
    // below.
    const FightingBullet_ChickenTemplate* next = Queue.front();
    Queue.erase(Queue.begin());
    auto* chicken = framework::PoolingSystem::Spawn<FightingBullet_Chicken>(next->Prefab);
    if (chicken) {
        chicken->transform()->SetPosition(positionSpawn->Position());
        chicken->transform()->SetParent(transform());
        // Set after parenting, so the local scale ends at 1 whatever the change of parent did to
        // it.
        chicken->transform()->SetLocalScale({1, 1, 1});
        if (red) {
            chicken->SetRedDestination(destination, initPos);
            chicken->ChickenMoveEnum = ChickenMoveEnum::MoveUp;
        } else {
            chicken->SetBlueDestination(destination, initPos);
            chicken->ChickenMoveEnum = ChickenMoveEnum::MoveDown;
        }
        // Raised once destination and direction are set, so listeners receive a chicken that is
        // ready to walk. The second event names no lane: it hides this side's preview in all of
        // them.
        if (auto* gm = Manager()) {
            (red ? gm->OnAddRedChickenToList : gm->OnAddBlueChickenToList)
                .Raise(chicken, stadiumLine->IndexLine);
            (red ? gm->OnTurnOffImageFutureSpawnChickenRed
                 : gm->OnTurnOffImageFutureSpawnChickenBlue)
                .Raise();
        }
    }
    // Also reached when the pool gave no chicken; the head of the queue is used up either way.
    CooldownTimer = 0;
}

// ---- corn ------------------------------------------------------------------------------

FightingBullet_Corn* FightingBullet_PlaceCorn(const engine::Prefab& corn, engine::Transform* parent,
                                              engine::Transform* at,
                                              FightingBuller_StadiumLine* lane) {
    auto* c = framework::PoolingSystem::Spawn<FightingBullet_Corn>(corn);
    if (!c) return nullptr;
    c->transform()->SetParent(parent);
    if (at) c->transform()->SetPosition(at->Position());
    c->transform()->SetLocalScale({1, 1, 1});
    // A pickup from the pool may still hold the lane of its last use, so this must be set on each
    // placing.
    c->SetData(lane);
    return c;
}

void FightingBullet_Corn::CheckEatCorn() {
    if (!StadiumLine) return;
    const engine::Vector3 at = transform()->Position();
    // Shared by both lists, so chickens from either side can eat in the same frame while the
    // pickup is despawned once.
    bool eaten = false;
    auto test = [&](const std::vector<FightingBullet_Chicken*>& list) {
        // A second chicken in reach in the same frame is upgraded too; the pickup goes once.
        for (FightingBullet_Chicken* c : list) {
            if (engine::Vector3::Distance(c->transform()->Position(), at) > kReach) continue;
            framework::PlaySoundEffect(EatCornSound);
            if (!eaten) framework::PoolingSystem::Despawn(gameObject());
            eaten = true;
            if (auto* gm = Manager()) {
                // Listeners run inside the loop over the lane's list, so they must not add
                // chickens to it or remove them.
                gm->OnUpgadeChicken.Raise(c);
                gm->OnIsPawnObstacle.Raise();
            }
        }
    };
    test(StadiumLine->ListChickenLine1Blue);
    test(StadiumLine->ListChickenLine1Red);
}

void FightingBullet_SpawnObstacle::Start() {
    if (auto* gm = Manager())
        subs_.Add(gm->OnIsPawnObstacle, this, &FightingBullet_SpawnObstacle::OnIsSpawnObstacle);
}

void FightingBullet_SpawnObstacle::SpawnObstacle() {
    if (!IsSpawnObstacle || !StadiumLine) return;
    // Time goes on counting while the lane is occupied; a lane that empties late can get its corn
    // at once.
    TimeSpawn += engine::Time::DeltaTime();
    if (TimeSpawn < FightingBuller_StadiumLine::kCornAfter ||
        !StadiumLine->ListChickenLine1Red.empty() || !StadiumLine->ListChickenLine1Blue.empty())
        return;
    // Draws 1, 2 or 3 again each frame until it matches, so lanes 1 to 3 wait a few frames at most
    // times and higher lanes get nothing.
    if (engine::Random::Range(1, 4) != StadiumLine->IndexLine) return;
    FightingBullet_PlaceCorn(Corn, transform(), PositionSpawn, StadiumLine);
    TimeSpawn = 0;
    IsSpawnObstacle = false;
}

// ---- the bot ---------------------------------------------------------------------------

float FinghtingBullet_Bot::Interval(framework::BotLevel level) {
    switch (level) {
        case framework::BotLevel::Easy:
            return 5.2f;
        case framework::BotLevel::Normal:
            return 5.0f;
        case framework::BotLevel::Hard:
            return 4.6f;
    }
    return 5.0f;
}

void FinghtingBullet_Bot::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &FinghtingBullet_Bot::OnNewGame);
    if (auto* gm = Manager()) subs_.Add(gm->OnEndGame, this, &FinghtingBullet_Bot::OnEndGame);
}

void FinghtingBullet_Bot::OnNewGame() {
    if (framework::GameConfig::IsPVPMode()) return;
    // The level is read once here; a later change does not alter the running routine.
    StartCoroutine(Bot(Interval(framework::GameConfig::BotLevel())));
}

engine::Routine FinghtingBullet_Bot::Bot(float time) {
    // A wait already running when the game ends still makes its one request.
    while (!IsEndGame) {
        // Waiting comes first, so on Easy the requests fall at 5.2 s, 10.4 s and so on. Each
        // interval is longer than the 3 second cooldown.
        co_await engine::Wait(time);
        if (auto* gm = Manager()) gm->OnClickSpawnForBot.Raise(engine::Random::Range(1, 6));
    }
}

}  // namespace games
