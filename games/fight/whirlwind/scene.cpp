/*
 * Builds the arena scene in code: templates for runners, axe rings, warnings, fireballs and items,
 * and the fixed objects around them. RegisterWhirlwindBattleScene hands the builder to the scene
 * manager under the scene's name. The builder makes the shell first, since the tutorial is drawn
 * on its stage, then floor, displays, walls and sticks, and last the spawners, which receive
 * pointers to things made before them. Each template prepares its looks and sounds up front and
 * keeps them by value in a function that makes one new object tree per call. Runners and rings are
 * not placed here; the player spawner holds their templates.
 */
#include "games/fight/whirlwind/scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"
#include "games/fight/whirlwind/bot.h"
#include "games/fight/whirlwind/game_manager.h"
#include "games/fight/whirlwind/hazards.h"
#include "games/fight/whirlwind/runners.h"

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
using engine::Vector3;
using framework::SideEnum;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Scene values (world units unless said otherwise).
constexpr float kRunnerSpeed = 2.6f;  // below the ring's 4.7, so a ring keeps up
constexpr int kLayouts = 6;           // ring looks with 1 to 6 axes
constexpr float kRingRadius = 1.25f;  // before the 0.7 scale: 0.875
// Faster than a runner: at these speeds one running straight away from a ball loses 4.0 - 2.6 =
// 1.4 units each second, so the way out is sideways.
constexpr float kFireBallSpeed = 4.0f;
// Both sides start with this. The heart row in HealthDisplay has its own literal 3, so a change
// here needs one there too.
constexpr int kStartHealth = 3;
// Draw order, low to high. Parts use the neighbouring values, so the gaps matter: a warning is at
// 1, an item's icon at 5, a runner's nose at 7, and a fireball's flames at 7, just under the ball
// at 8.
constexpr int kOrderFloor = 0, kOrderStick = 2, kOrderItem = 4, kOrderRunner = 6, kOrderAxe = 7,
              kOrderHazard = 8;

engine::SpriteRenderer* Renderer(GameObject* go) {
    return go->GetComponent<engine::SpriteRenderer>();
}

// ---- templates ----

Prefab RunnerPrefab(bool red) {
    const std::string side = red ? "Red" : "Blue";
    const std::string a = red ? "#F0684B" : "#6A70BD";
    const std::string b = red ? "#FF8F75" : "#9096DA";
    std::vector<SpritePtr> walk{
        Look("WhirlwindBattle_" + side + "1", 100, SpriteShape::Circle, Color::Hex(a)),
        Look("WhirlwindBattle_" + side + "2", 100, SpriteShape::Circle, Color::Hex(b))};
    SpritePtr dead =
        Look("WhirlwindBattle_" + side + "Dead", 100, SpriteShape::Circle, Color::Hex("#5A5F6E"));
    SpritePtr nose = Look("WhirlwindBattle_Nose", 34, SpriteShape::Circle, Color::Hex("#FFF4DC"));
    // The name carries the side: contacts tell the runners apart by it.
    return Prefab{"WhirlwindBattle_" + side, [=](Transform* parent) {
                      // This body can run after RunnerPrefab has returned, hence the capture by
                      // value: references to walk, dead or nose would dangle.
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite(side, walk[0], {}, parent, kOrderRunner);
                      auto* body = AddFloatingCircle(go, {.Radius = 0.5f}).Body;
                      // Its front: the runner turns its up side where it runs.
                      s.Sprite("Nose", nose, {0, 0.3f, 0}, go->transform(), kOrderRunner + 1);
                      // Both branches give a Red pointer because the blue class derives from the
                      // red one, so the shared setup below is written once.
                      WhirlwindBattle_Red* runner = red ? go->AddComponent<WhirlwindBattle_Red>()
                                                        : go->AddComponent<WhirlwindBattle_Blue>();
                      runner->Body = body;
                      runner->Picture = Renderer(go);
                      runner->DeadSprite = dead;
                      runner->MoveAnimationList = walk;
                      runner->Speed = kRunnerSpeed;
                      if (!red) {
                          auto* bot = go->AddComponent<WhirlwindBattle_Bot>();
                          // The downcast holds because red is false here, so the component made
                          // above was a Blue. Each blue runner made here carries a bot that shares
                          // its body; a red one gets none.
                          bot->Blue = static_cast<WhirlwindBattle_Blue*>(runner);
                          bot->Body = body;
                      }
                      return go;
                  }};
}

