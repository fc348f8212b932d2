#include "games/reflex/rhythmhammer/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/common/scene_looks.h"
#include "games/common/turn_display.h"
#include "games/reflex/rhythmhammer/actors.h"
#include "games/reflex/rhythmhammer/game_manager.h"
#include "games/reflex/rhythmhammer/tutorial.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector3;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Scene values in canvas units (the board's canvas matches height: 192 units are one
// world unit, the screen ten world units high). Nails run up and down the middle; each
// hammer turns about a pivot beside the lane, so that its head lands on the lane at
// kStrikeY from the middle.
constexpr float kUnit = 192;
constexpr float kSpawnY = 4.4f * kUnit;   // nails come out at ±4.4 world units
constexpr float kStrikeY = 3.0f * kUnit;  // red's head lands at -3, blue's at 3
constexpr float kPivotX = 2.1f * kUnit;   // red's pivot at the left, blue's at the right
// At rest a hammer is drawn back this far, its head just past the mark, so a nail
// nearing the head has the length of the mark to travel before the strike lands.
constexpr float kRestTurn = -22;
constexpr float kDemoRaise = 50;  // the tutorial's hammer, seen from the side
constexpr float kHandX = 0.9f * kUnit;
constexpr float kHandY = 4.45f * kUnit;
constexpr float kHandSwing = 40;
constexpr float kPopupX = 1.3f * kUnit, kPopupY = 2.2f * kUnit;

Prefab NailPrefab(SpritePtr nail, SpritePtr hit) {
    return Prefab{"RhythmHammer_Nail", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui n = Picture(s, parent, "Nail", nail, {56, 110});
                      auto* c = n.Add<RhythmHammer_Nail>();
                      c->SelfImage = n.Get<engine::Image>();
                      c->NailSprite = nail;
                      c->NailHitedSprite = hit;
                      return n.Go();
                  }};
}

Prefab PopupPrefab() {
    return Prefab{"RhythmHammer_ScoreText", [](Transform* parent) {
                      engine::SceneMaker s;
                      Ui p = s.Empty(parent, "ScoreText");
                      p.Size(200, 110);
                      s.Text(p, "Text", "-1", 96, Color::white()).Stretch();
                      return p.Go();
                  }};
}

// One side's actor: a hammer turning about its pivot beside the lane, the strike mark
// where its head lands, and the placing hand at its edge holding a nail.
template <class T>
T* Actor(engine::SceneMaker& s, Ui board, bool red, SpritePtr heldNail) {
    const std::string side = red ? "Red" : "Blue";
    const Color colour = red ? kRed : kBlue;
    const float sy = red ? -1.0f : 1.0f;  // red's end is the bottom
    const float base = red ? 0.0f : 180.0f;
    auto* actor = s.Object(side + "Actor", board)->AddComponent<T>();

    Ui pivot = s.Empty(board, side + "Hammer");
    pivot.Pos(red ? -kPivotX : kPivotX, sy * kStrikeY).Size(10, 10).Rotate(base + kRestTurn);
    Picture(s, pivot, "Handle", Look("RhythmHammer_Handle", {kPivotX, 22}, SpriteShape::Rect, "#C9A16B"),
            {kPivotX, 22})
        .Pos(kPivotX / 2, 0);
    const SpritePtr up = Look("RhythmHammer_HeadUp" + side, {70, 130}, SpriteShape::Rounded,
                              red ? "#F0684B" : "#6A70BD");
    const SpritePtr down = Look("RhythmHammer_HeadDown" + side, {70, 130}, SpriteShape::Rounded,
                                red ? "#FFB199" : "#B9BDF2");
    Ui head = Picture(s, pivot, "Head", up, {70, 130});
    head.Pos(kPivotX, 0);
    Ui flash = Picture(s, head, "HitEff",
                       Look("RhythmHammer_Flash", 190, SpriteShape::Circle, Color(1, 1, 0.7f, 0.6f)),
                       {190, 190});

    Ui mark = Picture(s, board, side + "StrikeMark",
                      engine::Sprite::Named("RhythmHammer_Mark" + side, {260, 2 * 0.8f * kUnit},
                                            SpriteShape::Rounded, colour.WithAlpha(0.18f)),
                      {260, 2 * 0.8f * kUnit});
    mark.Pos(0, sy * kStrikeY);

    Ui hand = Picture(s, board, side + "Hand",
                      engine::Sprite::Named("RhythmHammer_Hand" + side, {120, 120}, SpriteShape::Circle, colour),
                      {120, 120});
    hand.Pos(red ? kHandX : -kHandX, sy * kHandY).Rotate(base);
    Ui held = Picture(s, hand, "NailObject", heldNail, {40, 80});
    held.Pos(-kHandX / 2, 40);

    actor->Hammer = pivot.Go();
    actor->Hammer_mid = mark.Go();
    actor->HammerTransform = head.Go()->transform();
    actor->Hand = hand.Go();
    actor->NailObject = held.Go();
    actor->HitEff = flash.Go();
    actor->HandNailRotation = {0, 0, base + (red ? kHandSwing : kHandSwing)};
    actor->InitHandNailRotation = {0, 0, base};
    actor->HammerHitRotation = {0, 0, base};
    actor->InitHammerHitRotation = {0, 0, base + kRestTurn};
    actor->HammerImage = head.Get<engine::Image>();
    actor->HammerUp = up;
    actor->HammerDown = down;
    return actor;
}

