#include "games/ball/football/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/ball/football/ball.h"
#include "games/ball/football/game_manager.h"
#include "games/ball/football/players.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;
using engine::Vector3;

// Scene values, world units (the camera shows 10 units from bottom to top).
constexpr float kBallRadius = 0.22f;
constexpr float kBallSpeed = 7;    // a kick, and the fastest the ball goes
constexpr float kBallDrag = 0.7f;  // a kicked ball rolls to a stop in a few seconds
constexpr float kPlayerRadius = 0.36f;
constexpr float kPlayerSpeed = 3;
constexpr float kGoalHalfWidth = 1.2f;  // straight kicks aim 0.5 aside and go in; 2 aside do not
constexpr float kEndLineY = 4.75f;      // where the end walls stand, beside the goals
constexpr float kGoalLineY = 4.85f;     // the goal's face, a little behind the end line
constexpr float kWall = 1.0f;           // thickness of every wall
constexpr float kMatchSeconds = 45;

constexpr int kOrderPitch = 0, kOrderLines = 1, kOrderGoal = 2, kOrderBall = 5, kOrderPlayer = 6;

const engine::PhysicsMaterial2D kBallMaterial{"FootballBall", 0.0f, 0.8f};
const engine::PhysicsMaterial2D kWallMaterial{"FootballWall", 0.0f, 0.6f};

GameObject* Box(engine::SceneMaker& s, const std::string& name, Vector2 at, Vector2 size) {
    return WallBox(s, name, nullptr, {at.x, at.y, 0}, size, {.Material = &kWallMaterial});
}

GameObject* Bar(engine::SceneMaker& s, const std::string& name, Vector2 at, Vector2 size,
                const std::string& hex, int order = kOrderLines) {
    return s.Sprite(name, Look("Football_" + name, size * 100, SpriteShape::Rect, hex),
                    {at.x, at.y, 0}, nullptr, order);
}

void BuildPitch(engine::SceneMaker& s) {
    // Stripes of two greens, wider than any phone, so the pitch fills every screen.
    for (int i = 0; i < 8; ++i) {
        const float y = -5 + 1.25f * (static_cast<float>(i) + 0.5f);
        Bar(s, "Stripe" + std::to_string(i), {0, y}, {12, 1.25f}, i % 2 ? "#3C8F46" : "#44A04F",
            kOrderPitch);
    }
    const std::string line = "#E8F3E6";
    Bar(s, "HalfwayLine", {0, 0}, {12, 0.06f}, line);
    s.Sprite("CentreCircle", Look("Football_CentreCircle", 200, SpriteShape::Circle, line), {},
             nullptr, kOrderLines);
    s.Sprite("CentreFace", Look("Football_CentreFace", 188, SpriteShape::Circle, "#40974A"), {},
             nullptr, kOrderLines);
    s.Sprite("CentreSpot", Look("Football_CentreSpot", 14, SpriteShape::Circle, line), {}, nullptr,
             kOrderLines);
    for (float side : {1.0f, -1.0f}) {
        const std::string end = side > 0 ? "Top" : "Bottom";
        Bar(s, "EndLine" + end, {0, side * kEndLineY}, {12, 0.06f}, line);
        // The box in front of each goal.
        const float depth = 1.1f, half = 1.9f;
        Bar(s, "BoxFront" + end, {0, side * (kEndLineY - depth)}, {2 * half, 0.06f}, line);
        Bar(s, "BoxLeft" + end, {-half, side * (kEndLineY - depth / 2)}, {0.06f, depth}, line);
        Bar(s, "BoxRight" + end, {half, side * (kEndLineY - depth / 2)}, {0.06f, depth}, line);
    }
}

