/*
 * Builds two small games in code, a duel and a solo game, and registers their scenes by name so
 * tests can open them. Each match is driven by hub events: the countdown resets it, OnNewGame
 * starts it, and touches score. Playing gates taps and the clock, while Over holds a finished
 * match closed until the next reset. Results go back out through the hub, where other listeners
 * pick them up.
 */
#include "framework/testing/test_scenes.h"

#include "engine/format.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/touch_controller.h"
#include "framework/tutorial_elements.h"

namespace framework::testing {

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;

void SetText(engine::GameObject* go, const std::string& text) {
    // A missing object or Text component is skipped, so a match can run without a timer label.
    if (!go) return;
    if (auto* t = go->GetComponent<engine::Text>()) t->SetText(text);
}

// The two halves and a moving hand in the tutorial.
void BuildTutorialHand(engine::SceneMaker& s, const GameShell& shell) {
    engine::Ui hand =
        s.Image(shell.TutorialStage, "Hand",
                Sprite::Placeholder("Hand", {140, 140}, SpriteShape::Circle, Color::white(), "tap"),
                {140, 140});
    hand.Pos(0, -500);
    // The move belongs to step 0 and the fade further down to step 1. The duel lists two tutorial
    // steps, the solo game one.
    auto* move = hand.Add<TutorialElement_Transform>();
    move->TutorialStep = 0;
    move->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::InOutSine, {0, -300, 0}, 0.6f, 0},
        {AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.3f, 0.2f}};
    auto* fade = hand.Add<TutorialElement_Fade_Image>();
    fade->TutorialStep = 1;
    fade->SelfImage = hand.Get<engine::Image>();
    fade->InitAlphaAtStartTutorial = 1;
    fade->EndValueAlpha = 0.2f;
    fade->ListTweenData = {{AnimationType::Fade, engine::Ease::Linear, {}, 0.5f, 0.3f}};
}

void BuildHalves(engine::SceneMaker& s) {
    s.Sprite(
        "RedHalf",
        Sprite::Placeholder("RedHalf", {600, 500}, SpriteShape::Rect, kRedSide.WithAlpha(0.35f)),
        {0, -2.5f, 0});
    s.Sprite(
        "BlueHalf",
        Sprite::Placeholder("BlueHalf", {600, 500}, SpriteShape::Rect, kBlueSide.WithAlpha(0.35f)),
        {0, 2.5f, 0});
}

void BuildTestDuel(int resultsPerMatch) {
    GameShellOptions o;
    o.Kind = GameType::TwoPlayer;
    o.Title = "Test Duel";
    o.TutorialSteps = {{"Tap your half to score", 2}, {"First to three wins", 2}};
    GameShell shell = BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildHalves(s);
    engine::Ui hud = s.Canvas("Hud", 10);
    engine::Ui timer = s.Text(hud, "Timer", "", 56);
    timer.Anchor({0.5f, 0}).Pos(0, 80).Size(600, 90);
    BuildTutorialHand(s, shell);
    auto* match = s.Object("TestDuel")->AddComponent<TestDuel_Match>();
    // Set after AddComponent but in time: Start runs once the load completes, and its reset
    // already writes to the timer.
    match->TimerText = timer;
    match->ResultsPerMatch = resultsPerMatch;
}

void BuildTestSolo() {
    GameShellOptions o;
    o.Kind = GameType::SinglePlayer;
    o.Title = "Test Solo";
    o.TutorialSteps = {{"Tap anywhere to score", 2}};
    GameShell shell = BuildGameSceneShell(o);
    engine::SceneMaker s;
    s.Sprite("Field", Sprite::Placeholder("Field", {600, 1000}, SpriteShape::Rect,
                                          kGoGreen.WithAlpha(0.3f)));
    BuildTutorialHand(s, shell);
    s.Object("TestSolo")->AddComponent<TestSolo_Match>();
}

// Registers the scenes during static initialization, before main. When this code sits in a static
// library, the linker may leave it out unless something refers to it; a call to
// RegisterFrameworkTestScenes is such a reference.
[[maybe_unused]] const bool kRegistered = (RegisterFrameworkTestScenes(), true);
}  // namespace

void RegisterFrameworkTestScenes() {
    engine::SceneManager::Register(kTestDuelScene, [] { BuildTestDuel(1); });
    engine::SceneManager::Register(kTestDuelTwiceScene, [] { BuildTestDuel(2); });
    engine::SceneManager::Register(kTestSoloScene, BuildTestSolo);
}

// ---- TestDuel ------------------------------------------------------------------------------

int TestDuel_Match::BotWeight(BotLevel level) {
    // The weight is compared with a random draw from 0 upward, and a draw below it scores: at
    // Normal the draws 0 to 3 do.
    switch (level) {
        case BotLevel::Easy:
            return 2;
        case BotLevel::Normal:
            return 4;
        case BotLevel::Hard:
            return 7;
    }
    // Reached only by a value outside the three levels, which then plays as Normal.
    return 4;
}

void TestDuel_Match::Start() {
    if (auto* hub = Hub()) {
        subs_.Add(hub->OnStartCountdown, this, &TestDuel_Match::ResetMatch);
        subs_.Add(hub->OnNewGame, this, &TestDuel_Match::Play);
        subs_.Add(hub->OnExitGame, this, &TestDuel_Match::Stop);
    }
    if (auto* touch = TouchController::Instance()) {
        subs_.Add(touch->OnStartTouching_RedSide, this, &TestDuel_Match::RedTap);
        subs_.Add(touch->OnStartTouching_BlueSide, this, &TestDuel_Match::BlueTap);
    }
    // Gives the match a defined state before the first countdown event arrives.
    ResetMatch();
}