// A side's turn display beside its edge: the turn's seconds and the nails left.
GameObject* TurnDisplay(engine::SceneMaker& s, Ui board, bool red) {
    const std::string side = red ? "Red" : "Blue";
    Ui d = s.Image(board, "TurnDisplay" + side,
                   Look("RhythmHammer_Display", {230, 170}, SpriteShape::Rounded, "#1E1A26"),
                   {230, 170}, Color::white());
    // Both at the screen's left, clear of the exit button at the top right.
    d.Raycast(false).Pos(red ? -1.6f * kUnit : -1.9f * kUnit, red ? -4.35f * kUnit : 4.35f * kUnit);
    if (!red) d.Rotate(180);
    Ui time = s.Text(d, "CoolTimeText", "30", 60, Color::white());
    time.Pos(0, 35).Size(220, 80);
    Ui count = s.Text(d, "CountNailText", "X 30", 48, framework::kAmber);
    count.Pos(0, -40).Size(220, 70);
    auto* c = d.Add<RhythmHammer_TurnDisplay>();
    c->CoolTimeText = time.Get<engine::Text>();
    c->CountNailText = count.Get<engine::Text>();
    return d.Go();
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    Transform* stage = shell.TutorialStage;
    Picture(s, stage, "TutorialLane", Look("RhythmHammer_TutorialLane", {140, 640}, SpriteShape::Rect, "#3A3344"),
            {140, 640})
        .Pos(0, -200);
    Ui from = s.Empty(stage, "TutorialNailFrom");
    from.Pos(0, -480);
    Ui to = s.Empty(stage, "TutorialNailTo");
    to.Pos(0, 80);
    const SpritePtr nail = Look("RhythmHammer_Nail", {56, 110}, SpriteShape::Rect, "#B8C2CC");
    Ui demoNail = Picture(s, stage, "TutorialNail", nail, {56, 110});
    demoNail.Pos(0, -480);
    Ui hammer = s.Empty(stage, "TutorialHammer");
    hammer.Pos(-300, -20).Size(10, 10);
    Picture(s, hammer, "Handle", Look("RhythmHammer_TutorialHandle", {300, 22}, SpriteShape::Rect, "#C9A16B"),
            {300, 22})
        .Pos(150, 0);
    Picture(s, hammer, "Head", Look("RhythmHammer_HeadUpBlue", {70, 130}, SpriteShape::Rounded, "#6A70BD"),
            {70, 130})
        .Pos(300, 0);
    hammer.Rotate(kDemoRaise);

    // Step 0: a nail slides from the placer's edge along the lane.
    auto* slide = demoNail.Add<RhythmHammer_TutotialTransform>();
    slide->TutorialStep = 0;
    slide->ListTweenData_Custom = {
        {AnimationType::LocalMove, engine::Ease::Linear, from.Go()->transform(), to.Go()->transform(),
         {}, {}, 1.2f, 0.3f}};
    auto* atEdge = demoNail.Add<RhythmHammer_TutorialSetStepState>();
    atEdge->TutorialStep = 0;
    atEdge->SelfImage = demoNail.Get<engine::Image>();
    atEdge->InitSprite = nail;
    atEdge->InitPosition = {0, -480, 0};
    // Step 1: the hammer comes down on the lane as the nail passes under it.
    auto* strike = hammer.Add<RhythmHammer_TutotialTransform>();
    strike->TutorialStep = 1;
    strike->ListTweenData_Custom = {
        {AnimationType::LocalRotate, engine::Ease::Linear, nullptr, nullptr, {}, {0, 0, 0}, 0.15f, 0.9f},
        {AnimationType::LocalRotate, engine::Ease::Linear, nullptr, nullptr, {}, {0, 0, kDemoRaise}, 0.15f, 0}};
    auto* slide2 = demoNail.Add<RhythmHammer_TutotialTransform>();
    slide2->TutorialStep = 1;
    slide2->ListTweenData_Custom = {
        {AnimationType::LocalMove, engine::Ease::Linear, from.Go()->transform(), to.Go()->transform(),
         {}, {0, -100, 0}, 1.0f, 0.05f},
        {AnimationType::Scale, engine::Ease::OutQuad, nullptr, nullptr, {}, {1, 0.6f, 1}, 0.1f, 0}};
    auto* atEdge1 = demoNail.Add<RhythmHammer_TutorialSetStepState>();
    atEdge1->TutorialStep = 1;
    atEdge1->SelfImage = demoNail.Get<engine::Image>();
    atEdge1->InitSprite = nail;
    atEdge1->InitPosition = {0, -480, 0};
    auto* raised = hammer.Add<RhythmHammer_TutorialSetStepState>();
    raised->TutorialStep = 1;
    raised->InitPosition = {-300, -20, 0};
    raised->InitRotation = {0, 0, kDemoRaise};
}
}  // namespace