void BuildGoalsAndWalls(engine::SceneMaker& s) {
    for (float side : {1.0f, -1.0f}) {
        const bool top = side > 0;
        // The goal a ball scores in: blue defends the top one, red the bottom one.
        Box(s, top ? "BlueGoal" : "RedGoal", {0, side * (kGoalLineY + kWall / 2)},
            {2 * kGoalHalfWidth, kWall});
        const std::string colour = top ? "#6A70BD" : "#F0684B";
        Bar(s, top ? "BlueNet" : "RedNet", {0, side * (kEndLineY + 0.25f)},
            {2 * kGoalHalfWidth, 0.5f}, "#D9DEE8", kOrderGoal);
        Bar(s, top ? "BlueGoalLine" : "RedGoalLine", {0, side * kEndLineY},
            {2 * kGoalHalfWidth + 0.2f, 0.1f}, colour, kOrderGoal);
        for (float x : {-kGoalHalfWidth, kGoalHalfWidth})
            Bar(s, top ? "BluePost" : "RedPost", {x, side * (kEndLineY + 0.25f)}, {0.1f, 0.5f},
                colour, kOrderGoal);
        // The end walls beside the goal.
        for (float x : {-1.0f, 1.0f})
            Box(s, top ? "BorderTop" : "BorderBottom",
                {x * (kGoalHalfWidth + 5), side * (kEndLineY + kWall / 2)}, {10, kWall});
    }
    GameObject* left = Box(s, "BorderLeft", {-3.2f, 0}, {0.8f, 12});
    GameObject* right = Box(s, "BorderRight", {3.2f, 0}, {0.8f, 12});
    // A bevel in each corner, moving with its side wall, so the ball never sits where a
    // player cannot get behind it.
    for (GameObject* wall : {left, right}) {
        const float inward = wall == left ? 1.0f : -1.0f;
        for (float y : {5.05f, -5.05f}) {
            GameObject* bevel =
                s.Sprite("BorderCorner", Look("Football_Corner", 120, SpriteShape::Rect, "#2F6E37"),
                         {}, wall->transform(), kOrderLines);
            bevel->transform()->SetLocalPosition({0.3f * inward, y, 0});
            bevel->transform()->SetEulerAngles({0, 0, 45});
            auto* c = bevel->AddComponent<engine::BoxCollider2D>();
            c->SetSize({1.2f, 1.2f});
            c->SetSharedMaterial(kWallMaterial);
        }
    }
    auto* fit = s.Object("FootBall_FitBorder")->AddComponent<FootBall_FitBorder>();
    fit->LeftBorder = left;
    fit->RightBorder = right;
}

Football_Ball* BuildBall(engine::SceneMaker& s) {
    GameObject* go = s.Sprite(
        "Ball", Look("Football_Ball", 200 * kBallRadius, SpriteShape::Circle, "#FFFFFF"),
        {}, nullptr, kOrderBall);
    auto* rb = AddFloatingCircle(go, {.Radius = kBallRadius,
                                      .Material = &kBallMaterial,
                                      .FreezeRotation = false,
                                      .Mass = 0.4f,
                                      .Drag = kBallDrag,
                                      .AngularDrag = 2})
                   .Body;
    auto* ball = go->AddComponent<Football_Ball>();
    ball->SelfRigidBody2D = rb;
    ball->Speed = kBallSpeed;
    ball->CollisionWithPlayer = engine::AudioClip::Load("Football_Kick", 0.15f);
    ball->CollisionWithGoal = engine::AudioClip::Load("Football_Goal", 0.8f);
    return ball;
}

// A floating joystick's picture (hidden until a finger lands) with its knob, on the
// sticks' canvas.
template <class T>
T* BuildJoystick(engine::SceneMaker& s, Ui canvas, const std::string& name, Color colour) {
    Ui picture = Picture(s, canvas, name + "Picture",
                         Look("Football_StickBase", 240, SpriteShape::Circle, Color::white()),
                         {64, 64}, colour.WithAlpha(0.35f));
    Ui knob = Picture(s, picture, "Knob",
                      Look("Football_StickKnob", 120, SpriteShape::Circle, Color::white()),
                      {30, 30}, colour.WithAlpha(0.9f));
    picture.Active(false);
    auto* j = s.Object(name)->AddComponent<T>();
    j->JoyStick = picture;
    j->JoyStickRect = picture.Rect();
    j->JoyStickCenter = knob.Rect();
    j->Canvas = canvas.Get<engine::Canvas>();
    return j;
}

