/*
 * Runs a match in which one side sends arrows and the other catches them as they reach its line.
 * The manager holds the turn, the scores and the attacks left, and the other classes meet only
 * through its events. A turn setup hides buttons and labels, the turn panels raise the turn start
 * after a pause, and only then do the clock and the buttons come to life. A button press becomes a
 * new arrow or a catch, depending on whose turn it is. The last arrow or the clock ends the turn
 * through ReverseTurn, and scores are compared after each pair of turns.
 */
#include "games/reflex/musicanandpianist/game.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/match_result.h"

namespace games {

using Dir = MusicanAndPianist_ArrowDir;
using framework::GameConfig;
using framework::SideEnum;
using engine::Ease;
using engine::Tween;

namespace {
MusicanAndPianist_GameManager* Gm() { return MusicanAndPianist_GameManager::Instance(); }
}  // namespace

// ---- manager ----

void MusicanAndPianist_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &MusicanAndPianist_GameManager::OnNewGame);
}

// The turn and the attack count are set before the setup event, because its listeners read them at
// once to choose which side's panels to show.
void MusicanAndPianist_GameManager::OnNewGame() {
    isSwitchTurn = false;
    SetScore(DEFAULT_SCORE, DEFAULT_SCORE);
    RandomTurn();
    AvailableAttackLeft = DEFAULT_AVAILABLE_ATTACK_LEFT;
    OnNewTurnSetup.Raise();
}

// Blue comes first in the parameters but red comes first in the event's data, so take care when
// changing either order.
void MusicanAndPianist_GameManager::SetScore(int blue, int red) {
    BlueScore = blue;
    RedScore = red;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScore, BlueScore});
}

void MusicanAndPianist_GameManager::RandomTurn() {
    // Draws 0 to 9, so 0 to 4 gives red and 5 to 9 gives blue, an even chance.
    CurrentTurn = engine::Random::Range(0, 10) < 5 ? SideEnum::Red : SideEnum::Blue;
}

void MusicanAndPianist_GameManager::DecreaseCurrentAttackLeft() {
    if (AvailableAttackLeft > 0) {
        // ReverseTurn only starts the delayed switch, so listeners to both events below still see
        // the attacker as the current side, and its counter can show x0.
        if (--AvailableAttackLeft == 0) {
            ReverseTurn();
            OnEndTurn.Raise();
        }
    }
    OnAvailableAttackLeftChange.Raise();
}

// The defender pays for a miss, and the defender is whichever side does not hold the current turn.
void MusicanAndPianist_GameManager::OnOpponentMissArrow() {
    // After the result, arrows still flying cost nothing.
    if (decided_) return;
    if (CurrentTurn == SideEnum::Blue)
        SetScore(BlueScore, RedScore - 1);
    else
        SetScore(BlueScore - 1, RedScore);
}

void MusicanAndPianist_GameManager::ReverseTurn() {
    // The last arrow and the clock can both ask for the switch; the flag lets just one through, so
    // the turn cannot flip twice.
    if (isSwitching || decided_) return;
    // With no attacks left CreateArrow refuses new arrows, which closes the turn while the switch
    // is still waiting.
    AvailableAttackLeft = 0;
    isSwitching = true;
    StartCoroutine(SwitchTurn());
}

engine::Routine MusicanAndPianist_GameManager::SwitchTurn() {
    // CurrentTurn keeps its old value during this wait, so arrows still in flight are caught by,
    // or charged to, the right side.
    co_await engine::WaitRealtime(kSwitchSeconds);
    isSwitching = false;
    // False after the first turn of a pair, true after the second, so scores are compared only
    // when both sides have attacked. At 24 to 21 the match ends; at 24 to 24 both scores are reset
    // and a new pair begins with the same side as before.
    if (isSwitchTurn) {
        if (BlueScore != RedScore) {
            OnGameOver();
            co_return;
        }
        SetScore(DEFAULT_SCORE, DEFAULT_SCORE);
        isSwitchTurn = false;
    } else {
        isSwitchTurn = true;
    }
    CurrentTurn = CurrentTurn == SideEnum::Red ? SideEnum::Blue : SideEnum::Red;
    AvailableAttackLeft = DEFAULT_AVAILABLE_ATTACK_LEFT;
    OnAvailableAttackLeftChange.Raise();
    OnNewTurnSetup.Raise();
}