// Makes one ring holding all its looks at once: layouts of 1 to 6 axes, 21 axes in all, with one
// layout active. The number of axes can then change by switching layouts, without building or
// destroying an axe.
Prefab RingPrefab(bool red) {
    const std::string side = red ? "Red" : "Blue";
    const SideEnum sideEnum = red ? SideEnum::Red : SideEnum::Blue;
    SpritePtr blade = Sprite::Named("WhirlwindBattle_Axe" + side, {64, 44}, SpriteShape::Rounded,
                                    Color::Hex(red ? "#F2D4C8" : "#D3D6F0"));
    SpritePtr edge = Sprite::Named("WhirlwindBattle_AxeEdge", {64, 10}, SpriteShape::Rect,
                                   Color::Hex(red ? "#F0684B" : "#6A70BD"));
    engine::AudioClip* clash = engine::AudioClip::Load("WhirlwindBattle_AxeClash", 0.3f);
    engine::AudioClip* hit = engine::AudioClip::Load("WhirlwindBattle_Hit", 0.5f);
    return Prefab{
        "WhirlwindBattle_" + side + "Ring", [=](Transform* parent) {
            engine::SceneMaker s;
            GameObject* ring = s.Object(side + "Ring", parent);
            // The ring's body carries its axes' triggers, so they meet the
            // other ring's axes wherever the ring is moved or turned to.
            ring->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                engine::RigidbodyType2D::Kinematic);
            auto* c = ring->AddComponent<WhirlwindBattle_ControllAxe>();
            c->SideEnum = sideEnum;
            for (int k = 1; k <= kLayouts; ++k) {
                GameObject* layout = s.Object("Axes" + std::to_string(k), ring->transform());
                for (int i = 0; i < k; ++i) {
                    // Clockwise angle from straight up, which is why x takes the sine and y the
                    // cosine. With k = 4 and i = 1, a is about 1.571 and the axe sits at (1.25,
                    // 0), right of the centre.
                    const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(k);
                    // Named "Axe" and nothing else: contacts read the word.
                    GameObject* axe = s.Sprite(
                        "Axe", blade, {kRingRadius * std::sin(a), kRingRadius * std::cos(a), 0},
                        layout->transform(), kOrderAxe);
                    // Radians to degrees, negated because positive z turns counter-clockwise while
                    // a grows clockwise. The axe at (1.25, 0) gets -90, so its up side points
                    // right, away from the centre.
                    axe->transform()->SetLocalEulerAngles({0, 0, -a * 57.2957795f});
                    // The cutting edge faces outward, in the side's colour.
                    GameObject* edgeGo =
                        s.Sprite("Edge", edge, {0, 0.22f, 0}, axe->transform(), kOrderAxe);
                    Renderer(edgeGo)->SetColor(red ? kRed : kBlue);
                    auto* collider = axe->AddComponent<engine::CircleCollider2D>();
                    // Before the ring's scale the triggers span 1.25 - 0.28 = 0.97 to 1.25 + 0.28
                    // = 1.53 units from the centre, which leaves room inside for a runner.
                    collider->SetRadius(0.28f);
                    collider->SetIsTrigger(true);
                    auto* ax = axe->AddComponent<WhirlwindBattle_Axe>();
                    ax->SideEnum = sideEnum;
                    ax->Collider = collider;
                    ax->Picture = Renderer(axe);
                    ax->CollisitionAxeSound = clash;
                    ax->HitSound = hit;
                    // Red's blades are drawn mirrored from the start, as every
                    // match begins with them.
                    ax->Picture->FlipX = red;
                }
                // Only the single-axe layout starts active. The list is filled in order, so index
                // k - 1 holds the layout with k axes: three axes are ListAxe[2].
                layout->SetActive(k == 1);
                c->ListAxe.push_back(layout);
            }
            return ring;
        }};
}