void BuildRhythmHammerScene() {
    framework::GameShellOptions o;
    o.Title = "Rhythm Hammer";
    o.Background = Color::Hex("#2B2533");
    o.TutorialSteps = {
        {"Placing: tap your half and a nail slides from your edge towards the other side", 3},
        {"Hammering: tap your half as a nail passes under your hammer's mark to drive it in", 3},
        {"A nail that gets past costs the hammerer a point. After two turns, more points win", 3}};
    const framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    BuildTutorial(s, shell);
    // The manager first: its set-up decides the first roles before the actors start.
    auto* gm = s.Object("RhythmHammer_GameManager")->AddComponent<RhythmHammer_GameManager>();
    gm->Max = 30;

    // Match height: ten world units are always 1920 canvas units, on any screen.
    Ui board = s.Canvas("RhythmHammer_Board", 0, 1);
    Picture(s, board, "Lane", Look("RhythmHammer_Lane", {170, 1920}, SpriteShape::Rect, "#3A3344"),
            {170, 1920});
    const SpritePtr nail = Look("RhythmHammer_Nail", {56, 110}, SpriteShape::Rect, "#B8C2CC");
    const SpritePtr hit = Look("RhythmHammer_NailHit", {56, 110}, SpriteShape::Rect, "#5C6670");

    Ui spawnTop = s.Empty(board, "TransformSpawnTop");
    spawnTop.Pos(0, kSpawnY);
    Ui spawnBottom = s.Empty(board, "TransformSpawnBottom");
    spawnBottom.Pos(0, -kSpawnY);
    Ui popupRed = s.Empty(board, "SpawnRed");
    popupRed.Pos(kPopupX, -kPopupY);
    Ui popupBlue = s.Empty(board, "SpawnBlue");
    popupBlue.Pos(-kPopupX, kPopupY);

    Actor<RhythmHammer_Player>(s, board, true, nail);
    auto* bot = Actor<RhythmHammer_Bot>(s, board, false, nail);

    Ui nails = s.Empty(board, "RhythmHammer_GameController");
    nails.Size(10, 10);
    auto* c = nails.Add<RhythmHammer_GameController>();
    c->TransformSpawnTop = spawnTop.Go()->transform();
    c->TransformSpawnBottom = spawnBottom.Go()->transform();
    c->NailPrefabs = NailPrefab(nail, hit);
    c->Bot = bot;
    c->NailSound = engine::AudioClip::Load("RhythmHammer_Nail", 0.12f);
    c->HammerSound = engine::AudioClip::Load("RhythmHammer_Hammer", 0.15f);
    c->ScoreText = PopupPrefab();
    c->SpawnRed = popupRed.Go()->transform();
    c->SpawnBlue = popupBlue.Go()->transform();
    c->RedColorScoreText = Color::Hex("#FF8A73");
    c->BlueColorScoreText = Color::Hex("#9EA6FF");
    c->BackGroundMiniGameSound = engine::AudioClip::Load("RhythmHammer_Music", 8);

    gm->TurnDisplayRed = TurnDisplay(s, board, true);
    gm->TurnDisplayBlue = TurnDisplay(s, board, false);
    const TurnBanners banners = MakeTurnBanners(s, board, "HAMMER THE NAILS!", "HAMMER THE NAILS!", 560);
    gm->YourTurnRed = banners.Red;
    gm->YourTurnBlue = banners.Blue;
}

void RegisterRhythmHammerScene() {
    engine::SceneManager::Register(kRhythmHammerScene, BuildRhythmHammerScene);
}

}  // namespace games
