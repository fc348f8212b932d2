/*
 * Draws which group of traps is shown, handles a mouse or the cat touching one, and brings the cat
 * back after a wait. A trap and the spawner do not call each other: the trap raises events on the
 * game manager, and the spawner, which subscribed in Start, answers them. A mouse ends the match,
 * while the cat sets off the return routine.
 */
#include "games/chase/assaultsurvivor/traps.h"

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/chase/assaultsurvivor/game_manager.h"
#include "games/common/contact_names.h"

namespace games {

using framework::SideEnum;

// ---- AssaultSurvivor_SpawnTrap -----------------------------------------------------------

void AssaultSurvivor_SpawnTrap::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &AssaultSurvivor_SpawnTrap::OnSpawnTrap);
    if (auto* gm = AssaultSurvivor_GameManager::Instance()) {
        subs_.Add(gm->OnSpawnTrap, this, &AssaultSurvivor_SpawnTrap::OnSpawnTrap);
        subs_.Add(gm->OnSpawnCat, this, &AssaultSurvivor_SpawnTrap::OnSpawnCat);
        subs_.Add(gm->OnWarningSpawnCat, this, &AssaultSurvivor_SpawnTrap::OnWarningSpawnCat);
    }
}

void AssaultSurvivor_SpawnTrap::OnSpawnTrap() {
    // Raised before the empty check, so the turn change is announced even with no group to draw.
    if (auto* gm = AssaultSurvivor_GameManager::Instance()) gm->OnChangeTurn.Raise();
    if (ListGroupTrap.empty()) return;
    // The upper end is left out, so three groups give 0, 1 or 2 and the index fits the list. The
    // group already shown can be drawn again.
    NumberGroupTrap = engine::Random::Range(0, static_cast<int>(ListGroupTrap.size()));
    for (size_t i = 0; i < ListGroupTrap.size(); ++i)
        if (ListGroupTrap[i]) ListGroupTrap[i]->SetActive(static_cast<int>(i) == NumberGroupTrap);
    ListPostTrap.clear();
    engine::GameObject* group = ListGroupTrap[static_cast<size_t>(NumberGroupTrap)];
    if (!group) return;
    engine::Transform* t = group->transform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* trap = t->GetChild(i);
        // A trap sprung by the cat switched itself off, so showing the group is not enough to
        // bring it back.
        trap->gameObject()->SetActive(true);
        ListPostTrap.push_back(trap);
    }
}

void AssaultSurvivor_SpawnTrap::OnSpawnCat() {
    StartCoroutine(SpawnCat());
}

void AssaultSurvivor_SpawnTrap::OnWarningSpawnCat(bool show) {
    if (WarningSpawnCat) WarningSpawnCat->SetActive(show);
}

engine::Routine AssaultSurvivor_SpawnTrap::SpawnCat() {
    co_await engine::Wait(5);
    if (Cat) Cat->SetActive(true);
    if (WarningSpawnCat) WarningSpawnCat->SetActive(false);
    if (auto* gm = AssaultSurvivor_GameManager::Instance()) gm->OnChangeTurn.Raise();
}

// ---- AssaultSurvivor_Trap ----------------------------------------------------------------

void AssaultSurvivor_Trap::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* gm = AssaultSurvivor_GameManager::Instance();
    if (!gm) return;
    const bool red = NameHas(other, "Red");
    if (red || NameHas(other, "Blue")) {
        // A mouse caught after the result (on a second trap, or in the step the cat
        // caught the other) changes nothing.
        if (gm->IsGameOver) return;
        if (auto* sound = framework::SoundManager::Instance())
            sound->PlayEffect(SoundChamBay, 1, 1);
        gm->OnMouseDead.Raise(red ? SideEnum::Red : SideEnum::Blue);
        if (Renderer && TrapOnSprite) Renderer->SetSprite(TrapOnSprite);
        gm->OnEndGame.Raise();
        // The side passed here is the winner: a Red mouse raises OnMouseDead for Red above and
        // reports Blue.
        gm->ReportGameOver(red ? SideEnum::Blue : SideEnum::Red);
    } else if (NameHas(other, "Cat")) {
        if (Renderer && TrapOnSprite) Renderer->SetSprite(TrapOnSprite);
        gameObject()->SetActive(false);
        // The warning goes up before OnSpawnCat starts the wait, at whose end SpawnCat takes it
        // down.
        gm->OnWarningSpawnCat.Raise(true);
        gm->OnDeadCat.Raise();
        gm->OnSpawnCat.Raise();
    }
}

}  // namespace games