Prefab WarningZonePrefab() {
    SpritePtr band = Sprite::Named("WhirlwindBattle_WarningZone", {1400, 72}, SpriteShape::Rect,
                                   Color::Hex("#FF5A36").WithAlpha(0.28f));
    return Prefab{"WhirlwindBattle_WarningZone", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* zone = s.Sprite("WarningZone", band, {}, parent, kOrderFloor + 1);
                      // Made with no picture: the left and right arrow looks belong to the warning
                      // spawner, and the zone keeps this renderer so that one of them can be put
                      // in.
                      GameObject* arrow =
                          s.Sprite("Arrow", nullptr, {}, zone->transform(), kOrderFloor + 1);
                      auto* z = zone->AddComponent<WhirlwindBattle_WarningZone>();
                      z->ArrowDirSpriteRenderer = Renderer(arrow);
                      // Marked until its fireball comes into view.
                      z->TimeDesSpawn = 2.5f;
                      return zone;
                  }};
}

Prefab FireBallPrefab() {
    SpritePtr ball =
        Look("WhirlwindBattle_FireBall", 60, SpriteShape::Circle, Color::Hex("#FFB02E"));
    std::vector<SpritePtr> flames{
        Look("WhirlwindBattle_Flame1", 50, SpriteShape::Circle, Color::Hex("#FF6A1F")),
        Look("WhirlwindBattle_Flame2", 50, SpriteShape::Circle, Color::Hex("#FF8A2B")),
        Look("WhirlwindBattle_Flame3", 50, SpriteShape::Circle, Color::Hex("#F2482A"))};
    return Prefab{"WhirlwindBattle_FireBall", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("FireBall", ball, {}, parent, kOrderHazard);
                      go->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                          engine::RigidbodyType2D::Kinematic);
                      auto* collider = go->AddComponent<engine::CircleCollider2D>();
                      collider->SetRadius(0.3f);
                      collider->SetIsTrigger(true);
                      // The capture by reference works only because the lambda is called within
                      // this build, while s and go are alive. Each flame is a child of the ball,
                      // drawn one step below it, and starts on the first of the three pictures it
                      // is given.
                      auto flame = [&](const char* name, float x) {
                          GameObject* f = s.Sprite(name, flames[0], {x, 0, 0}, go->transform(),
                                                   kOrderHazard - 1);
                          auto* fire = f->AddComponent<WhirlwindBattle_Fire>();
                          fire->Picture = Renderer(f);
                          fire->ListSpritrFire = flames;
                          return f;
                      };
                      auto* b = go->AddComponent<WhirlwindBattle_FireBall>();
                      // The tail trails the ball: on its left when it flies right.
                      b->LeftFire = flame("LeftFire", -0.4f);
                      b->RightFire = flame("RightFire", 0.4f);
                      b->InitSpeed = kFireBallSpeed;
                      b->Collider = collider;
                      return go;
                  }};
}

Prefab ItemPrefab() {
    SpritePtr disc =
        Look("WhirlwindBattle_ItemDisc", 80, SpriteShape::Circle, Color::Hex("#FFF4DC"));
    return Prefab{"WhirlwindBattle_Item", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("Item", disc, {}, parent, kOrderItem);
                      auto* collider = go->AddComponent<engine::CircleCollider2D>();
                      collider->SetRadius(0.4f);
                      collider->SetIsTrigger(true);
                      // Left without a picture here: the heart and axe looks are set on the item
                      // spawner, and this renderer is the place for either.
                      GameObject* icon =
                          s.Sprite("Icon", nullptr, {}, go->transform(), kOrderItem + 1);
                      go->AddComponent<WhirlwindBattle_Item>()->SpriteRendererIcon = Renderer(icon);
                      return go;
                  }};
}

// ---- the scene ----