template <class T>
T* BuildPlayer(engine::SceneMaker& s, bool red, Football_Ball* ball, Football_JoyStick* stick) {
    const std::string side = red ? "Red" : "Blue";
    const std::string a = red ? "#F0684B" : "#6A70BD";
    const std::string b = red ? "#FF9A80" : "#959BE0";
    const float px = 200 * kPlayerRadius;
    SpritePtr stand = Look("Football_" + side, px, SpriteShape::Circle, a);
    std::vector<SpritePtr> run{Look("Football_" + side + "Run1", px, SpriteShape::Circle, b),
                               Look("Football_" + side + "Run2", px, SpriteShape::Circle, a)};
    const float y = red ? -Football_Red::kSpotY : Football_Red::kSpotY;
    // Named "Red" and "Blue": the ball tells the players apart by it.
    GameObject* go = s.Sprite(side, stand, {0, y, 0}, nullptr, kOrderPlayer);
    go->transform()->SetEulerAngles({0, 0, red ? 0.0f : 180.0f});
    // Its front, the way it runs and kicks.
    s.Sprite("Head", Look("Football_Head", 30, SpriteShape::Circle, "#FFF4DC"),
             {0, kPlayerRadius * 0.55f, 0}, go->transform(), kOrderPlayer + 1);
    auto* rb = AddFloatingCircle(go, {.Radius = kPlayerRadius, .Mass = 4}).Body;
    auto* p = go->AddComponent<T>();
    p->SelfRigidbody2D = rb;
    p->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    p->InitState = stand;
    p->MoveRedAnimationList = run;
    p->Speed = kPlayerSpeed;
    p->JoyStick = stick;
    p->Ball = ball;
    return p;
}

void BuildClock(engine::SceneMaker& s) {
    // At the right edge's middle on a dark pill, across from the score line and read
    // alike from both ends.
    Ui canvas = s.Canvas("FootballClockCanvas", 4);
    const Vector2 size{220, 84};
    Picture(s, canvas, "ClockBack",
            Look("Football_ClockBack", {size.y, size.x}, SpriteShape::Rounded, "#1B1E27"),
            {size.y, size.x}, Color(1, 1, 1, 0.8f))
        .Anchor({1, 0.5f})
        .Pos(-framework::kScoreLineInset, 0);
    Ui text = s.Text(canvas, "TimeText", "45", 56, Color::white());
    text.Anchor({1, 0.5f}).Pos(-framework::kScoreLineInset, 0).Size(size.x, size.y).Rotate(90);
    auto* clock = s.Object("Football_Time")->AddComponent<Football_Time>();
    clock->TimeText = text.Get<engine::Text>();
    clock->TimePlayFloat = kMatchSeconds;
}
}  // namespace

void BuildFootballScene() {
    framework::GameShellOptions o;
    o.Title = "Football";
    o.Background = Color::Hex("#2F6E37");
    o.TutorialSteps = {{"Touch your half and drag to run the way you drag", 3},
                       {"Run into the ball to kick it: from behind it flies at the goal", 3},
                       {"Put it in the other side's goal to score", 3},
                       {"After 45 seconds the higher score wins", 3}};
    framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    s.Object("Football_GameManager")->AddComponent<Football_GameManager>();
    BuildPitch(s);
    BuildGoalsAndWalls(s);
    Football_Ball* ball = BuildBall(s);

    // The sticks' canvas is a quarter of the reference across: the knob's 18 units of
    // travel are 72 pixels of a 1080-pixel screen.
    Ui sticks = s.Canvas("FootballStickCanvas", 3);
    if (auto* scaler = sticks.Get<engine::CanvasScaler>()) scaler->ReferenceResolution = {270, 480};
    auto* redStick =
        BuildJoystick<Football_RedJoyStick>(s, sticks, "RedJoyStick", framework::kRedSide);
    auto* blueStick =
        BuildJoystick<Football_BlueJoyStick>(s, sticks, "BlueJoyStick", framework::kBlueSide);
    BuildPlayer<Football_Red>(s, true, ball, redStick);
    BuildPlayer<Football_Blue>(s, false, ball, blueStick);
    BuildClock(s);
}

void RegisterFootballScene() {
    engine::SceneManager::Register(kFootballScene, BuildFootballScene);
}

}  // namespace games
