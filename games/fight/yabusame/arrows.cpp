/*
 * Flies an arrow from its rider's bow to whatever ends it. Raising OnAttack calls SetAttack, which
 * frees the waiting arrow of that side; Update then moves it along Angle, and the trigger callback
 * passes each contact to Meet. Blue shares all of this and swaps only the team it hits and the
 * points. IsMove and Speed carry the flight state, and OnEnable resets both for reuse.
 */
#include "games/fight/yabusame/arrows.h"

#include <cmath>

#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"
#include "games/fight/yabusame/game_manager.h"

namespace games {

using framework::SideEnum;

void Yabusame_RedArrow::Start() {
    // Once, at its first time out of the pool; it keeps hearing while pooled.
    if (auto* gm = Yabusame_GameManager::Instance()) {
        subs_.Add(gm->OnGameOver, this, &Yabusame_RedArrow::OnGameOver);
        subs_.Add(gm->OnAttack, this, &Yabusame_RedArrow::SetAttack);
    }
}

void Yabusame_RedArrow::OnEnable() {
    // Out of the pool it waits on a bow again.
    IsMove = false;
    Speed = 0;
}

void Yabusame_RedArrow::OnGameOver(bool isGameOver) {
    IsGameOver = isGameOver;
}

// IsMove stays true in an arrow stuck in wood with Speed 0, so a later shot cannot release it
// again.
bool Yabusame_RedArrow::IsWaiting() const {
    return !IsMove && gameObject()->ActiveInHierarchy() && transform()->Parent() != nullptr;
}

void Yabusame_RedArrow::SetAttack(float, SideEnum side) {
    if (side != Side || !IsWaiting()) return;
    transform()->SetParent(nullptr, true);
    IsMove = true;
    Speed = SetSpeed;
}

void Yabusame_RedArrow::Update() {
    if (!IsMove) return;
    // Angle 0 is straight up and positive turns left: at 90, speed 10 and a 0.02 s frame, x
    // changes by -0.2 and y by 0.
    const float a = Angle * engine::Mathf::Deg2Rad;
    const float step = Speed * engine::Time::DeltaTime();
    engine::Vector3 p = transform()->Position();
    p.x += -std::sin(a) * step;
    p.y += std::cos(a) * step;
    transform()->SetPosition(p);
}

void Yabusame_RedArrow::OnTriggerEnter2D(engine::Collider2D* other) {
    Meet(other, "BlueTeam", 1, 0);
}

void Yabusame_BlueArrow::OnTriggerEnter2D(engine::Collider2D* other) {
    Meet(other, "RedTeam", 0, 1);
}

void Yabusame_RedArrow::Meet(engine::Collider2D* other, const char* otherTeam, int redPoints,
                             int bluePoints) {
    if (!other || !other->gameObject()) return;
    if (NameHas(other, "Wood")) {
        Speed = 0;  // stuck where it is
        StartCoroutine(DespawnLater(0.5f));
        return;
    }
    if (NameHas(other, otherTeam)) {
        if (IsGameOver) return;  // flies on
        Speed = 0;
        if (auto* sound = framework::SoundManager::Instance())
            sound->PlayEffect(HitPlayerSound, 1, 1, -1, "");
        if (auto* gm = Yabusame_GameManager::Instance()) gm->SetScore(redPoints, bluePoints);
        framework::PoolingSystem::Despawn(gameObject());
        return;
    }
    // The collider's own x is tested, not the arrow's: an obstacle centred at 3 is flown through,
    // one at 7 ends the flight.
    const float x = other->transform()->Position().x;
    if (x >= 6 || x <= -6) {
        Speed = 0;
        framework::PoolingSystem::Despawn(gameObject());
    }
}

engine::Routine Yabusame_RedArrow::DespawnLater(float seconds) {
    co_await engine::Wait(seconds);
    framework::PoolingSystem::Despawn(gameObject());
}

}  // namespace games
