/*
 * Keeps both ships' health, sails the ships and changes their looks as they are hit. A hit enters
 * through SetScore, which lowers the manager's live value and raises OnSetHealth; each ship then
 * copies its own side's value and picks its picture and fires. When a value reaches zero,
 * OnEndGame sets the speeds to 0. Ships sail only after OnNewGame, and they subscribe in Start, so
 * they miss events raised before that.
 */
#include "games/fight/shipbattle/ships.h"

#include <string>

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"
#include "games/fight/shipbattle/bot.h"
#include "games/fight/shipbattle/controls.h"

namespace games {

using engine::Vector2;
using framework::SideEnum;

// ---- the manager -----------------------------------------------------------------------

void ShipBattle_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &ShipBattle_GameManager::OnNewGame);
}

void ShipBattle_GameManager::OnNewGame() {
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnSetScore.Raise({InitScoreRed, InitScoreBlue});
}

void ShipBattle_GameManager::SetScore(SideEnum sideEnum) {
    auto* hub = framework::CustomEventManager::Instance();
    if (sideEnum == SideEnum::Red || sideEnum == SideEnum::Blue) {
        if (InitScoreRed <= 0 || InitScoreBlue <= 0) return;  // decided: nothing more
        int& health = sideEnum == SideEnum::Red ? InitScoreRed : InitScoreBlue;
        --health;
        // Raised after the value is lowered, because the ships read it back from the manager in
        // CheckHealth.
        OnSetHealth.Raise();
        if (health <= 0) {
            health = 0;
            const SideEnum winner = sideEnum == SideEnum::Red ? SideEnum::Blue : SideEnum::Red;
            RaiseGameOverOnce(decided_, winner, [this] { OnEndGame.Raise(); });
        }
    }
    // On the deciding hit this comes after the RaiseGameOverOnce call. A side that is neither red
    // nor blue only repeats the score line.
    if (hub) hub->OnSetScore.Raise({InitScoreRed, InitScoreBlue});
}

// ---- the red ship ----------------------------------------------------------------------

void ShipBattle_Red::Start() {
    if (auto* gm = ShipBattle_GameManager::Instance()) {
        // OnEndGame is virtual, so on a blue ship this same member pointer runs
        // ShipBattle_Blue::OnEndGame.
        subs_.Add(gm->OnEndGame, this, &ShipBattle_Red::OnEndGame);
        subs_.Add(gm->OnSetHealth, this, &ShipBattle_Red::OnSetHealth);
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &ShipBattle_Red::OnNewGame);
}

void ShipBattle_Red::OnNewGame() {
    IsNewGame = true;
    CheckHealth();
}

void ShipBattle_Red::CheckHealth() {
    auto* gm = ShipBattle_GameManager::Instance();
    if (!gm) return;
    // The field SideEnum shares its type's name; before :: the compiler looks only for types and
    // namespaces, so SideEnum::Red still means the enum value.
    if (SideEnum == SideEnum::Red)
        Health = gm->InitScoreRed;
    else if (SideEnum == SideEnum::Blue)
        Health = gm->InitScoreBlue;
}

void ShipBattle_Red::Update() {
    if (IsNewGame) Move();
}

void ShipBattle_Red::Move() {
    const Vector2 dir = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2();
    // Set on every call, so a released stick or a Speed of 0 stops the ship; the heading changes
    // only for a non-zero drag.
    if (SelfRigidbody) SelfRigidbody->SetVelocity(dir * Speed);
    if (dir.x != 0 || dir.y != 0) FaceTo(dir);
}

void ShipBattle_Red::FaceTo(Vector2 v) {
    transform()->SetLocalEulerAngles({0, 0, Vector2::SignedAngle({0, 1}, v)});
}

void ShipBattle_Red::OnEndGame() {
    Speed = 0;
}

void ShipBattle_Red::OnSetHealth() {
    CheckHealth();
    auto fire = [this](size_t i) {
        if (i < ListFire.size() && ListFire[i]) ListFire[i]->SetActive(true);
    };
    auto look = [this](size_t i) {
        if (SelfSpriteRenderer && i < ListSpriteShip.size()) SelfSpriteRenderer->SetSprite(ListSpriteShip[i]);
    };
    // From 5 health the first hit, to 4, changes nothing; the second, to 3, brings the first
    // damage. At 0 the ship keeps the look and both fires it got at 1.
    switch (Health) {
        case 3:
            look(1);
            break;
        case 2:
            look(0);
            fire(0);
            break;
        case 1:
            look(0);
            fire(0);
            fire(1);
            break;
        default:
            break;
    }
}

void ShipBattle_Red::OnCollisionEnter2D(engine::Collision2D& collision) {
    const std::string& wall = collision.gameObject()->name();
    engine::Vector3 p = transform()->Position();
    // A ship at x -2.5 on the left wall goes to -0.2 + 2.5 = 2.3, one at y 4 on the top wall to
    // 0.5 - 4 = -3.5. The first matching name decides; other objects leave the ship where it is.
    if (wall.find("Left") != std::string::npos)
        p.x = -0.2f - p.x;
    else if (wall.find("Right") != std::string::npos)
        p.x = 0.2f - p.x;
    else if (wall.find("Top") != std::string::npos)
        p.y = 0.5f - p.y;
    else if (wall.find("Down") != std::string::npos)
        p.y = -0.5f - p.y;
    else
        return;
    // A teleport: the body keeps its velocity and the ship its heading.
    transform()->SetPosition({p.x, p.y, 0});
}

// ---- the blue ship (its bot sailing is in bot.cpp) -------------------------------------

void ShipBattle_Blue::Start() {
    ShipBattle_Red::Start();
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &ShipBattle_Blue::OnStartCountDown);
}

void ShipBattle_Blue::OnStartCountDown() {
    transform()->SetLocalEulerAngles({0, 0, 180});
}

void ShipBattle_Blue::Update() {
    if (!IsNewGame) return;
    if (framework::GameConfig::IsPVPMode())
        Move();
    else
        Bot();
}

void ShipBattle_Blue::OnEndGame() {
    Speed = 0;
    if (ShipBattleBot) ShipBattleBot->Speed = 0;
}

// ---- fires on a damaged ship -----------------------------------------------------------

void ShipBattle_Fire::OnEnable() {
    StartCoroutine(AnimationFire(0.1f));
}

engine::Routine ShipBattle_Fire::AnimationFire(float seconds) {
    for (;;) {
        // Waiting first keeps the loop from spinning without a pause when the list is empty and
        // continue skips the rest.
        co_await engine::Wait(seconds);
        if (ListSpritrFire.empty()) continue;
        if (IndexRedSpriteRenderer >= static_cast<int>(ListSpritrFire.size())) IndexRedSpriteRenderer = 0;
        if (SelfSpriteRenderer)
            SelfSpriteRenderer->SetSprite(ListSpritrFire[static_cast<size_t>(IndexRedSpriteRenderer)]);
        if (++IndexRedSpriteRenderer >= static_cast<int>(ListSpritrFire.size())) IndexRedSpriteRenderer = 0;
    }
}

}  // namespace games
