/*
 * Builds the whole game scene in code: a shell with its tutorial, the field, two rows, two
 * torches, the manager and the referee. Templates are Prefabs whose lambdas build an object under
 * a given parent; a row uses its template for the first scarecrow here and keeps it for the copies
 * SpawnCrow makes later. Order follows the dependencies: the shell before the tutorial on its
 * stage, the flame before the scarecrows that hold it, the torches before the referee that points
 * at them. Fields such as Rect and Crow must be filled before the components' Start methods read
 * them.
 */
#include "games/fight/burningscarecrow/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/fight/burningscarecrow/match.h"
#include "games/fight/burningscarecrow/torches.h"
#include "games/fight/burningscarecrow/tutorial.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Scene values, in canvas units.
constexpr float kCrowX = 120;      // the first scarecrow's distance from the left edge
// A scarecrow is 190 tall, so a row reaches from 655 to 845, inside the 960 of half a 1920 high
// canvas.
constexpr float kCrowY = 750;      // the rows' distance from the middle (clear of the exit button)
// A 150 high torch spans 445 to 595 here, which leaves 60 to the nearest scarecrow edge at 655.
constexpr float kTorchY = 520;     // the torches' start places
// The height does more than set the look: the scarecrow's Start derives the hit distance from it.
const Vector2 kCrowSize{130, 190};
const Vector2 kTorchSize{96, 150};

// ---- templates -------------------------------------------------------------------------

Prefab FlamePrefab() {
    SpritePtr base = Look("BurningScareCrow_Flame1", {80, 80}, SpriteShape::Circle, "#FF7A1F");
    SpritePtr left = Look("BurningScareCrow_Flame2", {56, 56}, SpriteShape::Circle, "#FFC23A");
    SpritePtr right = Look("BurningScareCrow_Flame3", {50, 50}, SpriteShape::Circle, "#FF4A1F");
    return Prefab{"BurningScareCrow_Flame", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui fire = s.Empty(parent, "Flame").Size(120, 120);
                      auto* f = fire.Add<BurningScareCrow_FlameScript>();
                      f->FlameSprite_1 = Picture(s, fire, "FlameSprite_1", base, {80, 80}).Get<engine::Image>();
                      Ui two = Picture(s, fire, "FlameSprite_2", left, {56, 56});
                      // The base flame keeps its full size, while both tongues start at scale 0,
                      // so that the first Pulse grows them from nothing.
                      two.Pos(-22, 34).Go()->transform()->SetLocalScale({0, 0, 0});
                      Ui three = Picture(s, fire, "FlameSprite_3", right, {50, 50});
                      three.Pos(24, 40).Go()->transform()->SetLocalScale({0, 0, 0});
                      f->FlameSprite_2 = two.Get<engine::Image>();
                      f->FlameSprite_3 = three.Get<engine::Image>();
                      return fire.Go();
                  }};
}

// Makes the template for one side. The side picks the script, and with it which torch burns the
// scarecrow and who scores, as well as the hat's tint and the way it faces. The flame template is
// copied into the lambda, so it stays usable after this function returns.
Prefab CrowPrefab(bool red, Prefab flame) {
    const std::string side = red ? "Red" : "Blue";
    SpritePtr standing =
        Look("BurningScareCrow_" + side + "Crow", kCrowSize, SpriteShape::Rounded, "#D8B15A");
    SpritePtr burning =
        Look("BurningScareCrow_CrowBurning", kCrowSize, SpriteShape::Rounded, "#FF8A2A");
    SpritePtr burnt =
        Look("BurningScareCrow_CrowBurnt", kCrowSize, SpriteShape::Rounded, "#3C3128");
    engine::AudioClip* sound = engine::AudioClip::Load("BurningScareCrow_Burn", 0.6f);
    const Color hat = red ? kRed : kBlue;
    return Prefab{"BurningScareCrow_" + side + "Crow", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui crow = Picture(s, parent, "Crow", standing, kCrowSize);
                      // The blue row faces its player at the far end.
                      if (!red) crow.Rotate(180);
                      // A child of the scarecrow, so the blue row's hats turn with it. At 80 up
                      // and 26 high it covers 67 to 93, just under the body's top at 95.
                      Picture(
                          s, crow, "Hat",
                          Look("BurningScareCrow_Hat", {110, 26}, SpriteShape::Rounded, "#FFFFFF"),
                          {110, 26}, hat)
                          .Pos(0, 80);
                      BurningScareCrow_CrowScript* c =
                          red ? static_cast<BurningScareCrow_CrowScript*>(crow.Add<BurningScareCrow_Crow_RedScript>())
                              : crow.Add<BurningScareCrow_Crow_BlueScript>();
                      c->Rect = crow.Rect();
                      c->FlamePrefab = flame;
                      c->RotationFlame = {0, 0, 0};
                      // BurnCrow picks by position: index 0 while the fire burns, index 1
                      // afterwards.
                      c->CrowSpriteList = {burning, burnt};
                      c->CollisionWithTorchSound = sound;
                      return crow.Go();
                  }};
}

