/*
 * Runs what level-based challenge games share: putting a level template under a loader, the popup
 * at a level's end, a button that skips a level for a rewarded video, and a source of touch
 * positions. The popup lives on hub events: a game over shows it after a delay, a starting
 * countdown takes it away. Its buttons mostly ask for an ad first, and the ad's answer then raises
 * the next hub event or moves to the next level. The hub, ads facade and sound manager are looked
 * up at each use and may be absent.
 */
#include "challenges/frame/frame.h"

#include "engine/camera.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/internet_checker.h"
#include "framework/log_manager.h"
#include "framework/sound_manager.h"

namespace challenges {

using framework::AdEvent;
using framework::SinglePlayerWinEnum;

namespace {
void PlayOnce(engine::AudioClip* clip) {
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(clip, 1, 1, -1, "");
}

// A rewarded video through the ads facade; without the facade the answer is Fail at once.
void ShowReward(framework::AdCallback callback, const std::string& placement) {
    if (auto* ads = framework::AdsManager::Instance())
        ads->ShowReward(std::move(callback), placement);
    else if (callback)
        callback(AdEvent::Fail);
}

// Null is accepted, so a scene may leave out any of the popup's parts.
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
void SetShown(engine::Button* b, bool shown) {
    if (b) b->gameObject()->SetActive(shown);
}
}  // namespace

// Swaps the level under the loader and keeps `current` pointing at the live one. On failure it
// logs, returns null and leaves `current` null; the old level is gone by then, so callers must
// handle an empty loader.
engine::RectTransform* PlaceLevel(engine::Transform* loader,
                                  engine::Ref<engine::RectTransform>& current,
                                  const std::string& path) {
    if (current) engine::Destroy(current->gameObject());
    current = nullptr;
    const engine::Prefab* prefab =
        engine::Resources::HasPrefab(path) ? engine::Resources::LoadPrefab(path) : nullptr;
    if (!prefab) {
        engine::Debug::LogError(
            engine::Format("Challenge series: no level template at '{0}'", path));
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, loader);
    engine::RectTransform* rt = go ? go->rectTransform() : nullptr;
    if (!rt) {
        engine::Debug::LogError(
            engine::Format("Challenge series: the template at '{0}' is not a UI rectangle", path));
        // The instance already hangs under the loader, so it has to be removed before giving up.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    rt->SetAsFirstSibling();
    rt->SetLocalScale({1, 1, 1});
    // Zero offsets put the rectangle's edges on its anchors, so the template's anchors alone
    // decide how much of the loader it covers.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    current = rt;
    return rt;
}

// ---- label and play button -------------------------------------------------------------

void ChallengeLevelDisplayText::SetText(int level) {
    if (LevelText) LevelText->SetText(engine::Format("Level {0}", level));
}

void ChallengePlayButton::Start() {
    if (SelfButton) SelfButton->OnClick.Add(this, [this] { Play(); });
}

// ---- end-of-level popup ----------------------------------------------------------------

void ChallengeEndGame::Start() {
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnGameOver_SinglePlayer, this, &ChallengeEndGame::OnGameOver);
        subs_.Add(hub->OnStartCountdown, this, &ChallengeEndGame::OnLevelStarting);
    }
    if (TryAgainButton) TryAgainButton->OnClick.Add(this, &ChallengeEndGame::WatchAdsForTryAgain);
    if (SkipButton) SkipButton->OnClick.Add(this, &ChallengeEndGame::BackToMainMenu);
    if (NextLevelButton) NextLevelButton->OnClick.Add(this, &ChallengeEndGame::NextLevel);
}

// Locks the buttons while an ad request is open, so a second tap can't start another.
void ChallengeEndGame::SetButtonsUsable(bool usable) {
    for (engine::Button* b : {TryAgainButton, SkipButton, NextLevelButton})
        if (b) b->Interactable = usable;
}

void ChallengeEndGame::HidePopup() {
    SetShown(SelfPopup, false);
    SetShown(WinEffect, false);
    SetShown(LoseEffect, false);
}