void HealthDisplay(engine::SceneMaker& s, Ui hud, bool red) {
    const std::string side = red ? "Red" : "Blue";
    Ui root = s.Empty(hud, side + "Health").Size(330, 110);
    // Blue's position is red's negated, and its root is turned 180 degrees, so the whole display
    // is red's under a half turn: each player sees it at the same place from their own side.
    root.Pos(red ? 320 : -320, red ? -880 : 880);
    if (!red) root.Rotate(180);  // faces the player at the top
    auto* health = root.Add<WhirlwindBattle_ControllHealth>();
    health->SideEnum = red ? SideEnum::Red : SideEnum::Blue;
    // Two forms of the same count share one spot: a row of hearts, and an icon with a number. The
    // row is shown at first, as the text form is switched off below.
    Ui hearts = s.Empty(root, "HealthHeart").Size(330, 110);
    const SpritePtr heart = Sprite::Named("WhirlwindBattle_Heart", {96, 96}, SpriteShape::Circle,
                                          Color::Hex("#F24B63"));
    for (int i = 0; i < 3; ++i) {
        Picture(s, hearts, "Heart" + std::to_string(i), heart, {96, 96})
            .Pos(-110.0f + 110.0f * static_cast<float>(i), 0);
    }
    Ui text = s.Empty(root, "HealthText").Size(330, 110);
    Picture(s, text, "Icon", heart, {96, 96}).Pos(-70, 0);
    Ui number = s.Text(text, "TextHeart", "4", 80, Color::white());
    number.Pos(50, 0).Size(160, 110).Raycast(false);
    text.Active(false);
    health->HealthHeart = hearts;
    health->HealthText = text;
    health->TextHeart = number.Get<engine::Text>();
}

// Draws the moving examples for the tutorial: a runner with a ring around it, and a fireball
// crossing the stage. TutorialStep counts from zero, so 0 and 2 are the first and third texts in
// BuildWhirlwindBattleScene; adding a text before them means renumbering here.
void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    const SpritePtr runner =
        Sprite::Named("WhirlwindBattle_TutorialRunner", {110, 110}, SpriteShape::Circle, kRed);
    Ui hand = Picture(s, shell.TutorialStage, "Runner", runner, {110, 110});
    hand.Pos(-260, -560);
    auto* move = hand.Add<framework::TutorialElement_Transform>();
    move->TutorialStep = 0;
    move->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {260, -420, 0}, 1.6f, 0}};
    Ui ring = Picture(s, shell.TutorialStage, "Ring",
                      Sprite::Named("WhirlwindBattle_TutorialRing", {300, 300}, SpriteShape::Circle,
                                    Color(1, 1, 1, 0.22f)),
                      {300, 300});
    ring.Pos(-260, -560);
    // The ring has no tween of its own. It is given the runner's transform as its target, and both
    // start at (-260, -560), so they begin concentric.
    ring.Add<WhirlwindBattle_ControllAxeTutorial>()->Target = hand.Go()->transform();
    Ui ball = Picture(s, shell.TutorialStage, "FireBall",
                      Sprite::Named("WhirlwindBattle_TutorialFireBall", {80, 80},
                                    SpriteShape::Circle, Color::Hex("#FFB02E")),
                      {80, 80});
    ball.Pos(-560, -250);
    auto* fly = ball.Add<framework::TutorialElement_Transform>();
    fly->TutorialStep = 2;
    fly->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::Linear, {560, -250, 0}, 1.8f, 0}};
}

}  // namespace

void RegisterWhirlwindBattleScene() {
    engine::SceneManager::Register(kWhirlwindBattleScene, BuildWhirlwindBattleScene);
}

void BuildWhirlwindBattleScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Whirlwind Battle";
    o.Background = Color::Hex("#1F2B26");
    o.TutorialSteps = {
        {"Drag on your half to run: your ring of axes spins around you", 3},
        {"An axe on a runner, even its own, costs a heart; clashing axes turn both rings back", 3},
        {"Dodge the fireball that follows each warning, and grab hearts and axes", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // The floor and the item marker lie under the actors; the health displays and the
    // respawn countdown above them.
    Ui floor = HalvesFloor(s, "WhirlwindBattle", 0.12f, 0.25f);
    Ui marker = Picture(s, floor, "BgCoolDown",
                        Sprite::Named("WhirlwindBattle_Marker", {120, 120}, SpriteShape::Circle,
                                      Color(1, 1, 1, 0.16f)),
                        {120, 120});
    Ui itemCount = s.Text(marker, "TextCoolDown", "10", 56, Color(1, 1, 1, 0.85f));
    itemCount.Size(120, 120).Raycast(false);

    Ui hud = s.Canvas("WhirlwindBattle_Hud", 50);
    hud.Add<framework::AutoCanvas>();
    HealthDisplay(s, hud, true);
    HealthDisplay(s, hud, false);
    Ui respawn = s.Text(hud, "TextCoolDown", "0", 170, framework::kAmber);
    respawn.Pos(60, 0).Size(200, 220).Raycast(false).Active(false);

    auto* gm = s.Object("WhirlwindBattle_GameManager")->AddComponent<WhirlwindBattle_GameManager>();
    gm->HeathRed = kStartHealth;
    gm->HeathBlue = kStartHealth;

    // Walls: the sides just outside the view, whatever its width; top and bottom
    // just outside the view's height, which is always ten units.
    GameObject* left = WallBox(s, "LeftBorder", nullptr, {-4, 0, 0}, {1, 14});
    GameObject* right = WallBox(s, "RightBorder", nullptr, {4, 0, 0}, {1, 14});
    auto* fit = s.Object("FitBorder")->AddComponent<WhirlwindBattle_FitBorder>();
    fit->LeftBorder = left;
    fit->RightBorder = right;
    // One unit thick and centred at 5.5, its inner face is at y = 5, half of the ten-unit view.
    // Its 20 units of width still meet the side walls when those stand further apart.
    WallBox(s, "TopBorder", nullptr, {0, 5.5f, 0}, {20, 1});
    WallBox(s, "BottomBorder", nullptr, {0, -5.5f, 0}, {20, 1});

    // Under the runners: the sticks are where thumbs land, the runners what they watch.
    auto* redStick = WorldStick<WhirlwindBattle_RedJoystick>(s, "RedJoystick", {-1.45f, -3.9f, 0},
                                                             kRed, "", 0, kOrderStick);
    auto* blueStick = WorldStick<WhirlwindBattle_BlueJoystick>(s, "BlueJoystick", {1.45f, 3.9f, 0},
                                                               kBlue, "", 0, kOrderStick);

    auto* warnings = s.Object("SpawnWarningZone")->AddComponent<WhirlwindBattle_SpawnWarningZone>();
    warnings->WarningZonePrefab = WarningZonePrefab();
    warnings->FireBallPrefab = FireBallPrefab();
    warnings->LeftArrow =
        Look("WhirlwindBattle_LeftArrow", 90, SpriteShape::Rounded, Color::Hex("#FF7A52"));
    warnings->RightArrow =
        Look("WhirlwindBattle_RightArrow", 90, SpriteShape::Rounded, Color::Hex("#FF7A52"));
    warnings->WarningSound = engine::AudioClip::Load("WhirlwindBattle_Warning", 0.6f);

    auto* items = s.Object("SpawnItems")->AddComponent<WhirlwindBattle_SpawnItems>();
    items->ItemPrefab = ItemPrefab();
    items->TextCoolDown = itemCount.Get<engine::Text>();
    items->HeartSprite =
        Look("WhirlwindBattle_HeartIcon", 56, SpriteShape::Circle, Color::Hex("#F24B63"));
    items->AxeSprite =
        Look("WhirlwindBattle_AxeIcon", 56, SpriteShape::Rounded, Color::Hex("#9AA3B5"));
    items->BgCoolDown = marker;

    // An empty object that serves only as a point: y = 4.2 is 0.8 below the top wall's inner face.
    // The player spawner is given its transform.
    GameObject* runOff = s.Object("RunOffFireBall", nullptr, {0, 4.2f, 0});

    // Made last, because it takes pointers to the sticks, the countdown and the other two
    // spawners. Runners and rings come into being through it, so nothing in this builder may
    // assume they exist yet.
    auto* spawner = s.Object("SpawnPlayer")->AddComponent<WhirlwindBattle_SpawnPlayer>();
    spawner->RedPrefab = RunnerPrefab(true);
    spawner->BluePrefab = RunnerPrefab(false);
    spawner->ControllAxeRedPrefab = RingPrefab(true);
    spawner->ControllAxeBluePrefab = RingPrefab(false);
    spawner->RedJoystick = redStick;
    spawner->BlueJoystick = blueStick;
    spawner->TextCoolDown = respawn.Get<engine::Text>();
    spawner->SpawnItems = items;
    spawner->SpawnWarningZone = warnings;
    spawner->RunOffFireBallTranform = runOff->transform();
}

}  // namespace games
