/*
 * Runs the Gromax levels in ascending order and loads the home scene once they run out. The play
 * button, the end popup and the skip button raise events on the series manager, and the loader
 * answers by placing a level. CurrentLevelNo carries the position in the series from one event to
 * the next.
 */
#include "challenges/frame/gromax.h"

#include "challenges/frame/level.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"

namespace challenges {

using Loader = GromaxChallenge_LevelLoader;

void Loader::Start() {
    if (auto* m = GromaxChallenge_GameManager::Instance()) {
        subs_.Add(m->OnStartChallenge, this, &Loader::OnStartChallenge);
        subs_.Add(m->OnSelectNextMiniGame, this, &Loader::OnStartNextRound);
    }
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnRevive, this, &Loader::OnRevive);
}

bool Loader::LoadMiniLevel(int miniLevelNo) {
    // On failure neither the label nor the countdown is raised, so a number without a template is
    // not displayed.
    if (!PlaceLevel(transform(), CurrentMiniLevel, GromaxLevelPath(miniLevelNo))) return false;
    if (auto* m = GromaxChallenge_GameManager::Instance()) m->OnDisplayLevelNo.Raise(miniLevelNo);
    if (auto* hub = framework::Hub()) hub->OnStartCountdown.Raise();
    return true;
}

void Loader::OnStartChallenge() {
    CurrentLevelNo = FirstLevel;
    // A missing template is logged and the series goes on to the next level.
    if (!LoadMiniLevel(CurrentLevelNo)) OnStartNextRound();
}

void Loader::OnStartNextRound() {
    // CurrentLevelNo stays on the level that loaded: with TotalLevel 9 and templates 7 and 9
    // missing, a call at 6 stops at 8, and the next one ends at 10 and goes home.
    for (++CurrentLevelNo; CurrentLevelNo <= TotalLevel; ++CurrentLevelNo)
        if (LoadMiniLevel(CurrentLevelNo)) return;
    engine::SceneManager::LoadSceneAsync(framework::GameConfig::HOME_SCENE);
}

void Loader::OnRevive() {
    if (CurrentLevelNo < 1) return;  // no level was played yet
    // The number is not advanced, so a retry repeats the same level.
    if (!LoadMiniLevel(CurrentLevelNo)) OnStartNextRound();
}

void GromaxChallenge_LevelDisplayText::Start() {
    if (auto* m = GromaxChallenge_GameManager::Instance())
        subs_.Add(m->OnDisplayLevelNo, this, &GromaxChallenge_LevelDisplayText::SetText);
}

void GromaxChallenge_PlayButton::Play() {
    if (auto* m = GromaxChallenge_GameManager::Instance()) m->OnStartChallenge.Raise();
}

void GromaxChallenge_EndGame::RaiseNextLevel() {
    if (auto* m = GromaxChallenge_GameManager::Instance()) m->OnSelectNextMiniGame.Raise();
}

void GromaxChallenge_SkipLevel::RaiseNextLevel() {
    if (auto* m = GromaxChallenge_GameManager::Instance()) m->OnSelectNextMiniGame.Raise();
}

}  // namespace challenges