void ChallengeEndGame::OnGameOver(SinglePlayerWinEnum result) {
    // The skip and next-level paths leave the buttons locked, so each new result has to unlock
    // them.
    SetButtonsUsable(true);
    StartCoroutine(ShowGameOver(result));
}

// Every result other than Win gets the losing set: lose effect, try again and skip. Both sets are
// switched explicitly, so nothing from the previous result stays visible.
engine::Routine ChallengeEndGame::ShowGameOver(SinglePlayerWinEnum result) {
    co_await engine::Wait(0.5f);
    const bool win = result == SinglePlayerWinEnum::Win;
    SetShown(SelfPopup, true);
    SetShown(WinEffect, win);
    SetShown(NextLevelButton, win);
    SetShown(LoseEffect, !win);
    SetShown(TryAgainButton, !win);
    SetShown(SkipButton, !win);
    PlaySound(win);
}

void ChallengeEndGame::OnLevelStarting() {
    // A new level is loading (the skip button can go on during the half second before
    // the popup shows): what the popup was about to show has gone with the old level.
    StopAllCoroutines();
    // Stopping the coroutine only prevents a popup still to come; one already on screen must be
    // hidden as well.
    HidePopup();
}

void ChallengeEndGame::PlaySound(bool isWin) {
    PlayOnce(isWin ? WinSound : LoseSound);
}

void ChallengeEndGame::WatchAdsForTryAgain() {
    SetButtonsUsable(false);
    // The answer may arrive after this popup is destroyed. The Ref then yields null and the answer
    // is dropped, where a captured `this` would dangle.
    engine::Ref<ChallengeEndGame> self(this);
    ShowReward(
        [self](AdEvent e) {
            if (ChallengeEndGame* p = self.Get()) p->OnRewardCallback(e);
        },
        framework::CurrentGameKey() + "_TryAgain");
}

// Only Success revives and closes the popup. After any other answer it stays open with its buttons
// usable, so the player can try again or skip.
void ChallengeEndGame::OnRewardCallback(AdEvent adEvent) {
    if (adEvent == AdEvent::Success) {
        if (auto* hub = framework::Hub()) hub->OnRevive.Raise();
        HidePopup();
    }
    SetButtonsUsable(true);
}

void ChallengeEndGame::BackToMainMenu() {
    SetButtonsUsable(false);
    engine::Ref<ChallengeEndGame> self(this);
    framework::ShowInterstitial(
        [self](AdEvent e) {
            if (ChallengeEndGame* p = self.Get()) p->OnInterCallback_BackMainMenu(e);
        },
        framework::CurrentGameKey() + "_GameOver");
    framework::LogAnalytics("gameover_" + framework::CurrentGameKey());
}

// The ad's answer is ignored on purpose: a failed ad must not keep the player from the menu.
void ChallengeEndGame::OnInterCallback_BackMainMenu(AdEvent) {
    HidePopup();
    if (auto* hub = framework::Hub()) hub->OnShowMiniMenu.Raise();
}

void ChallengeEndGame::NextLevel() {
    if (ChecksConnectivityForNextLevel()) {
        framework::InternetChecker* net = framework::InternetChecker::Instance();
        // A missing checker counts as offline. This returns before the buttons are locked, so the
        // player can press again once connected.
        if (!net || !net->IsOnline()) {
            if (auto* hub = framework::Hub()) hub->OnShowNoInternetPopup.Raise();
            return;
        }
    }
    SetButtonsUsable(false);
    engine::Ref<ChallengeEndGame> self(this);
    framework::ShowInterstitial(
        [self](AdEvent e) {
            if (ChallengeEndGame* p = self.Get()) p->OnInterCallback_NextLevel(e);
        },
        framework::CurrentGameKey() + "_NextLevel");
    framework::LogAnalytics("gameover_" + framework::CurrentGameKey());
}

void ChallengeEndGame::OnInterCallback_NextLevel(AdEvent) {
    HidePopup();
    RaiseNextLevel();
}

