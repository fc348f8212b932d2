/*
 * Runs the menu of a game scene and the choice of bot level, which take turns on screen by raising
 * OnShowPanel on the shared event hub. Each start button leads to OnStartCountdown, unless a
 * challenge menu leaves that to its level loader. The match mode and bot level are kept in
 * GameConfig, so they must be set before the countdown is raised. Buttons, images and the hub may
 * be absent, and the steps that need them are then skipped.
 */
#include "framework/menus.h"

#include "engine/format.h"
#include "engine/scene.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/log_manager.h"
#include "framework/sound_manager.h"

namespace framework {

namespace {
// Without a GameManager the scene counts as an ordinary game.
bool OnTournament() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsOnTournament;
}
// A missing image or a list that is too short leaves the current picture in place.
void SetImageSprite(engine::Image* image, const std::vector<engine::SpritePtr>& list, size_t i) {
    if (image && i < list.size()) image->SetSprite(list[i]);
}
}  // namespace

// ---- MiniGameMenu ----------------------------------------------------------------------

void MiniGameMenu::Start() {
    if (TutorialButton) TutorialButton->OnClick.Add(this, &MiniGameMenu::ShowTutorial);
    if (PVPButton) PVPButton->OnClick.Add(this, &MiniGameMenu::StartPVPGame);
    if (PVEButton) PVEButton->OnClick.Add(this, &MiniGameMenu::ShowDifficultPopup);
    if (BackButton) BackButton->OnClick.Add(this, &MiniGameMenu::QuitGame);
    if (auto* hub = Hub()) {
        subs_.Add(hub->OnShowPanel, this, &MiniGameMenu::ShowMenu);
        subs_.Add(hub->OnShowMiniMenu, this, &MiniGameMenu::OnShowMiniMenu);
    }
    // In a tournament the session manager starts the match itself.
    if (OnTournament()) gameObject()->SetActive(false);
}

// The parameter is the panel being opened, the member the one this menu stands for. The banner
// follows the parameter, so it changes even when this menu hides itself.
void MiniGameMenu::ShowMenu(framework::PanelType panelType) {
    gameObject()->SetActive(panelType == PanelType);
    switch (panelType) {
        case framework::PanelType::MainMenu:
            ShowBanner(15, BannerPlacementType::MiniGameMenu);
            break;
        case framework::PanelType::Tutorial:
            HideBanner();
            break;
        case framework::PanelType::HardModeSelection:
            ShowBanner(15, BannerPlacementType::SelectDifficultMode);
            break;
    }
}

void MiniGameMenu::OnShowMiniMenu() {
    gameObject()->SetActive(true);
}

void MiniGameMenu::ShowTutorial() {
    gameObject()->SetActive(false);
    if (auto* hub = Hub()) hub->OnShowPanel.Raise(framework::PanelType::Tutorial);
    PlayButtonSound();
}

// The mode is set before the event is raised, so listeners already read the right one. It is true
// for single-player games as well.
void MiniGameMenu::StartMatch(bool countdown) {
    GameConfig::SetPVPMode(true);
    gameObject()->SetActive(false);
    if (auto* hub = Hub(); hub && countdown) hub->OnStartCountdown.Raise();
    if (SoundManager* s = SoundManager::Instance()) {
        s->MuteBackgroundMusic();
        s->PlayButtonSound();
    }
}

void MiniGameMenu::StartPVPGame() {
    LogAnalytics("play_PVP_" + CurrentGameKey());
    StartMatch();
    ShowBanner(15, BannerPlacementType::Gameplay_DualPlayer);
}

// The mode is cleared here and not in HardModeSelection::PlayGame, which relies on it when the
// match starts.
void MiniGameMenu::ShowDifficultPopup() {
    GameConfig::SetPVPMode(false);
    gameObject()->SetActive(false);
    if (auto* hub = Hub()) hub->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
    PlayButtonSound();
}

void MiniGameMenu::DisableAllButton() {
    for (engine::Button* b : {TutorialButton, PVPButton, PVEButton, BackButton})
        if (b) b->Interactable = false;
}

void MiniGameMenu::QuitGame() {
    // Comes before the load, so a second press while the scene is changing cannot ask for it
    // again.
    DisableAllButton();
    engine::SceneManager::LoadScene(GameConfig::HOME_SCENE);
    PlayButtonSound();
}

// ---- single-player and challenge menus -------------------------------------------------

void MiniGameMenu_SinglePlayer::Start() {
    MiniGameMenu::Start();
    ShowLevel();
}

// Refreshes the label whenever the menu comes back, as after a win that raised the level from 1 to
// 2.
void MiniGameMenu_SinglePlayer::OnEnable() {
    ShowLevel();
}