// The higher score wins. SwitchTurn comes here only when the scores differ, so the choice of red
// never stands for a draw. The OnEndTurn raised from here stops the clock.
void MusicanAndPianist_GameManager::OnGameOver() {
    RaiseGameOverOnce(decided_, RedScore < BlueScore ? SideEnum::Blue : SideEnum::Red,
                      [this] { OnEndTurn.Raise(); });
}

// ---- arrow controller ----

void MusicanAndPianist_ArrowController::Start() {
    ArrowList.clear();
    ArrowList.reserve(64);
    ArrowBtnPos = {{Dir::left, LeftPos}, {Dir::up, UpPos}, {Dir::down, DownPos}, {Dir::right, RightPos}};
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnCreateArrow, this, &MusicanAndPianist_ArrowController::CreateArrow);
        subs_.Add(gm->OnTryCatchingArrow, this, &MusicanAndPianist_ArrowController::TryCatchingArrow);
    }
    StartCoroutine(MeasureWindow());
}

// Sets the catch window from the scene: markers at heights 3 and 2 give an rButton of 0.5. Without
// both markers the field keeps the value it had.
engine::Routine MusicanAndPianist_ArrowController::MeasureWindow() {
    co_await engine::NextFrame();
    if (P1 && P2) rButton = std::fabs(P1->Position().y - P2->Position().y) * 0.5f;
}