// ---- the field -------------------------------------------------------------------------

void Row(engine::SceneMaker& s, Ui canvas, bool red, Prefab crow) {
    // The row's origin is the canvas's left edge at mid height; its scarecrows run
    // along its side's edge.
    Ui row = s.Empty(canvas, red ? "RedCrowRow" : "BlueCrowRow").Anchor({0, 0.5f}).Pivot({0, 0.5f}).Size(0, 0);
    // LoadRedCrowPos finds the red row by the text RedCrow in its object's name, so renaming
    // RedCrowRow could stop the announcement of its scarecrows.
    auto* spawn = row.Add<BurningScareCrow_SpawnCrowScript>();
    GameObject* first = engine::Instantiate(crow, row);
    // SpawnCrow takes the margin and height of the whole row from this place, so moving the first
    // scarecrow moves its copies too.
    first->transform()->SetLocalPosition({kCrowX, red ? -kCrowY : kCrowY, 0});
    spawn->Crow = first->GetComponent<BurningScareCrow_CrowScript>();
    spawn->CrowPrefab = crow;
    spawn->TotalCrow = 7;
}

// T is the side's torch script and must offer Speed, RotateAngle and ThrowTorchSound. The typed
// pointer is returned so that the caller can set further fields, such as blue's TimeToSpawn, and
// hand both torches to the referee.
template <class T>
T* Torch(engine::SceneMaker& s, Ui canvas, bool red) {
    const std::string side = red ? "Red" : "Blue";
    Ui torch = Picture(s, canvas, side + "Torch",
                       Look("BurningScareCrow_Torch", kTorchSize, SpriteShape::Rounded, "#7A4A22"),
                       kTorchSize);
    torch.Size(kTorchSize.x, kTorchSize.y).Pos(0, red ? -kTorchY : kTorchY);
    // Its first child: the flame on top.
    // One flame picture, tinted with the side's fire colour.
    Picture(s, torch, "TorchFlame",
            Look("BurningScareCrow_TorchFlame", {70, 70}, SpriteShape::Circle,
                 red ? "#FF7A3A" : "#9AA8FF"),
            {70, 70}, Color::Hex(red ? "#FF7A3A" : "#9AA8FF"))
        .Pos(0, 70);
    auto* t = torch.Add<T>();
    t->Speed = 1400;
    t->RotateAngle = 720;
    t->ThrowTorchSound = engine::AudioClip::Load("BurningScareCrow_Throw", 0.3f);
    return t;
}

// ---- the tutorial's stage --------------------------------------------------------------

Prefab TutorialFlamePrefab() {
    // Made in world units, as the spawn element scales what it shows by 192.
    SpritePtr fire = Look("BurningScareCrow_Flame1", {80, 80}, SpriteShape::Circle, "#FF7A1F");
    return Prefab{"BurningScareCrow_TutorialFlame", [=](Transform* parent) {
                      engine::SceneMaker s;
                      // 0.45 times 192 is 86.4 canvas units, close to the 80 of the base flame in
                      // the match.
                      return Picture(s, parent, "TutorialFlame", fire, {0.45f, 0.45f}).Go();
                  }};
}