void MiniGameMenu_SinglePlayer::ShowLevel() {
    if (!LevelText) return;
    GameManager* gm = GameManager::Instance();
    LevelText->SetText(
        engine::Format("Level {0}", gm ? gm->GetCurrentLevelForSinglePlayerGame() : 1));
}

// Replaces the base version entirely, so no play_PVP_ event is logged here.
void MiniGameMenu_SinglePlayer::StartPVPGame() {
    StartMatch();
    if (ShowBannerInGameplay) ShowBanner(15, BannerPlacementType::Gameplay_SinglePlayer);
}

void MiniGameMenu_Challenge::StartPVPGame() {
    StartMatch(StartsCountdown);
    if (ShowBannerInGameplay) ShowBanner(30, BannerPlacementType::Gameplay_SinglePlayer);
}

// ---- bot-level choices -----------------------------------------------------------------

void BotLevelChoice::Awake() {
    // Must be filled before Start calls SetHardMode, which shows an empty word for a level not
    // found here.
    BotLevelStringDict = {
        {BotLevel::Easy, "EASY"}, {BotLevel::Normal, "NORMAL"}, {BotLevel::Hard, "HARD"}};
}

void BotLevelChoice::BindLevelButtons() {
    // The index is captured by value, so each button keeps its own. An empty slot is skipped but
    // still counts, which keeps index and level number equal.
    for (size_t i = 0; i < SelectLevelButtonList.size(); ++i)
        if (engine::Button* b = SelectLevelButtonList[i])
            b->OnClick.Add(this, [this, i] { SelectHardMode(static_cast<int>(i)); });
}

void HardModeSelection::Start() {
    // The level chosen for a tournament holds for all of its games.
    SetHardMode(OnTournament() ? GameConfig::BotLevel() : BotLevel::Normal);
    if (PlayButton) PlayButton->OnClick.Add(this, &HardModeSelection::PlayGame);
    if (BackButton) BackButton->OnClick.Add(this, &HardModeSelection::ClosePanel);
    BindLevelButtons();
    if (auto* hub = Hub()) subs_.Add(hub->OnShowPanel, this, &HardModeSelection::ShowPanel);
}

// Stores the level first, then uses its number to pick the pictures: Hard is 2 and takes the third
// sprite of each list.
void BotLevelChoice::SetHardMode(BotLevel level) {
    GameConfig::SetBotLevel(level);
    size_t i = static_cast<size_t>(level);
    if (HardModeText) {
        auto it = BotLevelStringDict.find(level);
        HardModeText->SetText(it != BotLevelStringDict.end() ? it->second : "");
    }
    SetImageSprite(FaceImage, FaceSpriteList, i);
    if (PlayButton)
        SetImageSprite(PlayButton->GetComponent<engine::Image>(), HardModeButtonSpriteList, i);
    for (size_t b = 0; b < SelectLevelButtonList.size(); ++b) {
        engine::Image* img = SelectLevelButtonList[b]
                                 ? SelectLevelButtonList[b]->GetComponent<engine::Image>()
                                 : nullptr;
        if (!img) continue;
        // Only the chosen button gets its level's icon; the others go back to the neutral one,
        // which clears the previous choice.
        if (b == i)
            SetImageSprite(img, HardModeSmallIconList, i);
        else
            img->SetSprite(HardModeIcon_None);
    }
}

void BotLevelChoice::SelectHardMode(int index) {
    SetHardMode(static_cast<BotLevel>(index));
    PlayButtonSound();
}

// Only opens the popup. A different panel type does not close it; PlayGame and ClosePanel do that.
void HardModeSelection::ShowPanel(framework::PanelType panelType) {
    if (panelType == PanelType && SelfPopup) SelfPopup->SetActive(true);
}

void HardModeSelection::PlayGame() {
    LogAnalytics("play_BOT_" + CurrentGameKey());
    if (SelfPopup) SelfPopup->SetActive(false);
    if (auto* hub = Hub()) hub->OnStartCountdown.Raise();
    if (SoundManager* s = SoundManager::Instance()) {
        s->MuteBackgroundMusic();
        s->PlayButtonSound();
    }
    // Coming through ShowDifficultPopup the mode is false, so a bot match shows the banner.
    if (GameConfig::IsPVPMode())
        HideBanner();
    else
        ShowBanner(15, BannerPlacementType::Gameplay_DualPlayer);
}

void HardModeSelection::ClosePanel() {
    if (SelfPopup) SelfPopup->SetActive(false);
    // MiniGameMenu listens to this event and shows itself again when its own panel type is raised.
    if (auto* hub = Hub()) hub->OnShowPanel.Raise(framework::PanelType::MainMenu);
    PlayButtonSound();
}

}  // namespace framework
