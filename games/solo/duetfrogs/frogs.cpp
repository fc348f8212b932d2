/*
 * Moves the frogs under the fingers, catches flies and turns the game manager's counts into score,
 * progress and result. A catch calls the manager's SetScore, whose event rewrites the score text
 * and widens the progress line; the line is also where a won turn is noticed and ended. A miss
 * arrives as OnShowRevivePopup: the first revive forgives it and resumes the game after a delay,
 * while a cancel or a miss after that revive loses the turn. The frogs keep plain pointers to
 * flies that belong to the pool, so their lists are pruned before use.
 */
#include "games/solo/duetfrogs/frogs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/touch_controller.h"
#include "games/solo/duetfrogs/game_manager.h"

namespace games {

// ---- the frogs -------------------------------------------------------------------------

template <class Fly, int Side>
void DuetFrogs_Frog<Fly, Side>::Place() {
    // Starts over the middle of the side's three columns, at about 1.41 from the centre on a 9:16
    // screen.
    Ratio = engine::Screen::Aspect();
    transform()->SetPosition({Side * 2.5f * Ratio, kLineY, 0});
}

template <class Fly, int Side>
void DuetFrogs_Frog<Fly, Side>::Add(Fly* fly) {
    // A pooled fly back in play is the same object: it stands in the list once.
    if (std::find(flies_.begin(), flies_.end(), fly) == flies_.end()) flies_.push_back(fly);
}

template <class Fly, int Side>
void DuetFrogs_Frog<Fly, Side>::OnStartCountdown() {
    // Flies in play go back to their pool on this same event, so none may carry over into the next
    // turn.
    flies_.clear();
}

template <class Fly, int Side>
void DuetFrogs_Frog<Fly, Side>::Move(engine::Vector2 touchPos) {
    engine::Vector3 at = transform()->Position();
    // The picture faces right unmirrored: it turns to the finger's side.
    if (SelfSpriteRenderer) {
        // Compared with the position before the jump; a finger exactly at the frog's x leaves the
        // facing as it is.
        if (touchPos.x > at.x) SelfSpriteRenderer->FlipX = false;
        if (touchPos.x < at.x) SelfSpriteRenderer->FlipX = true;
    }
    // The limits are the inner and outer fly columns, about 0.70 and 2.11 at 9:16. A finger at
    // -0.2 puts the left frog at -0.70. On the left the signs swap the order, as clamp needs the
    // lower bound first.
    const float inner = 1.25f * Ratio, outer = 3.75f * Ratio;
    const float x = Side < 0 ? std::clamp(touchPos.x, -outer, -inner)
                             : std::clamp(touchPos.x, inner, outer);
    transform()->SetPosition({x, kLineY, 0});
}

template <class Fly, int Side>
void DuetFrogs_Frog<Fly, Side>::CheckCatch() {
    // Flies that went back to their pool after getting past leave the list.
    std::erase_if(flies_, [](Fly* f) { return !f->gameObject()->ActiveInHierarchy(); });
    // Nothing is caught while the game stands frozen by a miss, nor after the result.
    auto* gm = DuetFrogs_GameManager::Instance();
    if (gm && (gm->IsMissOpen || gm->IsTurnOver)) return;
    const engine::Vector3 frog = transform()->Position();
    for (size_t i = 0; i < flies_.size(); ++i) {
        Fly* fly = flies_[i];
        const engine::Vector3 p = fly->transform()->Position();
        // The band runs from y = -2 down to -2.4, where a fly starts to count as missed; at speed
        // 4 it is crossed in 0.1 seconds. At 9:16 the columns are 0.70 apart, so a frog over one
        // column reaches only that one, while one midway, 0.35 from each, reaches both.
        if (std::fabs(frog.x - p.x) < CatchDistanceX && p.y >= frog.y - kBandDepth && p.y <= frog.y) {
            // The fly that slides into this index is looked at in the next frame.
            flies_.erase(flies_.begin() + static_cast<std::ptrdiff_t>(i));
            framework::PoolingSystem::Despawn(fly->gameObject());
            if (gm) gm->SetScore();
            // SetScore raises OnSetScore, and the progress line may end the turn within that call.
            // No more flies are taken once it has.
            if (gm && gm->IsTurnOver) return;
        }
    }
}

template <class Fly, int Side>
void DuetFrogs_Frog<Fly, Side>::Start() {
    Place();
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &DuetFrogs_Frog::OnStartCountdown);
    if (auto* gm = DuetFrogs_GameManager::Instance()) {
        // The two events carry different fly types, so the branch is chosen at compile time; the
        // other one would not compile for this frog.
        if constexpr (Side < 0)
            subs_.Add(gm->AddLeftFly, this, &DuetFrogs_Frog::Add);
        else
            subs_.Add(gm->AddRightFly, this, &DuetFrogs_Frog::Add);
    }
    if (auto* touch = framework::TouchController::Instance()) {
        if constexpr (Side < 0)
            subs_.Add(touch->OnTouching_RedSide_Left, this, &DuetFrogs_Frog::Move);
        else
            subs_.Add(touch->OnTouching_RedSide_Right, this, &DuetFrogs_Frog::Move);
    }
}

// The member templates are defined in this source file, so both frogs must be instantiated here
// for other files to link.
template class DuetFrogs_Frog<DuetFrogs_LeftFly, -1>;
template class DuetFrogs_Frog<DuetFrogs_RightFly, 1>;

// ---- the score -------------------------------------------------------------------------

