#include "games/ball/pinball/scene.h"

#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/ball/pinball/ball.h"
#include "games/ball/pinball/bumpers.h"
#include "games/ball/pinball/flippers.h"
#include "games/ball/pinball/game_manager.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::PhysicsMaterial2D;
using engine::Sprite;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;
using engine::Vector3;

// Scene values, world units (the camera shows 10 units of height).
constexpr float kWallX = 2.3f;           // the walls' inner faces: clear of the score line's band
constexpr float kPivotX = 1.35f;         // the flippers' pivots
constexpr float kPivotY = 4.2f;          // from the middle, on both ends
constexpr float kFlipperLength = 0.85f;  // leaves a gap the ball drains through between rests
constexpr float kFlipperWidth = 0.22f;
constexpr float kRestAngle = 25;  // degrees below the level, toward the goal
constexpr float kGuideY = 3.2f;   // where the guides leave the walls
constexpr float kBallRadius = 0.2f;
constexpr float kBumperRadius = 0.36f;

// Sorting orders.
constexpr int kField = 0, kMarks = 1, kWalls = 3, kFlippers = 4, kBumpers = 4, kBallOrder = 6;

const PhysicsMaterial2D kWallMaterial{"TableWall", 0.1f, 0.45f};
const PhysicsMaterial2D kFlipperMaterial{"Flipper", 0.3f, 0.0f};
const PhysicsMaterial2D kBumperMaterial{"Bumper", 0.0f, 1.3f};
const PhysicsMaterial2D kBallMaterial{"Ball", 0.1f, 0.3f};

engine::SpritePtr Box(const std::string& name, Vector2 size, const std::string& colour,
                      SpriteShape shape = SpriteShape::Rect) {
    return Look(name, size * 100, shape, colour);
}

// A wall from `a` to `b`: a turned box, drawn and solid. A long side wall is drawn at its
// size; a guide, whose length changes with the screen's shape, has its picture drawn at
// `art` pixels (the picture's own proportions) on a child squeezed over the guide, since
// a picture keeps its proportions and would come out thinner than the guide.
GameObject* Segment(engine::SceneMaker& s, Transform* parent, const std::string& name, Vector2 a,
                    Vector2 b, float thickness, const std::string& colour,
                    const std::string& look = "PinBall_Wall", Vector2 art = {0, 0}) {
    const Vector2 d = b - a;
    const float length = d.Magnitude();
    const Vector3 at{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
    GameObject* go =
        art.x > 0 ? s.Object(name, parent, at)
                  : s.Sprite(name, Box(look, {length, thickness}, colour, SpriteShape::Rounded), at,
                             parent, kWalls);
    go->transform()->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg});
    if (art.x > 0) {
        GameObject* picture = s.Sprite("Look", Look(look, art, SpriteShape::Rounded, colour), {},
                                       go->transform(), kWalls);
        picture->transform()->SetLocalScale({100 * length / art.x, 100 * thickness / art.y, 1});
    }
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({length, thickness});
    box->SetSharedMaterial(kWallMaterial);
    return go;
}

// A flipper turning about its pivot: its bar reaches toward the middle of the table.
PinBall_Stick* Flipper(engine::SceneMaker& s, Transform* parent, const std::string& name, bool red,
                       bool left) {
    const float y = red ? -kPivotY : kPivotY;
    // At rest the bar slopes down toward its goal; raised it slopes the other way.
    const float towardGoal = (red == left) ? -kRestAngle : kRestAngle;
    GameObject* go = s.Object(name, parent, {left ? -kPivotX : kPivotX, y, 0});
    go->transform()->SetLocalEulerAngles({0, 0, towardGoal});
    const float reach = left ? 1.0f : -1.0f;  // along the object's x axis
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetSweepsToTransform(true);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({kFlipperLength, kFlipperWidth});
    box->SetOffset({reach * kFlipperLength / 2, 0});
    box->SetEdgeRadius(0.02f);
    box->SetSharedMaterial(kFlipperMaterial);
    const std::string colour = red ? "#F0684B" : "#6A70BD";
    s.Sprite("Bar",
             Box("PinBall_" + name, {kFlipperLength + 0.04f, kFlipperWidth + 0.04f}, colour,
                 SpriteShape::Rounded),
             {reach * kFlipperLength / 2, 0, 0}, go->transform(), kFlippers);
    s.Sprite("Pivot", Box("PinBall_Pivot", {0.16f, 0.16f}, "#2A2D38", SpriteShape::Circle), {},
             go->transform(), kFlippers + 1);
    auto* stick = go->AddComponent<PinBall_Stick>();
    stick->RotateAngle = {0, 0, -towardGoal};
    return stick;
}