// TutorialStep ties each element to a caption of the shell by index, so 0, 1 and 2 must stay in
// line with the three TutorialSteps in BuildBurningScareCrowScene.
void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    Transform* stage = shell.TutorialStage;
    using framework::AnimationType;
    // Step 0: a swipe up throws the torch.
    Ui trail = Picture(s, stage, "TutorialSwipe", nullptr, {40, 360}, Color::white().WithAlpha(0));
    trail.Pos(0, -360);
    auto* fade = trail.Add<BurningScareCrow_TutorialElement_Fade_Image>();
    fade->TutorialStep = 0;
    fade->SelfImage = trail.Get<engine::Image>();
    fade->EndValueAlpha = 0.8f;
    fade->InitAlpha = 0;
    fade->DelayTimeBack = 0.7f;
    fade->InitAlphaAtStartTutorial = 0;
    fade->ListTweenData = {{AnimationType::Fade, engine::Ease::OutQuad, {}, 0.3f, 0.2f}};
    Ui hand = Picture(s, stage, "TutorialHand",
                      Sprite::Named("BurningScareCrow_TutorialHand", {140, 140},
                                    SpriteShape::Circle, Color::white(), "swipe"),
                      {140, 140});
    hand.Pos(0, -560);
    auto* swipe = hand.Add<framework::TutorialElement_Transform>();
    swipe->TutorialStep = 0;
    swipe->ListTweenData = {{AnimationType::LocalMove, engine::Ease::OutQuad, {0, -220, 0}, 0.5f, 0.2f}};
    Ui torch = Picture(s, stage, "TutorialTorch",
                       Look("BurningScareCrow_Torch", kTorchSize, SpriteShape::Rounded, "#7A4A22"),
                       {96, 150});
    torch.Pos(220, -420);
    auto* fly = torch.Add<framework::TutorialElement_Transform>();
    fly->TutorialStep = 0;
    // The target repeats x 220, so the torch rises straight up. It stops at 200, where its top at
    // 275 already overlaps the scarecrow standing at 300, whose lower edge is at 205.
    fly->ListTweenData = {{AnimationType::LocalMove, engine::Ease::Linear, {220, 200, 0}, 1.0f, 0.7f}};

    // Step 1: the scarecrow it reaches burns.
    Ui crow = Picture(s, stage, "TutorialCrow",
                      Look("BurningScareCrow_BlueCrow", kCrowSize, SpriteShape::Rounded, "#D8B15A"),
                      kCrowSize);
    crow.Pos(220, 300);
    auto* swap = crow.Add<BurningScareCrow_TutorialElement_SwapImage>();
    swap->TutorialStep = 1;
    swap->SelfImage = crow.Get<engine::Image>();
    swap->AfterSwapSprite_1 =
        Look("BurningScareCrow_CrowBurning", kCrowSize, SpriteShape::Rounded, "#FF8A2A");
    swap->AfterSwapSprite_2 =
        Look("BurningScareCrow_CrowBurnt", kCrowSize, SpriteShape::Rounded, "#3C3128");
    swap->DelayTimeBack = 1.2f;
    // Taken from the picture while it still shows the standing scarecrow; restoreCrow below copies
    // it, so this has to be set first.
    swap->InitSpriteAtStartTutorial = swap->SelfImage->GetSprite();
    swap->ListTweenData = {{AnimationType::None, engine::Ease::Linear, {}, 0, 0.3f}};
    auto* restoreCrow = crow.Add<BurningScareCrow_TutorialElement_SetSwapStepState>();
    restoreCrow->TutorialStep = 1;
    restoreCrow->SelfImage = swap->SelfImage;
    restoreCrow->InitSprite = swap->InitSpriteAtStartTutorial;
    // Sits at the scarecrow's own place, so the offset of 90 below puts the fire where BurnCrow
    // puts it in the match.
    Ui fires = s.Empty(stage, "TutorialFires").Pos(220, 300).Size(0, 0);
    auto* spawn = fires.Add<BurningScareCrow_TutorialElement_Spawn>();
    spawn->TutorialStep = 1;
    spawn->SpawnPrefab = TutorialFlamePrefab();
    spawn->HasParent = true;
    spawn->ParentTransform = fires;
    spawn->LocalPosition = {0, 90, 0};
    // Equal to the swap's DelayTimeBack, and both elements use the same tween values; change them
    // together to keep the fire and the burning picture alike.
    spawn->DeSpawnTime = 1.2f;
    spawn->IsDeSpawn = true;
    spawn->ListTweenData = {{AnimationType::None, engine::Ease::Linear, {}, 0, 0.3f}};
    auto* clearFires = fires.Add<BurningScareCrow_TutorialElement_SetSpawnStepState>();
    clearFires->TutorialStep = 1;
    clearFires->Parent = fires;

    // Step 2: two torches that meet both go out.
    for (int side : {-1, 1}) {
        Ui t = Picture(s, stage, side < 0 ? "TutorialRedTorch" : "TutorialBlueTorch",
                       Look("BurningScareCrow_Torch", kTorchSize, SpriteShape::Rounded, "#7A4A22"),
                       {96, 150});
        // side is -1 for red below and 1 for blue above. They move from 420 to 60 on either side
        // of the middle, 120 apart, so the 150 high torches overlap by 30 when they shrink away.
        t.Pos(-240, side * 420.0f);
        auto* meet = t.Add<framework::TutorialElement_Transform>();
        meet->TutorialStep = 2;
        meet->ListTweenData = {{AnimationType::LocalMove, engine::Ease::Linear, {-240, side * 60.0f, 0}, 0.8f, 0.2f},
                               {AnimationType::Scale, engine::Ease::InBack, {0, 0, 1}, 0.3f, 0}};
    }
}

}  // namespace