void TestDuel_Match::ResetMatch() {
    RedScore = BlueScore = 0;
    // Clearing Over is what lets Play start again; an OnNewGame after a result, with no reset
    // between, is ignored.
    Playing = Over = false;
    TimeLeft = MatchSeconds;
    botTimer_ = 0;
    SetText(TimerText, "");
}

void TestDuel_Match::Play() {
    if (Over) return;
    Playing = true;
    // Announces the score as play starts, 0 and 0 after a reset, so listeners need not wait for
    // the first point.
    if (auto* hub = Hub()) hub->OnSetScore.Raise({RedScore, BlueScore});
}

void TestDuel_Match::BlueTap(engine::Vector2) {
    // Against the bot the blue half is the bot's.
    if (GameConfig::IsPVPMode()) Score(SideEnum::Blue);
}

void TestDuel_Match::Update() {
    if (!Playing) return;
    TimeLeft -= engine::Time::DeltaTime();
    // Rounds up for display: 2.3 seconds left shows 3, exactly 2 shows 2, and a last frame
    // slightly below zero shows 0.
    SetText(TimerText, engine::Format("{0}", static_cast<int>(TimeLeft + 0.999f)));
    if (!GameConfig::IsPVPMode()) {
        botTimer_ += engine::Time::DeltaTime();
        // A long frame gets a draw for every interval it covers, and the remainder carries over:
        // 2.5 intervals give two draws and leave half. Playing is tested each time because a bot
        // point can end the match. BotInterval must be above zero, or the loop would not finish.
        while (Playing && botTimer_ >= BotInterval) {
            botTimer_ -= BotInterval;
            if (engine::Random::Range(0, 10) < BotWeight(GameConfig::BotLevel()))
                Score(SideEnum::Blue);
        }
    }
    // Checked after the bot's draws, so a bot point in the last frame still counts. Equal scores
    // give None.
    if (Playing && TimeLeft <= 0) {
        SideEnum winner = RedScore > BlueScore
                              ? SideEnum::Red
                              : (BlueScore > RedScore ? SideEnum::Blue : SideEnum::None);
        End(winner);
    }
}

void TestDuel_Match::Score(SideEnum side) {
    if (!Playing) return;
    (side == SideEnum::Red ? RedScore : BlueScore) += 1;
    // The score goes out before any result, so listeners see the deciding point ahead of
    // OnGameOver.
    if (auto* hub = Hub()) hub->OnSetScore.Raise({RedScore, BlueScore});
    if (RedScore >= TargetScore)
        End(SideEnum::Red);
    else if (BlueScore >= TargetScore)
        End(SideEnum::Blue);
}

void TestDuel_Match::End(SideEnum winner) {
    // One result per match, whatever comes after.
    if (Over) return;
    // Both flags change before the result is raised, so a listener that causes another tap or
    // result finds the match closed.
    Over = true;
    Playing = false;
    // The repeats lie inside the Over check, so a scene built with 2 raises the same winner twice
    // from one End.
    for (int i = 0; i < ResultsPerMatch; ++i)
        if (auto* hub = Hub()) hub->OnGameOver.Raise(winner);
}

// ---- TestSolo ------------------------------------------------------------------------------

void TestSolo_Match::Start() {
    if (auto* hub = Hub()) {
        subs_.Add(hub->OnStartCountdown, this, &TestSolo_Match::ResetMatch);
        subs_.Add(hub->OnNewGame, this, &TestSolo_Match::Play);
        subs_.Add(hub->OnRevive, this, &TestSolo_Match::OnRevive);
        subs_.Add(hub->OnCancelRevive, this, &TestSolo_Match::OnCancelRevive);
    }
    if (auto* touch = TouchController::Instance())
        subs_.Add(touch->OnStartTouching, this, &TestSolo_Match::Tap);
    ResetMatch();
}

void TestSolo_Match::ResetMatch() {
    Points = 0;
    // Clearing Revived gives each new game its one revive back.
    Playing = Over = Revived = WaitingForRevive = false;
    TimeLeft = TimeLimit;
}

void TestSolo_Match::Play() {
    if (!Over) Playing = true;
}

void TestSolo_Match::Tap(engine::Vector2) {
    if (!Playing) return;
    // The tap that reaches TargetScore wins at once. Points are kept through a revive, so earlier
    // taps still count.
    if (++Points >= TargetScore) End(SinglePlayerWinEnum::Win);
}

void TestSolo_Match::Update() {
    if (!Playing) return;
    TimeLeft -= engine::Time::DeltaTime();
    if (TimeLeft > 0) return;
    if (!Revived) {
        // Stops the clock and the taps while the offer is open, so the popup is asked for once and
        // not every frame. WaitingForRevive is set before the raise, so an answer given during it
        // is accepted.
        Playing = false;
        WaitingForRevive = true;
        if (auto* hub = Hub()) hub->OnShowRevivePopup.Raise();
    } else {
        End(SinglePlayerWinEnum::Lose);
    }
}

void TestSolo_Match::OnRevive() {
    // An answer counts only while an offer is open; a repeated or stray one changes nothing.
    if (!WaitingForRevive) return;
    WaitingForRevive = false;
    Revived = true;
    // Replaces the spent time instead of adding to it. With Revived set, running out again loses
    // the game.
    TimeLeft = ReviveSeconds;
    Playing = true;
}

void TestSolo_Match::OnCancelRevive() {
    if (!WaitingForRevive) return;
    // Closes the offer first, so a late OnRevive cannot restart a lost game.
    WaitingForRevive = false;
    End(SinglePlayerWinEnum::Lose);
}

void TestSolo_Match::End(SinglePlayerWinEnum result) {
    if (Over) return;
    Over = true;
    Playing = false;
    if (auto* hub = Hub()) hub->OnGameOver_SinglePlayer.Raise(result);
}

}  // namespace framework::testing