void DuetFrogs_ScoreText::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &DuetFrogs_ScoreText::OnStartCountdown);
    if (auto* gm = DuetFrogs_GameManager::Instance())
        subs_.Add(gm->OnSetScore, this, &DuetFrogs_ScoreText::OnSetScore);
}

void DuetFrogs_ScoreText::OnStartCountdown() { OnSetScore(0); }

void DuetFrogs_ScoreText::OnSetScore(int score) {
    if (!ScoreText) return;
    // Written in place: a catch every few frames allocates nothing.
    char shown[48];
    // The returned size is the full length even if the text was cut, hence the min below. Tags of
    // 15 and 8 characters and an int of at most 11 make 34, within the 48. No terminator is
    // written, so the view carries the length.
    const auto end = fmt::format_to_n(shown, sizeof shown, "<color=#F0684B>{}</color>", score);
    ScoreText->AssignText(std::string_view(shown, std::min(end.size, sizeof shown)));
}

// ---- the progress line -----------------------------------------------------------------

void DuetFrogs_ScoreLine::Start() {
    if (auto* gm = DuetFrogs_GameManager::Instance()) {
        subs_.Add(gm->OnSetTemp, this, &DuetFrogs_ScoreLine::OnSetTemp);
        subs_.Add(gm->OnSetScore, this, &DuetFrogs_ScoreLine::OnSetScore);
        subs_.Add(gm->OnResumeGame, this, &DuetFrogs_ScoreLine::OnResumeGame);
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &DuetFrogs_ScoreLine::OnStartCountdown);
}

void DuetFrogs_ScoreLine::OnStartCountdown() {
    Width = 0;
    MaxWidth = 0;
    if (SelfSpriteRenderer) SelfSpriteRenderer->Size = {0, kHeight};
}

// Only stores the values; the line is redrawn at the next score or resume.
void DuetFrogs_ScoreLine::OnSetTemp(float maxWidth, float temp) {
    MaxWidth = maxWidth;
    Temp = temp;
}

void DuetFrogs_ScoreLine::OnSetScore(int) { Refresh(); }

// Runs after each catch and on resume, when forgiven misses first show. With steps of 0.0655, ten
// caught and one forgiven give 0.7205. If the forgiven fly was the last one open, the resume
// itself wins the turn.
void DuetFrogs_ScoreLine::Refresh() {
    auto* gm = DuetFrogs_GameManager::Instance();
    if (!gm) return;
    // The width shows the flies resolved; the win is decided on their whole count, so
    // the rounding of many small steps can neither win early nor fall short.
    Width = std::min(Temp * static_cast<float>(gm->ResolvedFlies()), MaxWidth);
    if (SelfSpriteRenderer) SelfSpriteRenderer->Size = {Width, kHeight};
    if (gm->AllFliesResolved()) gm->EndTurn(framework::SinglePlayerWinEnum::Win);
}

// ---- the revive ------------------------------------------------------------------------

void DuetFrogs_RevivePopup::Start() {
    if (auto* gm = DuetFrogs_GameManager::Instance()) {
        subs_.Add(gm->OnShowRevivePopup, this, &DuetFrogs_RevivePopup::OnShowRevivePopup);
        subs_.Add(gm->OnNewTurn, this, &DuetFrogs_RevivePopup::OnNewTurn);
    }
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnRevive, this, &DuetFrogs_RevivePopup::OnRevive);
        subs_.Add(hub->OnCancelRevive, this, &DuetFrogs_RevivePopup::OnCancelRevive);
    }
}

void DuetFrogs_RevivePopup::OnNewTurn() {
    // A resume still waiting from the last turn would otherwise unfreeze a miss of the new one.
    StopAllCoroutines();
    IsShowRevivePopup = false;
}

void DuetFrogs_RevivePopup::OnShowRevivePopup() {
    auto* gm = DuetFrogs_GameManager::Instance();
    if (gm && gm->IsTurnOver) return;
    // The flag is set when a revive is accepted, not when the panel opens, so a miss after that
    // loses without asking.
    if (IsShowRevivePopup) {
        if (gm) gm->EndTurn(framework::SinglePlayerWinEnum::Lose);
        return;
    }
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnShowRevivePopup.Raise();
}

void DuetFrogs_RevivePopup::OnRevive() {
    auto* gm = DuetFrogs_GameManager::Instance();
    // Only the answer to this game's own open miss.
    if (!gm || !gm->IsMissOpen || gm->IsTurnOver || IsShowRevivePopup) return;
    IsShowRevivePopup = true;
    // Counted now, but the progress line follows only at ResumeGame. Until then IsMissOpen stays
    // true and the frogs catch nothing.
    gm->ForgiveMisses();
    StartCoroutine(ResumeGame());
}

void DuetFrogs_RevivePopup::OnCancelRevive() {
    auto* gm = DuetFrogs_GameManager::Instance();
    // The hub's event is shared, so a cancel with no open miss here is ignored.
    if (!gm || !gm->IsMissOpen) return;
    gm->EndTurn(framework::SinglePlayerWinEnum::Lose);
}

engine::Routine DuetFrogs_RevivePopup::ResumeGame() {
    // Gives the player three seconds before the flies move; the manager ignores the resume if the
    // turn has ended meanwhile.
    co_await engine::Wait(kResumeDelay);
    if (auto* gm = DuetFrogs_GameManager::Instance()) gm->ResumeGame();
}

}  // namespace games
