/*
 * Connects the home screen's search field, settings button and tabs to the rest of the program.
 * Typed text goes straight to the list controller, while a tab choice is written to GameManager
 * and then announced through CustomEventManager. Both components read GameManager back in Start,
 * which is how the kept search text and tab return.
 */
#include "shell/home_scene.h"

#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/sound_manager.h"
#include "shell/game_list_view.h"

namespace shell {

using framework::GameManager;
using framework::GameType;

void HomeScene::Start() {
    GameManager* gm = GameManager::Instance();
    // The kept text is written before the field is heard, so writing it filters nothing.
    if (gm && FilterGameInput && !gm->CurrentGameListFilter.empty())
        FilterGameInput->SetText(gm->CurrentGameListFilter);
    if (FilterGameInput) FilterGameInput->OnValueChanged.Add(this, &HomeScene::OnFilterGameByName);
    if (SettingButton) SettingButton->OnClick.Add(this, &HomeScene::OpenSetting);
}

void HomeScene::OnFilterGameByName(std::string filterString) {
    if (GameListScrollerController) GameListScrollerController->FilterGameByName(filterString);
}

void HomeScene::OpenSetting() {
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnOpenSetting.Raise();
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(ButtonSound, 1, 1);
}

// ---- SimpleFilter -------------------------------------------------------------------------

void SimpleFilter::Start() {
    StartCoroutine(StartFilter());
}

engine::Routine SimpleFilter::StartFilter() {
    if (SinglePlayerButton)
        SinglePlayerButton->OnClick.Add(this, &SimpleFilter::ShowSinglePlayerGame);
    if (TwoPlayerButton) TwoPlayerButton->OnClick.Add(this, &SimpleFilter::ShowTwoPlayerGame);
    if (ChallengeButton) ChallengeButton->OnClick.Add(this, &SimpleFilter::ShowChallengeGame);
    if (HotGameButton) HotGameButton->OnClick.Add(this, &SimpleFilter::ShowHotGame);
    GameManager* gm = GameManager::Instance();
    // Without a GameManager there is no kept tab, so the start falls back to HotGame.
    GameType kept = gm ? gm->CurrentGameType : GameType::HotGame;
    SetButtonDisplayState(kept);
    // Waiting a frame lets listeners that register during this frame's Start calls hear the event
    // Show raises.
    co_await engine::NextFrame();
    // Re-selecting rebuilds the list for the kept tab and search text; the satisfying
    // list has no tab.
    if (kept != GameType::Satisgame) Show(kept);
}

void SimpleFilter::Show(GameType type) {
    // Store first, raise last: the event carries no type, so a listener has to find the new one
    // already in GameManager.
    if (GameManager* gm = GameManager::Instance()) gm->CurrentGameType = type;
    SetButtonDisplayState(type);
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnChangeTagFilter.Raise();
}

void SimpleFilter::SetButtonDisplayState(GameType type) {
    struct Tab {
        GameType Type;
        engine::Button* Button;
    };
    const Tab tabs[] = {{GameType::SinglePlayer, SinglePlayerButton},
                        {GameType::TwoPlayer, TwoPlayerButton},
                        {GameType::Challenge, ChallengeButton},
                        {GameType::HotGame, HotGameButton}};
    bool hasTab = false;
    for (const Tab& t : tabs) hasTab = hasTab || t.Type == type;
    // A type without a tab, such as Satisgame, leaves the button colours as they were instead of
    // painting all four with OffColor.
    if (!hasTab) return;
    auto colour = [](engine::Color32 c) { return engine::Color::FromBytes(c.r, c.g, c.b, c.a); };
    for (const Tab& t : tabs)
        if (t.Button)
            if (auto* img = t.Button->GetComponent<engine::Image>())
                img->SetColor(colour(t.Type == type ? OnColor : OffColor));
}

}  // namespace shell
