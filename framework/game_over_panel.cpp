#include "framework/game_over_panel.h"

#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/log_manager.h"
#include "framework/sound_manager.h"

namespace framework {

// ---- GameOverPanel ---------------------------------------------------------------------

void GameOverPanel::Start() {
    if (auto* hub = CustomEventManager::Instance())
        hub->OnGameOver.Add(this, &GameOverPanel::OnGameOver);
}

void GameOverPanel::OnDestroy() {
    if (auto* hub = CustomEventManager::Instance())
        hub->OnGameOver.Remove(this, &GameOverPanel::OnGameOver);
}

void GameOverPanel::OnGameOver(SideEnum winner) {
    StartCoroutine(ShowResult(winner));
    GameManager* gm = GameManager::Instance();
    if (gm && gm->IsOnTournament) gm->SetNewScoreTournament(winner);
}

engine::Routine GameOverPanel::ShowResult(SideEnum winner) {
    co_await engine::Wait(0.5f);
    std::string label = "DRAW";
    engine::Color color = engine::Color(1, 1, 1, 1);
    if (winner == SideEnum::Blue) {
        label = "BLUE WIN";
        color = BlueColor;
    } else if (winner == SideEnum::Red) {
        label = "RED WIN";
        color = RedColor;
    }
    if (PanelImage) {
        PanelImage->gameObject()->SetActive(true);
        PanelImage->SetColor(color);
    }
    if (PanelText) PanelText->SetText(label);
    // The bot beating the player is a loss; a draw sounds like a win.
    bool botWon = winner == SideEnum::Blue && !GameConfig::IsPVPMode();
    PlaySoundEffect(botWon ? LoseSound : WinSound);
    if (PanelImage) engine::Tween::Fade(PanelImage, 0.66f, 0.25f);
    co_await engine::WaitRealtime(2);
    BackToMainHome();
}

void GameOverPanel::BackToMainHome() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        if (gm->IsBackingToHome) return;
        gm->IsBackingToHome = true;
    }
    std::string key = CurrentGameKey();
    engine::Ref<GameOverPanel> self(this);
    ShowInterstitial(
        [self](AdEvent result) {
            if (self) self->OnInterCallback(result);
        },
        key + "_GameOver");
    LogAnalytics("gameover_" + key);
}

void GameOverPanel::OnInterCallback(AdEvent) {
    engine::SceneManager::LoadScene(GameConfig::HOME_SCENE);
}

// ---- GameOverPanel_SinglePlayer --------------------------------------------------------

void GameOverPanel_SinglePlayer::Start() {
    if (auto* hub = CustomEventManager::Instance())
        hub->OnGameOver_SinglePlayer.Add(this,
                                         &GameOverPanel_SinglePlayer::OnGameOver_SinglePlayer);
}

void GameOverPanel_SinglePlayer::OnDestroy() {
    if (auto* hub = CustomEventManager::Instance())
        hub->OnGameOver_SinglePlayer.Remove(this,
                                            &GameOverPanel_SinglePlayer::OnGameOver_SinglePlayer);
}

void GameOverPanel_SinglePlayer::OnGameOver_SinglePlayer(SinglePlayerWinEnum result) {
    StartCoroutine(ShowResult(result));
}

engine::Routine GameOverPanel_SinglePlayer::ShowResult(SinglePlayerWinEnum result) {
    co_await engine::Wait(0.5f);
    bool win = result == SinglePlayerWinEnum::Win;
    if (PanelImage) {
        PanelImage->gameObject()->SetActive(true);
        PanelImage->SetColor(win ? RedColor : BlueColor);
    }
    if (PanelText) PanelText->SetText(win ? "YOU WIN" : "YOU LOSE");
    if (win)
        if (GameManager* gm = GameManager::Instance())
            gm->SetLevelForSinglePlayerGame(gm->GetCurrentLevelForSinglePlayerGame() + 1);
    PlaySoundEffect(win ? WinSound : LoseSound);
    if (PanelImage) engine::Tween::Fade(PanelImage, 0.66f, 0.25f);
    co_await engine::WaitRealtime(2);
    BackToMainMenu();
}

void GameOverPanel_SinglePlayer::BackToMainMenu() {
    std::string key = CurrentGameKey();
    engine::Ref<GameOverPanel_SinglePlayer> self(this);
    ShowInterstitial(
        [self](AdEvent result) {
            if (self) self->OnInterCallback(result);
        },
        key + "_GameOver");
    LogAnalytics("gameover_" + key);
}

void GameOverPanel_SinglePlayer::OnInterCallback(AdEvent) {
    if (PanelImage) PanelImage->gameObject()->SetActive(false);
    if (PanelText) PanelText->SetText("");
    if (auto* hub = CustomEventManager::Instance()) hub->OnShowMiniMenu.Raise();
}

}  // namespace framework