void MusicanAndPianist_ArrowController::CreateArrow(Dir dir) {
    auto* gm = Gm();
    // Presses after the last attack, or while the turn is switching, end here without an arrow.
    if (!gm || gm->AvailableAttackLeft <= 0) return;
    auto it = ArrowBtnPos.find(dir);
    if (it == ArrowBtnPos.end() || !it->second) return;
    const bool redAttacks = gm->CurrentTurn == SideEnum::Red;
    const float x = it->second->Position().x;
    const float a = (redAttacks ? RedPos : BluePos)->Position().y;
    const float b = (redAttacks ? BluePos : RedPos)->Position().y;
    auto* arrow = framework::PoolingSystem::Spawn<MusicanAndPianist_Arrow>(ArrowPrefab, {x, a, 0},
                                                                          engine::Quaternion::identity());
    if (!arrow) return;
    arrow->transform()->SetParent(transform(), true);
    ArrowList.push_back(arrow);
    arrow->SetDirection(dir, gm->CurrentTurn);
    // The flight goes on past the defender's line, so a slightly late press can still catch. From
    // -3 to 3 with an overshoot of 0.5 it would end at 6. Reaching that end is what counts as a
    // miss.
    Tween::MoveY(arrow->transform(), b + (b - a) * kOvershoot, kFlightSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([this, arrow] { OnArrowMissed(arrow); });
    // Counted only once the arrow is flying, so a failed spawn uses up no attack.
    gm->DecreaseCurrentAttackLeft();
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(SoundSpawn);
}

void MusicanAndPianist_ArrowController::OnArrowMissed(MusicanAndPianist_Arrow* arrow) {
    if (auto* gm = Gm()) gm->OnOpponentMissArrow();
    // The arrow leaves the list before it goes back to the pool; otherwise a later press could
    // match an arrow that is no longer in play.
    auto it = std::find(ArrowList.begin(), ArrowList.end(), arrow);
    if (it != ArrowList.end()) ArrowList.erase(it);
    framework::PoolingSystem::Despawn(arrow->gameObject());
}

void MusicanAndPianist_ArrowController::TryCatchingArrow(Dir dir) {
    auto* gm = Gm();
    if (!gm) return;
    const float d = (gm->CurrentTurn == SideEnum::Red ? BluePos : RedPos)->Position().y;
    // Arrows are listed in the order they were sent, so the oldest match is taken and one press
    // catches at most one. A press that matches nothing costs nothing.
    for (MusicanAndPianist_Arrow* arrow : ArrowList) {
        if (arrow->CurrentDir != dir) continue;
        const float y = arrow->transform()->Position().y;
        // The window reaches 2 * rButton to each side, the full distance between the two markers.
        // With the line at 3 and rButton at 0.5, heights strictly between 2 and 4 count.
        if (y > d - 2 * rButton && y < d + 2 * rButton) {
            PlaySoundClickOnTime(gm->CurrentTurn, dir);
            ClickOnTime(arrow);
            // ClickOnTime has just erased from ArrowList, so the loop must not go on with its
            // iterators.
            return;
        }
    }
}

void MusicanAndPianist_ArrowController::PlaySoundClickOnTime(SideEnum curentSide, Dir dir) {
    const int d = static_cast<int>(dir);
    if ((curentSide != SideEnum::Red && curentSide != SideEnum::Blue) || d < 0 || d > 3) return;
    // Keys 0 to 3 belong to blue's attack and 4 to 7 to red's, with the notes mirrored: direction
    // value 0 plays C when blue attacks and G when red does. The side is the attacker's, not the
    // catcher's.
    const int key = curentSide == SideEnum::Blue ? d : d + 4;
    engine::AudioClip* const notes[8] = {SoundC, SoundD, SoundE, SoundG,
                                         SoundG, SoundE, SoundD, SoundC};
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(notes[key]);
}

void MusicanAndPianist_ArrowController::ClickOnTime(MusicanAndPianist_Arrow* arrow) {
    if (auto* gm = Gm()) gm->OnClickOnTime.Raise();
    // Taken off the list at once, so an arrow that is fading out cannot be caught a second time.
    auto it = std::find(ArrowList.begin(), ArrowList.end(), arrow);
    if (it != ArrowList.end()) ArrowList.erase(it);
    arrow->Disapear();
}

// ---- arrow ----

void MusicanAndPianist_Arrow::SetDirection(Dir dir, SideEnum sideCreating) {
    CurrentDir = dir;
    // A pooled arrow may come back as Disapear left it, enlarged, transparent and with its line
    // flat, so scales and fades are all set anew here.
    if (Line) Line->SetLocalScale({1, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
    if (ArrowRenderer) ArrowRenderer->transform()->SetLocalScale({1, 1, 1});
    if (Trail) Tween::Fade(Trail, 1, 0.01f);
    if (ArrowRenderer) Tween::Fade(ArrowRenderer, 1, 0.01f);
    if (Line) Tween::ScaleY(Line, sideCreating == SideEnum::Red ? -1.0f : 1.0f, 0.3f).SetEase(Ease::Linear);
    // Indexed by the direction's numeric value, so the rows must keep the order of the enum.
    const engine::SpritePtr* looks[4][2] = {{&LeftImg, &LeftImgTrail},
                                            {&UpImg, &UpImgTrail},
                                            {&DownImg, &DownImgTrail},
                                            {&RightImg, &RightImgTrail}};
    const int d = static_cast<int>(dir);
    if (d < 0 || d > 3) return;
    if (ArrowRenderer) ArrowRenderer->SetSprite(*looks[d][0]);
    if (Trail) Trail->SetSprite(*looks[d][1]);
}

void MusicanAndPianist_Arrow::Disapear() {
    // Its flight stops without its end: a caught arrow is no miss.
    Tween::Kill(transform(), false);
    if (ArrowRenderer) Tween::Scale(ArrowRenderer->transform(), 1.4f, 0.15f).SetEase(Ease::Linear);
    if (Line) Tween::ScaleY(Line, 0, 0.25f).SetEase(Ease::Linear);
    if (Trail) Tween::Fade(Trail, 0, 0.25f).SetEase(Ease::Linear);
    engine::GameObject* go = gameObject();
    // The arrow's own fade is the longest of these tweens at 0.3 seconds, so the pool gets the
    // object back after the others have ended. With no renderer there is no fade to wait for and
    // it goes back at once.
    if (ArrowRenderer)
        Tween::Fade(ArrowRenderer, 0, 0.3f).SetEase(Ease::Linear).OnComplete([go] {
            framework::PoolingSystem::Despawn(go);
        });
    else
        framework::PoolingSystem::Despawn(go);
}

// ---- buttons ----

void MusicanAndPianist_ArrowButton::Start() {
    transform()->SetLocalScale({0, 0, 0});
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnNewTurnSetup, this, &MusicanAndPianist_ArrowButton::DisapearButton);
        subs_.Add(gm->OnNewTurnStart, this, &MusicanAndPianist_ArrowButton::DislayButton);
    }
}

void MusicanAndPianist_ArrowButton::OnPointerDown(engine::PointerEventData&) {
    // Against the bot, touches on blue's buttons are ignored; the bot comes in through OnBotClick
    // instead.
    if (GameConfig::IsPVPMode() || Side == SideEnum::Red) OnClick();
}

void MusicanAndPianist_ArrowButton::OnClick() {
    RunAnimClick();
    auto* gm = Gm();
    if (gm && gm->CurrentTurn == Side)
        CreateArrow();
    else
        CatchCommingArrow();
}

void MusicanAndPianist_ArrowButton::OnBotClick() {
    auto* gm = Gm();
    if (!gm) return;
    // Taken as a press by blue whatever the button's Side, and without the press animation.
    if (gm->CurrentTurn == SideEnum::Blue)
        CreateArrow();
    else
        CatchCommingArrow();
}

void MusicanAndPianist_ArrowButton::CreateArrow() {
    if (auto* gm = Gm()) gm->OnCreateArrow.Raise(ArrowDir);
}

void MusicanAndPianist_ArrowButton::CatchCommingArrow() {
    if (auto* gm = Gm()) gm->OnTryCatchingArrow.Raise(ArrowDir);
}

void MusicanAndPianist_ArrowButton::RunAnimClick() {
    // Ends a running pulse first, so quick presses do not have two tweens working on the same
    // scale. The new pulse settles at 1, then goes to 1.1 and back, 0.22 seconds in all.
    Tween::Kill(transform(), false);
    engine::Sequence::Create()
        .Append(Tween::Scale(transform(), 1, 0.02f))
        .Append(Tween::Scale(transform(), 1.1f, 0.1f).SetEase(Ease::OutCirc).SetLoops(2, engine::LoopType::Yoyo));
}

void MusicanAndPianist_ArrowButton::DisapearButton() {
    // A tween left running would write its own scale over the zero set next.
    Tween::Kill(transform(), false);
    transform()->SetLocalScale({0, 0, 0});
}

void MusicanAndPianist_ArrowButton::DislayButton() {
    Tween::Scale(transform(), 1, 0.3f).SetEase(Ease::OutBounce);
}

// ---- clock ----

void MusicanAndPianist_Time::Start() {
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnNewTurnSetup, this, &MusicanAndPianist_Time::OnNewTurnSetup);
        subs_.Add(gm->OnNewTurnStart, this, &MusicanAndPianist_Time::StartCountDownTime);
        subs_.Add(gm->OnEndTurn, this, &MusicanAndPianist_Time::OnEndTurn);
    }
}

