/*
 * Runs the TickTock series: picks a level template, places it, and tells the label and the
 * countdown about it. The buttons never call the loader; they raise events on the series manager,
 * and the loader subscribes to those in Start. Each path ends in LoadMiniLevel, which keeps the
 * count shown and the list of recent templates. Play and a pick from the list restart the count,
 * while the next-level and skip buttons let it run on.
 */
#include "challenges/frame/ticktock.h"

#include <algorithm>

#include "challenges/frame/level.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"

namespace challenges {

using Loader = TickTockChallenge_LevelLoader;

void Loader::Start() {
    if (auto* m = GameManager_TickTockChallenge::Instance()) {
        // OnStartTikTokChallenge is overloaded, so the casts are needed to choose the version that
        // fits each event.
        subs_.Add(m->OnStartTikTokChallenge, this,
                  static_cast<void (Loader::*)()>(&Loader::OnStartTikTokChallenge));
        subs_.Add(m->OnSelectMiniGameFromScroll, this,
                  static_cast<void (Loader::*)(int)>(&Loader::OnStartTikTokChallenge));
        subs_.Add(m->OnShowMiniGameList, this, &Loader::DestroyCurrentGame);
        subs_.Add(m->OnSelectRandomMiniGame, this, &Loader::LoadRandomMiniLevel);
    }
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnRevive, this, &Loader::OnRevive);
}

bool Loader::IsMissing(int n) const {
    return std::find(missing_.begin(), missing_.end(), n) != missing_.end();
}

void Loader::LoadMiniLevel(int miniLevelNo) {
    ++CurrentLevelNo;
    // On failure the count is taken back, so the number shown has no gap. This function and
    // LoadRandomMiniLevel call each other, but each failed number joins `missing_` and is not
    // drawn again, so the retries come to an end.
    if (!PlaceLevel(transform(), CurrentMiniLevel, TickTockLevelPath(miniLevelNo))) {
        // Logged; the series goes on with another level.
        --CurrentLevelNo;
        if (!IsMissing(miniLevelNo)) missing_.push_back(miniLevelNo);
        LoadRandomMiniLevel();
        return;
    }
    if (auto* m = GameManager_TickTockChallenge::Instance())
        m->OnDisplayLevelNo.Raise(CurrentLevelNo);
    RecentLevelList.push_back(miniLevelNo);
    // The trim comes after the push, so with a count of 10 the list settles at 9 entries and 3 of
    // the 12 templates stay open to the draw. A count of 1 would empty the list after each load
    // and leave OnRevive nothing to replay.
    if (static_cast<int>(RecentLevelList.size()) >= ExclusiveListCount && !RecentLevelList.empty())
        RecentLevelList.erase(RecentLevelList.begin());
    if (auto* hub = framework::Hub()) hub->OnStartCountdown.Raise();
}

void Loader::OnStartTikTokChallenge() {
    // RecentLevelList is kept, so a new run also avoids the levels played just before it.
    CurrentLevelNo = 0;
    LoadRandomMiniLevel();
}

void Loader::OnStartTikTokChallenge(int miniLevelNo) {
    CurrentLevelNo = 0;
    LoadMiniLevel(miniLevelNo);
}

void Loader::LoadRandomMiniLevel() {
    auto recent = [this](int n) {
        return std::find(RecentLevelList.begin(), RecentLevelList.end(), n) !=
               RecentLevelList.end();
    };
    candidates_.clear();
    for (int n = 1; n <= TotalLevel; ++n)
        if (!recent(n) && !IsMissing(n)) candidates_.push_back(n);
    // Every level is among the recent ones (a series shorter than the recent list): any
    // level will do.
    if (candidates_.empty())
        for (int n = 1; n <= TotalLevel; ++n)
            if (!IsMissing(n)) candidates_.push_back(n);
    if (candidates_.empty()) {
        engine::Debug::LogError("TickTock challenge: no level template can be loaded");
        DestroyCurrentGame();
        if (auto* hub = framework::Hub()) hub->OnShowMiniMenu.Raise();
        return;
    }
    const int i = engine::Random::Range(0, static_cast<int>(candidates_.size()));
    // The number is passed by value, so a nested retry may refill `candidates_` without harm.
    LoadMiniLevel(candidates_[static_cast<size_t>(i)]);
}

void Loader::OnRevive() {
    if (RecentLevelList.empty()) return;
    // Cancels the increment in LoadMiniLevel: a replay of level 4 goes to 3 and back to 4.
    --CurrentLevelNo;
    LoadMiniLevel(RecentLevelList.back());
}

void Loader::DestroyCurrentGame() {
    if (CurrentMiniLevel) engine::Destroy(CurrentMiniLevel->gameObject());
    CurrentMiniLevel = nullptr;
}

void TickTockChallenge_LevelDisplayText::Start() {
    if (auto* m = GameManager_TickTockChallenge::Instance())
        subs_.Add(m->OnDisplayLevelNo, this, &TickTockChallenge_LevelDisplayText::SetText);
}

void TickTockChallenge_PlayButton::Play() {
    if (auto* m = GameManager_TickTockChallenge::Instance()) m->OnStartTikTokChallenge.Raise();
}

void TickTockChallenge_EndGame::RaiseNextLevel() {
    if (auto* m = GameManager_TickTockChallenge::Instance()) m->OnSelectRandomMiniGame.Raise();
}

void TickTockChallenge_SkipLevel::RaiseNextLevel() {
    if (auto* m = GameManager_TickTockChallenge::Instance()) m->OnSelectRandomMiniGame.Raise();
}

}  // namespace challenges
