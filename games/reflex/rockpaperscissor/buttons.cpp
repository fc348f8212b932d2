/*
 * Turns one side's taps into the pick shown by its hand. A tap raises a flag on its button for a
 * frame; the manager polls these flags in Update and moves the highlight, and the active highlight
 * is then the only record of the pick until the count is nearly over. The phase is chosen by
 * CountTime, which the count sends through the game manager's events, so both rows follow the same
 * clock. A new turn clears marks and flags and arms the random pick again.
 */
#include "games/reflex/rockpaperscissor/buttons.h"

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/common/touch_regions.h"

namespace games {

// ---- RockPaperScissor_Button --------------------------------------------------------------

void RockPaperScissor_Button::Start() {
    Button = GetComponent<engine::Button>();
    if (Button) subs_.Add(Button->OnClick, this, &RockPaperScissor_Button::ClickButton);
}

void RockPaperScissor_Button::ClickButton() {
    StartCoroutine(ChangeIsChoose());
}

// The flag is up for a single frame, so a tap counts once and a manager that isn't polling at that
// moment misses it.
engine::Routine RockPaperScissor_Button::ChangeIsChoose() {
    IsChoose = true;
    co_await engine::NextFrame();
    IsChoose = false;
}

engine::GameObject* RockPaperScissor_Button::Highlight() const {
    engine::Transform* t = transform();
    return t->ChildCount() > 1 ? t->GetChild(1)->gameObject() : nullptr;
}

// ---- RockPaperScissor_ButtonManager -------------------------------------------------------

bool RockPaperScissor_ButtonManager::IsRed() const {
    return gameObject()->name() == "ButtonRed";
}

void RockPaperScissor_ButtonManager::Start() {
    if (auto* gm = RockPaperScissor_GameManager::Instance()) {
        subs_.Add(gm->OnCountTime, this, &RockPaperScissor_ButtonManager::OnCountTime);
        subs_.Add(gm->OnStartGame, this, &RockPaperScissor_ButtonManager::OnStartGame);
        subs_.Add(gm->OnNewTurn, this, &RockPaperScissor_ButtonManager::OnNewTurn);
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &RockPaperScissor_ButtonManager::OnStartCountdown);
}

void RockPaperScissor_ButtonManager::OnStartCountdown() {
    if (IsRed()) return;
    // Against the bot the blue buttons are hidden; two players see them.
    for (engine::Transform* child : transform()->Children()) HideIfBotMode(child->gameObject());
}

void RockPaperScissor_ButtonManager::Update() {
    if (!IsStartGame) return;
    if (CountTime > 0.1f)
        ChooseIconWhenCounting();
    else
        ChooseIconAfterCounting();
}

void RockPaperScissor_ButtonManager::ChooseIconWhenCounting() {
    // The lowest index wins because the loop returns at the first flag it finds. With Paper (1)
    // and Scissor (2) tapped together, i = 1 gets the mark and CancelChoose drops Scissor's flag
    // as well as its highlight.
    for (size_t i = 0; i < ButtonList.size(); ++i) {
        RockPaperScissor_Button* b = ButtonList[i];
        if (!b || !b->IsChoose) continue;
        if (engine::GameObject* h = b->Highlight()) h->SetActive(true);
        for (size_t j = 0; j < ButtonList.size(); ++j)
            if (j != i) CancelChoose(static_cast<int>(j));
        IsRandomChoose = false;
        return;
    }
}

void RockPaperScissor_ButtonManager::ChooseIconAfterCounting() {
    // Clearing the flag keeps the pick from being rolled again on each remaining frame. No
    // highlight is set, so the loop below finds nothing afterwards, whereas a marked pick is
    // raised every frame until the turn stops.
    if (IsRandomChoose) {
        RandomChoose();
        IsRandomChoose = false;
        return;
    }
    for (size_t i = 0; i < ButtonList.size(); ++i) {
        engine::GameObject* h = ButtonList[i] ? ButtonList[i]->Highlight() : nullptr;
        if (h && h->ActiveSelf()) Choose(static_cast<int>(i));
    }
}

void RockPaperScissor_ButtonManager::Choose(int chooseIndex) {
    auto* gm = RockPaperScissor_GameManager::Instance();
    if (!gm) return;
    // The position in ButtonList becomes the pick, so the list must keep the enum's order: index 2
    // is Scissor.
    const auto type = static_cast<RockPaperScissor_Type>(chooseIndex);
    // Against the bot the blue row raises nothing, not even its random pick.
    if (IsRed())
        gm->OnChangeHandRed.Raise(type);
    else if (framework::GameConfig::IsPVPMode())
        gm->OnChangeHandBlue.Raise(type);
}

void RockPaperScissor_ButtonManager::CancelChoose(int j) {
    if (j < 0 || j >= static_cast<int>(ButtonList.size()) || !ButtonList[static_cast<size_t>(j)])
        return;
    RockPaperScissor_Button* b = ButtonList[static_cast<size_t>(j)];
    if (engine::GameObject* h = b->Highlight()) h->SetActive(false);
    b->IsChoose = false;
}

// Also raised with false at the end of the match: the hands still go back to Rock and the marks
// are cleared, but Update stays idle.
void RockPaperScissor_ButtonManager::OnNewTurn(bool isNewTurn) {
    IsStartGame = isNewTurn;
    if (auto* gm = RockPaperScissor_GameManager::Instance()) {
        gm->OnChangeHandRed.Raise(RockPaperScissor_Type::Rock);
        if (framework::GameConfig::IsPVPMode())
            gm->OnChangeHandBlue.Raise(RockPaperScissor_Type::Rock);
    }
    for (size_t j = 0; j < ButtonList.size(); ++j) CancelChoose(static_cast<int>(j));
    StartCoroutine(ArmRandomPick());
}

engine::Routine RockPaperScissor_ButtonManager::ArmRandomPick() {
    // One frame on, the count has told the new turn's time.
    co_await engine::NextFrame();
    // Until the count speaks again, CountTime holds the last turn's final value, zero or less.
    // Arming at that point would let Update spend the random pick at the start of the turn; after
    // the match the value stays there and nothing is armed.
    if (CountTime > 0.1f) IsRandomChoose = true;
}

}  // namespace games