engine::Text* MusicanAndPianist_Time::AttackerLabel() const {
    auto* gm = Gm();
    return gm && gm->CurrentTurn == SideEnum::Blue ? TimeTextBlue : TimeTextRed;
}

void MusicanAndPianist_Time::OnNewTurnSetup() {
    for (engine::Text* t : {TimeTextRed, TimeTextBlue})
        if (t) t->transform()->SetLocalScale({0, 0, 0});
}

void MusicanAndPianist_Time::StartCountDownTime() {
    if (engine::Text* t = AttackerLabel()) Tween::Scale(t->transform(), 1, 0.3f);
    IsStart = true;
    TimePlayFloat = MAX_TIME;
    // No real second is -1 here, so the first Update always writes the label.
    shown_ = -1;
}

// Stops the countdown once the last arrow is sent, so the clock does not ask for a second switch.
void MusicanAndPianist_Time::OnEndTurn() {
    IsStart = false;
    TimePlayFloat = MAX_TIME;
}

void MusicanAndPianist_Time::Update() {
    if (!IsStart) return;
    TimePlayFloat -= engine::Time::DeltaTime();
    // Rounding up shows a started second as whole: 9.2 left reads 00:10 and 8.4 reads 00:09. Zero
    // appears only when the time is used up, and the text is rewritten only when the second
    // changes.
    const int s = static_cast<int>(std::ceil(TimePlayFloat));
    if (engine::Text* t = AttackerLabel(); t && s != shown_)
        t->SetText(engine::Format(s < 10 ? "00:0{0}" : "00:{0}", s));
    shown_ = s;
    if (s <= 0) TimeUp();
}

void MusicanAndPianist_Time::TimeUp() {
    // Cleared before the switch is asked for, so Update does not report the same timeout again on
    // the next frame.
    IsStart = false;
    TimePlayFloat = MAX_TIME;
    if (auto* gm = Gm()) gm->ReverseTurn();
}

// ---- turn panels and counters ----

void MusicanAndPianist_UIManager::Start() {
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnNewTurnSetup, this, &MusicanAndPianist_UIManager::OnNewTurnSetup);
        subs_.Add(gm->OnAvailableAttackLeftChange, this,
                  &MusicanAndPianist_UIManager::OnAvailableAttackLeftChange);
    }
}

