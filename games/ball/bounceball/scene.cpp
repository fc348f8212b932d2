/*
 * Builds the multi-ball table in code and hands the builder to the scene manager. The shell and
 * match manager come first, then the table's sprites, side walls, scoring triggers, ball spawner
 * and paddles. Objects are linked by pointers as they are made: the border fitter gets both walls,
 * the spawner the ball prefab, and blue's paddle the spawner, which has to exist before it.
 */
#include "games/ball/bounceball/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/ball/bounceball/balls.h"
#include "games/ball/bounceball/game_manager.h"
#include "games/ball/bounceball/paddles.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;

// Scene values, world units.
constexpr float kBallRadius = 0.16f;
// The half line and centre spot are drawn at kOrderTable + 1, which equals kOrderGoal. They can
// share it because they lie around y 0, away from the goal strips.
constexpr int kOrderTable = 0, kOrderGoal = 1, kOrderPaddle = 4, kOrderBall = 5;
// Balls keep their speed through every bounce.
const engine::PhysicsMaterial2D kBouncy{"BounceBallBouncy", 0.0f, 1.0f};

Prefab BallPrefab() {
    // Looks are sized in pixels, 100 to a unit, so a diameter is 200 times the radius: 0.16 gives
    // 32 pixels, or 0.32 units, matching the collider.
    SpritePtr look = Look("BounceBall_Ball", 200 * kBallRadius, SpriteShape::Circle, "#FFE27A");
    engine::AudioClip* wall = engine::AudioClip::Load("BounceBall_Wall", 0.1f);
    engine::AudioClip* ball = engine::AudioClip::Load("BounceBall_BallHit", 0.1f);
    engine::AudioClip* pad = engine::AudioClip::Load("BounceBall_Pad", 0.1f);
    // Named with "Ball": balls tell each other apart from walls and paddles by it.
    return Prefab{"Ball", [=](Transform* parent) {
                      // Runs after BallPrefab has returned, so the look and clips are captured by
                      // value; balls made from one prefab share them.
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("Ball", look, {}, parent, kOrderBall);
                      auto* rb =
                          AddFloatingCircle(go, {.Radius = kBallRadius, .Material = &kBouncy}).Body;
                      auto* b = go->AddComponent<BounceBall_Ball>();
                      b->Rb2D = rb;
                      b->CollisionWithBorder = wall;
                      b->CollisionWithBall = ball;
                      b->CollisionWithPad = pad;
                      return go;
                  }};
}

// T must be BounceBall_Red or derive from it, since SelfSpriteRenderer is set through it.
template <class T>
T* Paddle(engine::SceneMaker& s, bool red) {
    const std::string name = red ? "Red" : "Blue";
    const float y = red ? -BounceBall_Red::kLineY : BounceBall_Red::kLineY;
    // 181 by 42 pixels is kWidth by kHeight at 100 to a unit, so they change together.
    SpritePtr look = Look("BounceBall_" + name + "Pad", {181, 42}, SpriteShape::Rounded,
                          red ? "#F0684B" : "#6A70BD");
    // Named "Red" and "Blue": the balls tell the paddles apart by it.
    GameObject* go = s.Sprite(name, look, {0, y, 0}, nullptr, kOrderPaddle);
    auto* r = go->GetComponent<engine::SpriteRenderer>();
    r->DrawMode = engine::SpriteDrawMode::Sliced;
    r->Size = {BounceBall_Red::kWidth, BounceBall_Red::kHeight};
    // Kinematic, so a ball's hit cannot push the paddle off its line.
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(r->Size);
    box->AutoTiling = true;  // narrower as it is drawn narrower
    box->SetSharedMaterial(kBouncy);
    auto* p = go->AddComponent<T>();
    p->SelfSpriteRenderer = r;
    return p;
}

GameObject* Box(engine::SceneMaker& s, const std::string& name, Vector2 at, Vector2 size,
                bool trigger) {
    return WallBox(s, name, nullptr, {at.x, at.y, 0}, size,
                   {.Material = &kBouncy, .IsTrigger = trigger});
}

void BuildTable(engine::SceneMaker& s) {
    s.Sprite("Table", Look("BounceBall_Table", {1200, 1100}, SpriteShape::Rect, "#1D3B36"), {},
             nullptr, kOrderTable);
    s.Sprite("HalfLine", Look("BounceBall_HalfLine", {1200, 5}, SpriteShape::Rect, "#3E6B62"), {},
             nullptr, kOrderTable + 1);
    s.Sprite("CentreSpot", Look("BounceBall_CentreSpot", 60, SpriteShape::Circle, "#3E6B62"), {},
             nullptr, kOrderTable + 1);
    // The goal areas behind the paddles, in the colour of the side that guards each.
    s.Sprite("BlueGoalArea", Look("BounceBall_BlueGoal", {1200, 60}, SpriteShape::Rect, "#3A3F73"),
             {0, 4.7f, 0}, nullptr, kOrderGoal);
    // Each strip is 0.6 high and covers 4.4 to 5.0 from the middle, just beyond the paddle's outer
    // edge at 4.21.
    s.Sprite("RedGoalArea", Look("BounceBall_RedGoal", {1200, 60}, SpriteShape::Rect, "#7A3A2E"),
             {0, -4.7f, 0}, nullptr, kOrderGoal);
}
}  // namespace

void BuildBounceBallScene() {
    framework::GameShellOptions o;
    o.Title = "Bounce Ball";
    o.Background = Color::Hex("#16241F");
    o.TutorialSteps = {{"Slide your finger to move your paddle", 3},
                       {"A second ball joins after 10 seconds, a third after 20", 3},
                       {"Your paddle shrinks as the point goes on", 3},
                       {"Get a ball past the other paddle to score. First to 7 wins!", 3}};
    framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    // The last tutorial step states this 7 in words, so the two must change together.
    s.Object("BounceBall_GameManager")->AddComponent<BounceBall_GameManager>()->WinScores = 7;
    BuildTable(s);

    auto* fit = s.Object("BounceBall_FitBorder")->AddComponent<BounceBall_FitBorder>();
    // One unit thick and centred 3.3 from the middle, the walls start with their inner faces at
    // 2.8.
    fit->LeftBorder = Box(s, "LeftBorder", {-3.3f, 0}, {1, 12}, false);
    fit->RightBorder = Box(s, "RightBorder", {3.3f, 0}, {1, 12}, false);
    // A ball in the area behind blue's paddle scores for red, behind red's for blue.
    Box(s, "RedGainPoint", {0, 5.4f}, {20, 0.8f}, true);
    // Both triggers span 5.0 to 5.8 from the middle, starting where the painted strips end. A ball
    // of radius 0.16 first touches one when its centre is 4.84 out, well past the paddle line at
    // 4.
    Box(s, "BlueGainPoint", {0, -5.4f}, {20, 0.8f}, true);

    auto* spawn = s.Object("BounceBall_SpawnBall")->AddComponent<BounceBall_SpawnBall>();
    spawn->BallPrefab = BallPrefab();
    Paddle<BounceBall_Red>(s, true);
    Paddle<BounceBall_Blue>(s, false)->SpawnBall = spawn;
}

void RegisterBounceBallScene() {
    engine::SceneManager::Register(kBounceBallScene, BuildBounceBallScene);
}

}  // namespace games