// Ties the scene's name to its build function; nothing is built here.
void RegisterBurningScareCrowScene() {
    engine::SceneManager::Register(kBurningScareCrowScene, BuildBurningScareCrowScene);
}

void BuildBurningScareCrowScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Burning Scare Crow";
    o.Background = Color::Hex("#22301F");
    // The 5 in the last caption is plain text: it has to be changed by hand together with
    // ScoreToWin below.
    o.TutorialSteps = {{"Swipe in your half: your torch flies that way", 3},
                       {"Reach a scarecrow of the other side: it burns and you score", 3},
                       {"Torches that meet both go out. First to 5 wins!", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    Ui canvas = s.Canvas("BurningScareCrow", 0);
    canvas.Add<framework::AutoCanvas>();
    Picture(s, canvas, "Field", nullptr, {4000, 4000}, Color::Hex("#3E5B2E"));
    // Centred at -690 and 560 high, the band runs from -970 to -410, so it covers the red row and
    // its torch's start place; the blue band mirrors it.
    Picture(s, canvas, "RedField", nullptr, {4000, 560}, kRed.WithAlpha(0.16f)).Pos(0, -kCrowY + 60);
    Picture(s, canvas, "BlueField", nullptr, {4000, 560}, kBlue.WithAlpha(0.16f)).Pos(0, kCrowY - 60);

    auto* gm = s.Object("BurningScareCrow_GameManagerScript")->AddComponent<BurningScareCrow_GameManagerScript>();
    // Below the seven scarecrows of a row, so CheckScoreToWin leaves it as it is.
    gm->ScoreToWin = 5;

    Prefab flame = FlamePrefab();
    Row(s, canvas, true, CrowPrefab(true, flame));
    Row(s, canvas, false, CrowPrefab(false, flame));

    auto* red = Torch<BurningScareCrow_PlayerScript>(s, canvas, true);
    auto* blue = Torch<BurningScareCrow_BossScript>(s, canvas, false);
    blue->TimeToSpawn = 1.2f;

    auto* referee = s.Object("BurningScareCrow_CheckTorchScript")->AddComponent<BurningScareCrow_CheckTorchScript>();
    referee->Player = red;
    referee->Boss = blue;
    referee->RedTorch = red->gameObject()->rectTransform();
    referee->CollisionWithOpponentSound = engine::AudioClip::Load("BurningScareCrow_Meet", 0.4f);
}

}  // namespace games