PinBall_Bumper* Bumper(engine::SceneMaker& s, Transform* parent, const std::string& name,
                       Vector2 at) {
    GameObject* go = s.Sprite(name,
                              Box("PinBall_Bumper", {2 * kBumperRadius, 2 * kBumperRadius},
                                  "#F5C542", SpriteShape::Circle),
                              {at.x, at.y, 0}, parent, kBumpers);
    s.Sprite("Ring",
             Box("PinBall_BumperRing", {1.3f * kBumperRadius, 1.3f * kBumperRadius}, "#FFF1B8",
                 SpriteShape::Circle),
             {}, go->transform(), kBumpers + 1);
    // A static body of its own: shown again, it takes up the same one.
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(kBumperRadius);
    circle->SetSharedMaterial(kBumperMaterial);
    auto* bumper = go->AddComponent<PinBall_Bumper>();
    bumper->ScaleVector = {1.25f, 1.25f};
    bumper->TimeScale = 0.3f;
    // Not shown before its first turn: it grows in from nothing.
    go->transform()->SetLocalScale({0, 0, 0});
    go->SetActive(false);
    return bumper;
}

void BuildField(engine::SceneMaker& s, Transform* table) {
    // Each half in its side's colour, dark, with the goal mouth marked at its end.
    const float w = 2 * kWallX;
    s.Sprite("RedHalf", Box("PinBall_RedHalf", {w, 5}, "#3A2326"), {0, -2.5f, 0}, table, kField);
    s.Sprite("BlueHalf", Box("PinBall_BlueHalf", {w, 5}, "#23253A"), {0, 2.5f, 0}, table, kField);
    s.Sprite("MiddleLine", Box("PinBall_Middle", {w, 0.04f}, "#5A5D6E"), {}, table, kMarks);
    const float mouth =
        2 * (kPivotX - kFlipperLength * std::cos(kRestAngle * engine::Mathf::Deg2Rad));
    s.Sprite("RedGoal", Box("PinBall_RedGoal", {mouth + 0.3f, 0.1f}, "#F0684B"), {0, -4.95f, 0},
             table, kMarks);
    s.Sprite("BlueGoal", Box("PinBall_BlueGoal", {mouth + 0.3f, 0.1f}, "#6A70BD"), {0, 4.95f, 0},
             table, kMarks);
}

void BuildWalls(engine::SceneMaker& s, Transform* table) {
    const std::string wall = "#8A8FA3";
    // The side walls on holders that are pulled in on screens narrower than 9:16.
    GameObject* left = s.Object("LeftBorder", table);
    GameObject* right = s.Object("RightBorder", table);
    Segment(s, left->transform(), "TableWallLeft", {-kWallX - 0.15f, -6.5f},
            {-kWallX - 0.15f, 6.5f}, 0.3f, wall);
    Segment(s, right->transform(), "TableWallRight", {kWallX + 0.15f, -6.5f},
            {kWallX + 0.15f, 6.5f}, 0.3f, wall);
    auto* fit = table->gameObject()->AddComponent<PinBall_FitBorder>();
    fit->LeftBorder = left;
    fit->RightBorder = right;
    // Guides from the walls down to the flippers' pivots, so every ball that comes near
    // a goal meets a flipper or drains between the two. Each starts on its wall's middle
    // where the wall will stand on this screen (pulled in on narrow ones), so it closes
    // the corner and its end stays hidden under the wall.
    const float wallX = kWallX + 0.15f + fit->RightBorderX(engine::Screen::Aspect(), 0);
    for (int end : {-1, 1})
        for (int side : {-1, 1}) {
            const std::string name = std::string("TableGuide") + (end < 0 ? "Red" : "Blue") +
                                     (side < 0 ? "Left" : "Right");
            const Vector2 pivot{side * (kPivotX + 0.06f), end * (kPivotY - 0.04f)};
            const Vector2 wallEnd{side * wallX, end * (kGuideY - 0.15f)};
            Segment(s, table, name, wallEnd, pivot, 0.16f, wall, "PinBall_Guide", {152, 16});
        }
    // Where a ball that left the table sounds its way out.
    for (int end : {-1, 1}) {
        GameObject* mouth =
            s.Object(end < 0 ? "BorderBottom" : "BorderTop", table, {0, end * 5.6f, 0});
        auto* box = mouth->AddComponent<engine::BoxCollider2D>();
        box->SetSize({2 * kWallX, 0.4f});
        box->SetIsTrigger(true);
    }
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    Transform* stage = shell.TutorialStage;
    // Step 0: each quarter of red's half works the flipper on its side.
    for (int side : {-1, 1}) {
        Ui quarter = Picture(s, stage, side < 0 ? "TutorialLeftQuarter" : "TutorialRightQuarter",
                             nullptr, {540, 960}, Color::white().WithAlpha(0));
        quarter.Pos(side * 270.0f, -480);
        auto* fade = quarter.Add<PinBall_TutorialElement_Fade_Image>();
        fade->TutorialStep = 0;
        fade->SelfImage = quarter.Get<engine::Image>();
        fade->EndValueAlpha = 0.25f;
        fade->InitAlpha = 0;
        fade->DelayTimeBack = 0.8f;
        fade->InitAlphaAtStartTutorial = 0;
        fade->ListTweenData = {
            {AnimationType::Fade, engine::Ease::OutQuad, {}, 0.3f, side < 0 ? 0.2f : 1.4f}};
    }
    // Steps 1 and 2: the ball falls toward the goal of its half; out through the far
    // goal it scores.
    const Vector3 from{0, 0, 0};
    for (int step : {1, 2}) {
        Ui ball = Picture(s, stage, step == 1 ? "TutorialBallDown" : "TutorialBallUp",
                          Look("PinBall_Ball", 48, SpriteShape::Circle, "#F2F2F2"), {48, 48});
        ball.Pos(from.x, from.y);
        auto* move = ball.Add<framework::TutorialElement_Transform>();
        move->TutorialStep = step;
        move->InitPositionAtStartTutorial = from;
        move->ListTweenData = {{AnimationType::LocalMove,
                                engine::Ease::InQuad,
                                {step == 1 ? -120.0f : 160.0f, step == 1 ? -900.0f : 1000.0f, 0},
                                1.2f,
                                0.2f}};
    }
}
}  // namespace

