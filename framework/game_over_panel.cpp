/*
 * Turns a game-over event into a result on screen and then into the next screen. Each panel
 * subscribes in Start and runs ShowResult as a routine, which shows the band and then asks for an
 * interstitial. The answer arrives in OnInterCallback, which moves on whatever the ad did. The
 * two-player path also scores tournament matches and returns home once per opened game, while the
 * single-player path raises the stored level and stays in its scene.
 */
#include "framework/game_over_panel.h"

#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/log_manager.h"
#include "framework/sound_manager.h"

namespace framework {

// ---- shared ----------------------------------------------------------------------------

void GameOverPanelBase::ShowBand(const std::string& label, engine::Color color,
                                 engine::AudioClip* sound) {
    if (PanelImage) {
        PanelImage->gameObject()->SetActive(true);
        PanelImage->SetColor(color);
    }
    if (PanelText) {
        PanelText->SetText(label);
        // Dark on a light band (a draw's white), white on the sides' colours.
        PanelText->SetColor(LabelColorOn(color));
    }
    PlaySoundEffect(sound);
    // The side colours carry alpha 0, so this fade to 0.66 is what makes their band visible. It
    // has to follow SetColor, which would otherwise overwrite the alpha.
    if (PanelImage) engine::Tween::Fade(PanelImage, 0.66f, 0.25f);
}

void GameOverPanelBase::LeaveThroughInterstitial() {
    std::string key = CurrentGameKey();
    // The answer may come after a scene change has destroyed the panel; the reference then tests
    // false and the callback does nothing.
    engine::Ref<GameOverPanelBase> self(this);
    ShowInterstitial(
        [self](AdEvent result) {
            if (self) self->OnInterCallback(result);
        },
        key + "_GameOver");
    LogAnalytics("gameover_" + key);
}

// ---- GameOverPanel ---------------------------------------------------------------------

void GameOverPanel::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnGameOver, this, &GameOverPanel::OnGameOver);
}

void GameOverPanel::OnGameOver(SideEnum winner) {
    // The routine spends its time waiting, so the tournament score below is stored without waiting
    // for the band.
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
    // The bot beating the player is a loss; a draw sounds like a win.
    bool botWon = winner == SideEnum::Blue && !GameConfig::IsPVPMode();
    ShowBand(label, color, botWon ? LoseSound : WinSound);
    // Real time keeps the exit coming even if the game's clock is stopped.
    co_await engine::WaitRealtime(2);
    BackToMainHome();
}

void GameOverPanel::BackToMainHome() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        // The first caller leaves and later ones return here, so one game asks for one
        // interstitial on its way home. CacheMiniGameState clears the flag when the next game
        // opens; without a session there is no guard.
        if (gm->IsBackingToHome) return;
        gm->IsBackingToHome = true;
    }
    LeaveThroughInterstitial();
}

void GameOverPanel::OnInterCallback(AdEvent) {
    engine::SceneManager::LoadScene(GameConfig::HOME_SCENE);
}

// ---- GameOverPanel_SinglePlayer --------------------------------------------------------

void GameOverPanel_SinglePlayer::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnGameOver_SinglePlayer, this,
                  &GameOverPanel_SinglePlayer::OnGameOver_SinglePlayer);
}

void GameOverPanel_SinglePlayer::OnGameOver_SinglePlayer(SinglePlayerWinEnum result) {
    StartCoroutine(ShowResult(result));
}

engine::Routine GameOverPanel_SinglePlayer::ShowResult(SinglePlayerWinEnum result) {
    co_await engine::Wait(0.5f);
    bool win = result == SinglePlayerWinEnum::Win;
    // Winning at level 4 stores 5 before the menu returns; a loss leaves the level as it is.
    if (win)
        if (GameManager* gm = GameManager::Instance())
            gm->SetLevelForSinglePlayerGame(gm->GetCurrentLevelForSinglePlayerGame() + 1);
    ShowBand(win ? "YOU WIN" : "YOU LOSE", win ? RedColor : BlueColor, win ? WinSound : LoseSound);
    co_await engine::WaitRealtime(2);
    BackToMainMenu();
}

void GameOverPanel_SinglePlayer::BackToMainMenu() {
    LeaveThroughInterstitial();
}

void GameOverPanel_SinglePlayer::OnInterCallback(AdEvent) {
    // The scene is not reloaded, so the band and its text must be cleared by hand before the next
    // round.
    if (PanelImage) PanelImage->gameObject()->SetActive(false);
    if (PanelText) PanelText->SetText("");
    if (auto* hub = CustomEventManager::Instance()) hub->OnShowMiniMenu.Raise();
}

}  // namespace framework