void MusicanAndPianist_UIManager::OnNewTurnSetup() {
    auto* gm = Gm();
    const bool red = gm && gm->CurrentTurn == SideEnum::Red;
    for (engine::GameObject* p : {RedPanel, BluePanel})
        if (p)
            if (auto* img = p->GetComponent<engine::Image>()) Tween::Fade(img, 1, 0.1f);
    if (RedPanel) RedPanel->SetActive(red);
    if (RedTurnMsg) RedTurnMsg->SetActive(red);
    if (BluePanel) BluePanel->SetActive(!red);
    if (BlueTurnMsg) BlueTurnMsg->SetActive(!red);
    for (engine::GameObject* p : {RedAtkCountPanel, BlueAtkCountPanel})
        if (p) p->transform()->SetLocalScale({0, 0, 0});
    // Drops a start still pending from an earlier setup, which would otherwise begin the turn
    // twice.
    StopAllCoroutines();
    StartCoroutine(StartAfterSetup());
}

engine::Routine MusicanAndPianist_UIManager::StartAfterSetup() {
    co_await engine::Wait(kSetupSeconds);
    NewTurnStart();
}

void MusicanAndPianist_UIManager::NewTurnStart() {
    for (engine::GameObject* p : {RedPanel, BluePanel})
        if (p)
            if (auto* img = p->GetComponent<engine::Image>()) Tween::Fade(img, 0, 0.1f);
    // This is the signal that the clock, the buttons and the bot wait for; the setup event alone
    // leaves them idle.
    if (auto* gm = Gm()) gm->OnNewTurnStart.Raise();
    if (RedTurnMsg) RedTurnMsg->SetActive(false);
    if (BlueTurnMsg) BlueTurnMsg->SetActive(false);
    OnAvailableAttackLeftChange();
    for (engine::Text* label : {RedAttackLeft, BlueAttackLeft}) {
        if (!label) continue;
        engine::Transform* panel = label->transform()->Parent();
        Tween::Scale(panel, 1, 0.5f).SetEase(Ease::OutBounce).OnComplete([label] {
            auto* o = label->gameObject()->GetComponent<engine::Outline>();
            // The label is reused turn after turn, so the outline is added once and found again
            // later.
            if (!o) o = label->gameObject()->AddComponent<engine::Outline>();
            o->EffectColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
            o->EffectDistance = {0.3f, -0.3f};
        });
    }
}

void MusicanAndPianist_UIManager::OnAvailableAttackLeftChange() {
    auto* gm = Gm();
    if (!gm) return;
    // Only the attacker's counter is written; the other keeps its last text.
    engine::Text* label = gm->CurrentTurn == SideEnum::Red ? RedAttackLeft : BlueAttackLeft;
    if (label) label->SetText(engine::Format("x{0}", gm->AvailableAttackLeft));
}

// ---- centre line ----

void MusicanAndPianist_CentraLine::Start() {
    if (auto* gm = Gm()) subs_.Add(gm->OnClickOnTime, this, &MusicanAndPianist_CentraLine::OnClickOnTime);
}

void MusicanAndPianist_CentraLine::OnClickOnTime() {
    if (animator) animator->SetBool("IsPlaying", true);
    if (Look) Look->SetColor(Look->GetColor().WithAlpha(1));
    StopAllCoroutines();  // a new catch restarts the second
    StartCoroutine(StopPlaying());
}

// Returns the line to its dim look one second after the latest catch.
engine::Routine MusicanAndPianist_CentraLine::StopPlaying() {
    co_await engine::Wait(1);
    if (animator) animator->SetBool("IsPlaying", false);
    if (Look) Look->SetColor(Look->GetColor().WithAlpha(0.35f));
}

// ---- tutorial trail ----

void MusicanAndPianist_TrailTutorial::Awake() {
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnStartTutorialStep, this, &MusicanAndPianist_TrailTutorial::OnStartTutorialStep);
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &MusicanAndPianist_TrailTutorial::OnSetTutorialStepState);
    }
}

// The trail is drawn from the start of a tutorial step until that step's state is set, whichever
// step it is.
void MusicanAndPianist_TrailTutorial::OnStartTutorialStep(int) {
    if (trail) trail->Emitting = true;
}

void MusicanAndPianist_TrailTutorial::OnSetTutorialStepState(int) {
    if (trail) trail->Emitting = false;
}

}  // namespace games