// ---- skip button -----------------------------------------------------------------------

void ChallengeSkipLevel::Start() {
    if (SelfButton) SelfButton->OnClick.Add(this, &ChallengeSkipLevel::WatchRewardForNextLevel);
    SetRewardAdState();
    if (auto* ads = framework::AdsManager::Instance())
        subs_.Add(ads->OnRewardAdsAvailable, this, &ChallengeSkipLevel::OnRewardAvailable);
}

void ChallengeSkipLevel::SetRewardAdState() {
    framework::AdsManager* ads = framework::AdsManager::Instance();
    // Without the ads facade the reward counts as unavailable.
    IsRewardAvailable = ads && ads->IsRewardAvailable();
    if (AdsAvailableNoti)
        AdsAvailableNoti->SetColor(IsRewardAvailable ? engine::Color::white() : DisableColor);
}

void ChallengeSkipLevel::WatchRewardForNextLevel() {
    framework::PlayButtonSound();
    if (!IsRewardAvailable) return;
    SetRewardAdState();
    // Game time stands still while the video shows; the facade answers every request,
    // so the answer always sets it going again.
    engine::Time::SetTimeScale(0);
    engine::Ref<ChallengeSkipLevel> self(this);
    ShowReward(
        [self](AdEvent e) {
            // The time scale is global, so it must be restored even when this button was destroyed
            // during the video; otherwise the game would stay frozen.
            if (ChallengeSkipLevel* s = self.Get())
                s->OnRewardCallback(e);
            else
                engine::Time::SetTimeScale(1);
        },
        Placement());
}

void ChallengeSkipLevel::OnRewardCallback(AdEvent adEvent) {
    // Time resumes on any answer, and before NextLevel(), so the new level doesn't start frozen.
    engine::Time::SetTimeScale(1);
    if (adEvent == AdEvent::Success) NextLevel();
}

// ---- tap source ------------------------------------------------------------------------

void ChallengeTapController::Start() {
    StartCoroutine(Measure());
}

engine::Routine ChallengeTapController::Measure() {
    co_await engine::NextFrame();
    ScreenWidth = static_cast<float>(engine::Screen::Width());
    ScreenHeight = static_cast<float>(engine::Screen::Height());
    engine::Camera* cam = engine::Camera::Main();
    CameraSize = cam ? cam->OrthographicSize : 0;
    // World units per pixel: the orthographic size is half the view's height, so size 5 on a 1920
    // pixel high screen gives 10 / 1920, about 0.0052. With no camera or no height it is 0, and
    // every touch maps to (0, 0).
    CameraRatio = ScreenHeight > 0 ? 2 * CameraSize / ScreenHeight : 0;
}

// Measures from the screen's centre, without adding the camera's position. At 1080 x 1920 and size
// 5, pixel (540, 1440) becomes (0, 2.5).
engine::Vector2 ChallengeTapController::GetPositionFromMousePos(engine::Vector2 screen) const {
    return {(screen.x - ScreenWidth / 2) * CameraRatio,
            (screen.y - ScreenHeight / 2) * CameraRatio};
}

void ChallengeTapController::OnPointerDown(engine::PointerEventData& e) {
    IsTouching = true;
    const engine::Vector2 pos = GetPositionFromMousePos(e.Position);
    CurrentTouchPos = pos;
    IntialTouchPos = pos;
    // Raised last, so listeners already find both position fields set to this touch.
    OnStartTouching.Raise(pos);
}

// Raises OnTouching every frame while the touch lasts, even if the finger rests.
void ChallengeTapController::Update() {
    if (!IsTouching) return;
    CurrentTouchPos = GetPositionFromMousePos(engine::Input::PrimaryPointerPosition());
    OnTouching.Raise(CurrentTouchPos);
}

void ChallengeTapController::OnPointerUp(engine::PointerEventData&) {
    IsTouching = false;
    // Carries no position; CurrentTouchPos still holds the last one recorded.
    OnStopTouching.Raise();
}

}  // namespace challenges
