#include "games/reflex/rockpaperscissor/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/ease.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/reflex/rockpaperscissor/bot.h"
#include "games/reflex/rockpaperscissor/buttons.h"
#include "games/reflex/rockpaperscissor/counting_time.h"
#include "games/reflex/rockpaperscissor/game_manager.h"
#include "games/reflex/rockpaperscissor/hands.h"
#include "games/reflex/rockpaperscissor/tutorial.h"

namespace games {

namespace {
using engine::Color;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Ui;
using engine::Vector2;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Scene values, in canvas units (1080 x 1920); the blue side mirrors the red one.
constexpr float kShoulderY = -600;  // where the red arm turns
constexpr float kArmWidth = 110;
constexpr float kArmLength = 300;  // at rest; a win adds 0.4 of the screen's height
constexpr float kHandSize = 240;
constexpr float kButtonsY = -790;  // the red row; clear of the exit button when mirrored
constexpr float kButtonSpacing = 330;
constexpr Vector2 kButtonSize{270, 160};
constexpr int kScoreToWin = 3;
constexpr float kTimeToRotate = 0.45f;  // a beat of one second, a count of four
constexpr float kTimeToScale = 0.35f;

const char* const kPickNames[3] = {"ROCK", "PAPER", "SCISSOR"};

// The three hands, Rock, Paper, Scissor: a fist, a flat sheet and a sharp yellow.
std::vector<SpritePtr> HandSprites() {
    return {
        Look("RockPaperScissor_Rock", kHandSize, SpriteShape::Circle, "#A7AAB3", "ROCK"),
        Look("RockPaperScissor_Paper", kHandSize, SpriteShape::Rect, "#F4F1E8", "PAPER"),
        Look("RockPaperScissor_Scissor", kHandSize, SpriteShape::Rounded, "#F5C542", "SCISSOR")};
}

// One side's hand: the shoulder (the object that pumps), the arm growing from it toward
// the middle, the hand at the arm's end. Its own canvas sorts it over the other side.
template <class Hand>
Hand* BuildHand(engine::SceneMaker& s, Ui canvas, const std::string& name, bool blue) {
    const Color side = blue ? kBlue : kRed;
    Ui shoulder =
        s.Empty(canvas, name).Size(kArmWidth, kArmWidth).Pos(0, blue ? -kShoulderY : kShoulderY);
    shoulder.Rotate(blue ? 180.0f : 0.0f);
    auto* handCanvas = shoulder.Add<engine::Canvas>();
    handCanvas->OverrideSorting = true;
    Ui arm = Picture(s, shoulder, "Arm",
                     engine::Sprite::Named("RockPaperScissor_" + name + "Arm",
                                           {kArmWidth, kArmLength}, SpriteShape::Rounded),
                     {kArmWidth, kArmLength}, side);
    arm.Pivot({0.5f, 0}).Pos(0, 0);
    Picture(s, shoulder, "Shoulder",
            engine::Sprite::Named("RockPaperScissor_" + name + "Shoulder",
                                  {kArmWidth * 1.4f, kArmWidth * 1.4f}, SpriteShape::Circle),
            {kArmWidth * 1.4f, kArmWidth * 1.4f}, (side * 0.8f).WithAlpha(1));
    std::vector<SpritePtr> icons = HandSprites();
    Ui hand = Picture(s, arm, "HandImage", icons[0], {kHandSize, kHandSize});
    hand.Anchor({0.5f, 1});

    auto* h = shoulder.Add<Hand>();
    h->IconList = icons;
    h->HandImage = hand.Get<engine::Image>();
    h->Rect = canvas.Rect();
    h->TimeToRotate = kTimeToRotate;
    h->Arm = arm.Rect();
    h->TimeToScale = kTimeToScale;
    h->Canvas = handCanvas;
    h->ClapHandWhenWinSound = engine::AudioClip::Load("RockPaperScissor_Clap", 0.4f);
    h->RotateArmSound = engine::AudioClip::Load("RockPaperScissor_Pump", 0.15f);
    return h;
}

// One side's row of pick buttons, each with its mark of a pick (its second child).
RockPaperScissor_ButtonManager* BuildButtons(engine::SceneMaker& s, Ui canvas,
                                             const std::string& name, bool blue) {
    const Color side = blue ? kBlue : kRed;
    Ui row = s.Empty(canvas, name).Size(1080, kButtonSize.y).Pos(0, blue ? -kButtonsY : kButtonsY);
    row.Rotate(blue ? 180.0f : 0.0f);
    auto* manager = row.Add<RockPaperScissor_ButtonManager>();
    for (int i = 0; i < 3; ++i) {
        Ui b =
            s.Button(row, std::string(kPickNames[i]) + "Button", kPickNames[i], kButtonSize, side);
        b.Pos(kButtonSpacing * static_cast<float>(i - 1), 0);
        framework::MakeLabelLegible(b);
        // The mark: a bright bar along the button's edge toward the middle.
        Ui mark = Picture(s, b, "Highlight",
                          engine::Sprite::Named("RockPaperScissor_" + name + "Highlight",
                                                {kButtonSize.x + 24, 22}, SpriteShape::Rounded),
                          {kButtonSize.x + 24, 22}, framework::kAmber);
        mark.Pos(0, kButtonSize.y / 2 + 22);
        mark.Active(false);
        manager->ButtonList.push_back(b.Add<RockPaperScissor_Button>());
    }
    return manager;
}

void BuildHalves(engine::SceneMaker& s, Ui canvas) {
    s.Image(canvas, "BlueHalf", nullptr, {1080, 960}, kBlue.WithAlpha(0.16f))
        .Anchor({0.5f, 1})
        .Pivot({0.5f, 1})
        .Raycast(false);
    s.Image(canvas, "RedHalf", nullptr, {1080, 960}, kRed.WithAlpha(0.16f))
        .Anchor({0.5f, 0})
        .Pivot({0.5f, 0})
        .Raycast(false);
    s.Image(canvas, "MidLine", nullptr, {1080, 6}, Color(1, 1, 1, 0.35f)).Raycast(false);
}

// The demonstration: a tap marks a pick; when the count ends the hand shows it; the
// winner's hand reaches across, and later goes back to Rock for the next turn.
void BuildTutorial(engine::SceneMaker& s, engine::Transform* stage) {
    std::vector<SpritePtr> icons = HandSprites();
    constexpr float kHandY = 140;
    Ui hand = Picture(s, stage, "TutorialHand", icons[0], {kHandSize, kHandSize});
    hand.Pos(0, kHandY);
    auto* swap = hand.Add<RockPaperScissor_TutorialElement_SwapImage>();
    swap->TutorialStep = 1;
    swap->ListTweenData = {framework::DotweenTargetData{.Delay = 1.5f}};
    swap->SelfImage = hand.Get<engine::Image>();
    swap->BeforeSwapSprite = icons[0];
    swap->AfterSwapSprite = icons[1];
    swap->InitSpriteAtStartTutorial = icons[0];
    swap->DelayTimeBack = 8.6f;  // after the reach of the next step
    auto* reach = hand.Add<framework::TutorialElement_Transform>();
    reach->TutorialStep = 2;
    reach->ListTweenData = {
        framework::DotweenTargetData{.AnimationType = framework::AnimationType::LocalMove,
                                     .EaseType = engine::Ease::InQuart,
                                     .EndValue = {0, kHandY + 300, 0},
                                     .Duration = 0.6f,
                                     .Delay = 0.4f}};
    auto* back = hand.Add<framework::TutorialElement_SetStepState>();
    back->TutorialStep = 2;
    back->InitPosition = {0, kHandY, 0};

    const std::string count = "3   2   1";
    Ui text = s.Text(stage, "TutorialCount", count, 110, Color::white());
    text.Pos(0, -180).Size(1000, 180);
    auto* countdown = text.Add<RockPaperScissor_TutorialElement_CoutDownText>();
    countdown->TutorialStep = 1;
    countdown->Target = text.Get<engine::Text>();
    countdown->InitText = count;
    countdown->EndText = "PAPER!";
    countdown->CountTime = 1.5f;
    auto* reset = text.Add<RockPaperScissor_TutorialElement_SetTextStepState>();
    reset->TutorialStep = 1;
    reset->SelfText = text.Get<engine::Text>();
    reset->InitText = count;

    // A pick button whose mark comes on as if tapped.
    Ui button = Picture(s, stage, "TutorialButton",
                        engine::Sprite::Named("RockPaperScissor_TutorialButton", kButtonSize,
                                              SpriteShape::Rounded, kRed, "PAPER"),
                        kButtonSize);
    button.Pos(0, -480);
    Ui mark = Picture(s, button, "Highlight",
                      engine::Sprite::Named("RockPaperScissor_TutorialHighlight",
                                            {kButtonSize.x + 24, 22}, SpriteShape::Rounded),
                      {kButtonSize.x + 24, 22}, framework::kAmber.WithAlpha(0));
    mark.Pos(0, kButtonSize.y / 2 + 22);
    auto* tap = mark.Add<framework::TutorialElement_Fade_Image>();
    tap->TutorialStep = 0;
    tap->ListTweenData = {framework::DotweenTargetData{.Duration = 0.2f, .Delay = 0.8f}};
    tap->SelfImage = mark.Get<engine::Image>();
    tap->EndValueAlpha = 1;
    tap->InitAlphaAtStartTutorial = 0;
}
}  // namespace

void BuildRockPaperScissorScene() {
    framework::GameShellOptions o;
    o.Title = "Rock Paper Scissor";
    o.TutorialSteps = {{"Tap Rock, Paper or Scissor while the arms pump", 3},
                       {"When the count ends, both hands show their picks", 3.5f},
                       {"The winner's arm reaches across. First to 3 wins", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    // The manager, the count, the red buttons, the blue buttons, then the hands: each
    // frame the count tells the time left before the pickers read it, and the red pick
    // is fixed before the bot picks against it.
    s.Object("RockPaperScissor_GameManager")
        ->AddComponent<RockPaperScissor_GameManager>()
        ->ScoreToWin = kScoreToWin;

    Ui canvas = s.Canvas("RockPaperScissorCanvas", 0);
    canvas.Add<framework::AutoCanvas>();
    BuildHalves(s, canvas);

    Ui count = s.Text(canvas, "CountText", "", 220, Color::white());
    count.Size(400, 300);
    auto* counting =
        s.Empty(canvas, "RockPaperScissor_CountingTime").Add<RockPaperScissor_CountingTime>();
    counting->CountText = count.Get<engine::Text>();

    BuildButtons(s, canvas, "ButtonRed", false);
    BuildButtons(s, canvas, "ButtonBlue", true);
    BuildHand<RockPaperScissor_Player>(s, canvas, "RedHand", false);
    auto* bot = BuildHand<RockPaperScissor_Bot>(s, canvas, "BlueHand", true);
    bot->ClapHandWhenLoseSound = engine::AudioClip::Load("RockPaperScissor_Slap", 0.4f);

    BuildTutorial(s, shell.TutorialStage);
}

void RegisterRockPaperScissorScene() {
    engine::SceneManager::Register(kRockPaperScissorScene, BuildRockPaperScissorScene);
}

}  // namespace games