void BuildPinBallScene() {
    framework::GameShellOptions o;
    o.Title = "Pin Ball";
    o.TutorialSteps = {{"Hold the left or the right of your half to raise that flipper", 3},
                       {"In your half the ball falls toward your goal: keep it out", 3},
                       {"Send it out through the other side's goal to score", 3},
                       {"First to 5 goals wins", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    auto* manager = s.Object("PinBall_GameManager")->AddComponent<PinBall_GameManager>();
    manager->ScoreToWin = 5;

    Transform* table = s.Object("PinBall_Table")->transform();
    BuildField(s, table);
    BuildWalls(s, table);

    // The controllers come before the ball, so they hear it announce itself.
    auto* red = s.Object("PinBall_Player")->AddComponent<PinBall_Player>();
    red->StickLeft = Flipper(s, table, "RedStickLeft", true, true);
    red->StickRight = Flipper(s, table, "RedStickRight", true, false);
    auto* blue = s.Object("PinBall_Bot")->AddComponent<PinBall_Bot>();
    blue->StickLeft = Flipper(s, table, "BlueStickLeft", false, true);
    blue->StickRight = Flipper(s, table, "BlueStickRight", false, false);

    // Three bumpers in the middle, each half's mirrored through the centre and one
    // beside the middle line.
    auto* spawner = s.Object("PinBall_SpawnBumper")->AddComponent<PinBall_SpawnBumper>();
    spawner->Bumper_1 = Bumper(s, table, "Bumper_1", {-1.05f, 1.7f});
    spawner->Bumper_2 = Bumper(s, table, "Bumper_2", {1.05f, -1.7f});
    spawner->Bumper_3 = Bumper(s, table, "Bumper_3", {1.6f, 0});

    // The ball rests in the middle until play starts, then it is served.
    GameObject* ballObject = s.Sprite(
        "Ball",
        Box("PinBall_Ball", {2 * kBallRadius, 2 * kBallRadius}, "#F2F2F2", SpriteShape::Circle), {},
        table, kBallOrder);
    auto* circle = AddFloatingCircle(ballObject, {.Radius = kBallRadius,
                                                  .Material = &kBallMaterial,
                                                  .FreezeRotation = false,
                                                  .BodyType = engine::RigidbodyType2D::Kinematic})
                       .Collider;
    auto* ball = ballObject->AddComponent<PinBall_Ball>();
    ball->Collider = circle;
    ball->Force = 20;
    ball->LimitVelocityValue = 20;
    ball->ServeAtStart = true;
    ball->BallGoOutSound = engine::AudioClip::Load("PinBall_GoOut", 0.4f);
    ball->CollisionWithOtherSound = engine::AudioClip::Load("PinBall_Hit", 0.1f);
    ball->SpawnBallSound = engine::AudioClip::Load("PinBall_Spawn", 0.3f);
    ball->CollisionWithStickSound = engine::AudioClip::Load("PinBall_Flipper", 0.1f);
    red->Ball = ball;
    blue->Ball = ball;
}

void RegisterPinBallScene() {
    engine::SceneManager::Register(kPinBallScene, BuildPinBallScene);
}

}  // namespace games
