#include "games/chase/crossyroad/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/chase/crossyroad/buttons.h"
#include "games/chase/crossyroad/crossers.h"
#include "games/chase/crossyroad/game_manager.h"
#include "games/chase/crossyroad/traffic.h"
#include "games/chase/crossyroad/tutorial.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"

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
using engine::Vector3;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;
const Color kRoad = Color::Hex("#3B3F4A");
const Color kWater = Color::Hex("#2F7FB8");
const Color kGrass = Color::Hex("#3E7D4A");

// Sprites are 100 pixels a world unit.
constexpr float kPx = 100;
constexpr float kRow = 0.72f;
// Wider than any portrait view, so the field has no visible end.
constexpr float kFieldWidth = 8;
// Spawners stand outside the view on the side their traffic comes from.
constexpr float kSpawnX = 4.2f;

// Drawing order: ground, logs, a dead crosser, traffic, a live crosser, the controls.
enum Order { kGround = 0, kMarks = 1, kLogs = 1, kTraffic = 3, kControls = 6 };

// The game's pictures are assets/art/CrossyRoad_NAME.svg; the shape and colour are the
// look without one.
SpritePtr Art(const std::string& name, Vector2 pixels, SpriteShape shape, Color colour) {
    return Sprite::Named("CrossyRoad_" + name, pixels, shape, colour);
}

// A picture sized in world units.
SpritePtr WorldLook(const std::string& name, Vector2 world, SpriteShape shape, Color colour) {
    return Art(name, world * kPx, shape, colour);
}

GameObject* Band(engine::SceneMaker& s, const std::string& name, float y, float height,
                 Color colour) {
    return s.Sprite(name, WorldLook(name, {kFieldWidth, height}, SpriteShape::Rect, colour),
                    {0, y, 0}, nullptr, kGround);
}

// ---- templates: vehicles and logs ----

// `hit` is the collider's size, a little inside the picture.
Prefab Vehicle(const std::string& name, Vector2 size, Vector2 hit, Color colour) {
    SpritePtr look = WorldLook(name, size, SpriteShape::Rounded, colour);
    return Prefab{name, [name, hit, look](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite(name, look, {}, parent, kTraffic);
                      go->AddComponent<engine::BoxCollider2D>()->SetSize(hit);
                      go->AddComponent<CrossyRoad_Car>();
                      return go;
                  }};
}

Prefab Log() {
    const Vector2 size{1.05f, 0.5f};
    std::vector<SpritePtr> ripples{
        WorldLook("Wood_1", size, SpriteShape::Rounded, Color::Hex("#8B5A2B")),
        WorldLook("Wood_2", size, SpriteShape::Rounded, Color::Hex("#9C6A36"))};
    return Prefab{"Wood", [size, ripples](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("Wood", ripples[0], {}, parent, kLogs);
                      go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
                      go->AddComponent<CrossyRoad_Car>();
                      auto* ripple = go->AddComponent<CrossyRoad_AnimationWood>();
                      ripple->SpriteList = ripples;
                      ripple->SelfSprite = go->GetComponent<engine::SpriteRenderer>();
                      return go;
                  }};
}

// ---- the field ----

void BuildField(engine::SceneMaker& s) {
    // The home strips at both edges (the controls), each side's start row, the lanes.
    Band(s, "RedHome", -4.3f, 1.4f, kRed.WithAlpha(0.22f));
    Band(s, "BlueHome", 4.3f, 1.4f, kBlue.WithAlpha(0.22f));
    Band(s, "RedStart", kCrossyRoadRedStartY, kRow, kGrass);
    Band(s, "BlueStart", -kCrossyRoadRedStartY, kRow, kGrass);
    Band(s, "Lane_1", -2.16f, 2 * kRow, kRoad);
    Band(s, "Lane_3", -0.36f, kRow, kRoad);
    Band(s, "Lane_4", 0.36f, kRow, kRoad);
    Band(s, "Lane_6", 2.16f, 2 * kRow, kRoad);
    const Color dash(1, 1, 1, 0.35f);
    Band(s, "Lane_1_Line", -2.16f, 0.03f, dash)
        ->GetComponent<engine::SpriteRenderer>()
        ->SortingOrder = kMarks;
    Band(s, "Lane_6_Line", 2.16f, 0.03f, dash)
        ->GetComponent<engine::SpriteRenderer>()
        ->SortingOrder = kMarks;
    Band(s, "Median", 0, 0.05f, framework::kAmber)
        ->GetComponent<engine::SpriteRenderer>()
        ->SortingOrder = kMarks;
    // The goal lines: each side scores on reaching the other's start row.
    Band(s, "RedGoal", -kCrossyRoadRedStartY - 0.36f, 0.06f, kRed)
        ->GetComponent<engine::SpriteRenderer>()
        ->SortingOrder = kMarks;
    Band(s, "BlueGoal", kCrossyRoadRedStartY + 0.36f, 0.06f, kBlue)
        ->GetComponent<engine::SpriteRenderer>()
        ->SortingOrder = kMarks;
    for (int lane : {2, 5}) {
        const std::string name = "Water_" + std::to_string(lane);
        const float y = kCrossyRoadLaneY[lane - 1];
        GameObject* water = Band(s, name, y, kRow, kWater);
        auto* waves = water->AddComponent<CrossyRoad_AnimationWood>();
        waves->SelfSprite = water->GetComponent<engine::SpriteRenderer>();
        waves->SpriteList = {
            WorldLook(name + "_1", {kFieldWidth, kRow}, SpriteShape::Rect, kWater),
            WorldLook(name + "_2", {kFieldWidth, kRow}, SpriteShape::Rect, Color::Hex("#3A8CC6"))};
    }
}

struct Traffic {
    int Lane;
    int Direction;  // lanes 1 and 3 right, 4 and 6 left
    float Speed;
    float Min, Max;
};

void BuildTraffic(engine::SceneMaker& s) {
    const Prefab small = Vehicle("Car_1", {0.75f, 0.46f}, {0.68f, 0.4f}, framework::kAmber);
    const Prefab sedan = Vehicle("Car_2", {1.0f, 0.5f}, {0.92f, 0.44f}, Color::Hex("#2BB3A3"));
    const Prefab van = Vehicle("Car_3", {1.05f, 0.52f}, {0.96f, 0.46f}, Color::Hex("#B567C9"));
    // Trucks keep to the line between a two-row road's rows: a crosser standing on either
    // row lets them by, one hopping across their line meets them.
    const Prefab truck =
        Vehicle("Car_Truck", {1.8f, 0.4f}, {1.7f, 0.28f}, Color::Hex("#D9D4C7"));
    const Prefab log = Log();

    auto spawner = [&](const std::string& name, const Traffic& t) {
        const float x = t.Direction > 0 ? -kSpawnX : kSpawnX;
        return s.Object(name, nullptr, {x, kCrossyRoadLaneY[t.Lane - 1], 0});
    };
    // Vehicles of a row at least about four units apart, so that a crosser that hops in
    // right behind one has time to hop back from the next. Two-row roads: a car on each
    // row, a truck on the line between now and then.
    for (const Traffic& t : {Traffic{1, 1, 1.4f, 1.5f, 2.3f}, Traffic{6, -1, 1.4f, 1.5f, 2.3f}}) {
        auto* lane = spawner("SpawnLane_" + std::to_string(t.Lane), t)
                         ->AddComponent<CrossyRoad_SpawnCarLane_1>();
        lane->CarPrefabs = t.Lane == 1 ? small : sedan;
        lane->TruckPrefabs = truck;
        lane->SetSpeed = t.Speed;
        lane->SetDirection = t.Direction;
        lane->RandomTimeSpawnMin = t.Min;
        lane->RandomTimeSpawnMax = t.Max;
        lane->TimeSpawn_2 = 1.6f;
    }
    struct OneRow {
        Traffic T;
        const Prefab* Template;
        float FirstDelay;
    };
    // The rivers flow opposite ways, so what one log carries a crosser off its column the
    // other tends to bring back.
    for (const OneRow& r :
         {OneRow{{2, -1, 0.7f, 1.9f, 2.4f}, &log, 0}, OneRow{{3, 1, 1.5f, 2.7f, 3.7f}, &van, 0.6f},
          OneRow{{4, -1, 1.4f, 2.8f, 3.8f}, &sedan, 0},
          OneRow{{5, 1, 0.7f, 1.9f, 2.4f}, &log, 0.4f}}) {
        auto* lane = spawner("SpawnLane_" + std::to_string(r.T.Lane), r.T)
                         ->AddComponent<CrossyRoad_SpawnCarLane_3>();
        lane->CarPrefabs = *r.Template;
        lane->SetSpeed = r.T.Speed;
        lane->SetDirection = r.T.Direction;
        lane->RandomTimeSpawnMin = r.T.Min;
        lane->RandomTimeSpawnMax = r.T.Max;
        lane->FirstDelayTime = r.FirstDelay;
    }

    auto* walls = s.Object("Walls")->AddComponent<CrossyRoad_FitBorder>();
    for (const char* name : {"LeftBorder", "RightBorder"}) {
        GameObject* wall = WallBox(s, name, walls->transform(), {}, {0.2f, 10});
        (name[0] == 'L' ? walls->LeftBorder : walls->RightBorder) = wall;
    }
}

// ---- the crossers ----

CrossyRoad_Red* Crosser(engine::SceneMaker& s, Transform* parent, bool red) {
    const std::string side = red ? "Red" : "Blue";
    const Color body = red ? kRed : kBlue;
    const Vector2 size{0.56f, 0.56f};
    std::vector<SpritePtr> hop{
        WorldLook(side + "_Hop", size * 0.9f, SpriteShape::Circle, body),
        WorldLook(side + "_Stand", size, SpriteShape::Circle, body)};
    GameObject* go = s.Sprite(
        side, hop[1], {0, red ? kCrossyRoadRedStartY : -kCrossyRoadRedStartY, 0}, parent, 4);
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.32f, 0.32f});
    box->SetIsTrigger(true);
    CrossyRoad_Red* c =
        red ? go->AddComponent<CrossyRoad_Red>() : go->AddComponent<CrossyRoad_Blue>();
    c->SelfSprite = go->GetComponent<engine::SpriteRenderer>();
    c->MoveAnimationList = hop;
    c->CarCrashSprite =
        WorldLook(side + "_Crash", size, SpriteShape::Circle, Color::Hex("#5A5F6E"));
    c->DrowningSprite =
        WorldLook(side + "_Drown", size, SpriteShape::Circle, Color::Hex("#9FC9E8"));
    c->Jump = kRow;
    c->JumpTime = 0.2f;
    // A margin inside the far start row, which the last hop lands on.
    c->EndPosY = red ? -kCrossyRoadRedStartY - 0.04f : kCrossyRoadRedStartY + 0.04f;
    c->Parent = parent;
    c->CarCrashSound = engine::AudioClip::Load("CrossyRoad_CarCrash", 0.4f);
    c->JumpSound = engine::AudioClip::Load("CrossyRoad_Jump", 0.15f);
    if (red) {
        c->DrowningSound = engine::AudioClip::Load("CrossyRoad_Drowning", 0.5f);
        c->FinishSound = engine::AudioClip::Load("CrossyRoad_Finish", 0.6f);
    }
    return c;
}

// ---- the move buttons ----

// Dims a button's arrow while it cannot be pressed (blocked, or the match is over).
class ButtonShade : public engine::Component {
  public:
    CrossyRoad_ButtonBaseNew* Button = nullptr;
    engine::SpriteRenderer* Arrow = nullptr;
    void LateUpdate() override {
        if (!Button || !Arrow) return;
        const bool off = Button->IsBlocked() || Button->IsGameOver;
        Arrow->SetColor(Color(1, 1, 1, off ? 0.3f : 1));
    }
};

template <class T>
void TouchButton(engine::SceneMaker& s, const std::string& name, bool red, bool forward) {
    const Color colour = red ? kRed : kBlue;
    const float y = red ? -kCrossyRoadButtonY : kCrossyRoadButtonY;
    // Each player's forward button on their right: blue faces down, so theirs is on the
    // screen's left.
    const float x = (forward == red) ? kCrossyRoadButtonX : -kCrossyRoadButtonX;
    const float d = 2 * kCrossyRoadButtonRadius;
    GameObject* go =
        s.Sprite(name, WorldLook(name, {d, d}, SpriteShape::Circle, colour.WithAlpha(0.45f)),
                 {x, y, 0}, nullptr, kControls);
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    GameObject* wipe =
        s.Sprite(name + "Cooldown",
                 WorldLook(name + "Cooldown", {d, d}, SpriteShape::Circle, colour.WithAlpha(0.85f)),
                 {}, go->transform(), kControls + 1);
    const Color deep(colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, 1);
    GameObject* arrow =
        s.Sprite(name + "Arrow",
                 WorldLook(name + "Arrow", {d * 0.62f, d * 0.62f}, SpriteShape::Circle, deep),
                 {}, go->transform(), kControls + 2);
    auto* b = go->AddComponent<T>();
    b->ButtonRadius = kCrossyRoadButtonRadius;
    b->MoveCooldown = 0.3f;
    b->IsUpButton = forward;
    // Up the screen for red's forward hop, down for blue's.
    b->Direction = (forward == red) ? 1 : -1;
    b->CooldownLayer = wipe->GetComponent<engine::SpriteRenderer>();
    b->CooldownLayer->material().SetFloat("_ClipAngle", 360);
    auto* shade = go->AddComponent<ButtonShade>();
    shade->Button = b;
    shade->Arrow = arrow->GetComponent<engine::SpriteRenderer>();
}

template <class T>
GameObject* CanvasButton(engine::SceneMaker& s, Ui canvas, const std::string& name, bool red,
                         bool forward) {
    const float unitsPerWorld = 192;  // a 1920-unit canvas over the 10 units the camera shows
    const float y = (red ? -kCrossyRoadButtonY : kCrossyRoadButtonY) * unitsPerWorld;
    const float x = ((forward == red) ? kCrossyRoadButtonX : -kCrossyRoadButtonX) * unitsPerWorld;
    const float d = 2 * kCrossyRoadButtonRadius * unitsPerWorld;
    // The picture is the side's round button with its arrow.
    Ui u = s.Button(canvas, name, "", {d, d}, Color::white(),
                    Art(name + "Canvas", {d, d}, SpriteShape::Circle, red ? kRed : kBlue));
    u.Pos(x, y);
    if (!red) u.Rotate(180);
    auto* b = u.Add<T>();
    b->Button = u.Get<engine::Button>();
    b->IsUpButton = forward;
    b->Direction = (forward == red) ? 1 : -1;
    b->MoveCooldown = 0.3f;
    return u;
}

void BuildButtons(engine::SceneMaker& s, bool canvasKind) {
    if (!canvasKind) {
        TouchButton<CrossyRoad_RedButtonNew>(s, "RedButtonUp", true, true);
        TouchButton<CrossyRoad_RedButtonNew>(s, "RedButtonDown", true, false);
        TouchButton<CrossyRoad_BlueButtonNew>(s, "BlueButtonUp", false, true);
        TouchButton<CrossyRoad_BlueButtonNew>(s, "BlueButtonDown", false, false);
        return;
    }
    Ui canvas = s.Canvas("CrossyRoadButtons", 10);
    CanvasButton<CrossyRoad_RedButton>(s, canvas, "RedButtonUp", true, true);
    CanvasButton<CrossyRoad_RedButton>(s, canvas, "RedButtonDown", true, false);
    auto* manager = s.Object("CrossyRoad_ButtonManager")->AddComponent<CrossyRoad_ButtonManager>();
    manager->BlueButtonUp =
        CanvasButton<CrossyRoad_BlueButton>(s, canvas, "BlueButtonUp", false, true);
    manager->BlueButtonDown =
        CanvasButton<CrossyRoad_BlueButton>(s, canvas, "BlueButtonDown", false, false);
}

// ---- the tutorial ----

// A still picture of the tutorial's stage.
Ui Still(engine::SceneMaker& s, Transform* parent, const std::string& name, Vector2 size,
         SpriteShape shape, Color colour) {
    return Picture(s, parent, name, Art(name, size, shape, colour), size);
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    Transform* stage = shell.TutorialStage;
    // A small field between the step's text and the panel's buttons: the start row, a
    // road, a river and the far side, a crosser and the two move buttons.
    constexpr float kStartY = -420, kRoadY = -270, kWaterY = -120, kFarY = 30;
    Still(s, stage, "TutorialStart", {900, 150}, SpriteShape::Rect, kGrass).Pos(0, kStartY);
    Still(s, stage, "TutorialRoad", {900, 150}, SpriteShape::Rect, kRoad).Pos(0, kRoadY);
    Still(s, stage, "TutorialWater", {900, 150}, SpriteShape::Rect, kWater).Pos(0, kWaterY);
    Still(s, stage, "TutorialFar", {900, 150}, SpriteShape::Rect, kGrass).Pos(0, kFarY);
    Ui log =
        Still(s, stage, "TutorialLog", {220, 100}, SpriteShape::Rounded, Color::Hex("#8B5A2B"));
    log.Pos(-330, kWaterY);
    Ui crosser =
        Still(s, stage, "TutorialCrosser", {110, 110}, SpriteShape::Circle, kRed);
    crosser.Pos(0, kStartY);
    Ui button = Still(s, stage, "TutorialForward", {170, 170}, SpriteShape::Circle, kRed);
    button.Pos(300, -600);
    Still(s, stage, "TutorialBack", {170, 170}, SpriteShape::Circle, kRed.WithAlpha(0.5f))
        .Pos(-300, -600);

    // Step 0: the forward button pressed, the crosser hopping onto the road.
    auto* press = button.Add<framework::TutorialElement_Transform>();
    press->TutorialStep = 0;
    press->ListTweenData = {
        {AnimationType::Scale, engine::Ease::OutQuad, {0.8f, 0.8f, 1}, 0.15f, 0.3f},
        {AnimationType::Scale, engine::Ease::OutQuad, {1, 1, 1}, 0.15f, 0}};
    auto* hop = crosser.Add<framework::TutorialElement_Transform>();
    hop->TutorialStep = 0;
    hop->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::Linear, {0, kRoadY, 0}, 0.2f, 0.35f}};
    auto* atStart = crosser.Add<framework::TutorialElement_SetStepState>();
    atStart->TutorialStep = 0;
    atStart->InitPosition = {0, kStartY, 0};

    // Step 1: a log drifts under the crosser's column; the crosser hops onto it and rides.
    auto* drift = log.Add<framework::TutorialElement_Transform>();
    drift->TutorialStep = 1;
    drift->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::Linear, {0, kWaterY, 0}, 1.2f, 0},
        {AnimationType::LocalMove, engine::Ease::Linear, {300, kWaterY, 0}, 1.2f, 0.25f}};
    auto* board = crosser.Add<framework::TutorialElement_Transform>();
    board->TutorialStep = 1;
    board->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::Linear, {0, kWaterY, 0}, 0.2f, 1.25f},
        {AnimationType::LocalMove, engine::Ease::Linear, {300, kWaterY, 0}, 1.2f, 0}};
    auto* logBack = log.Add<framework::TutorialElement_SetStepState>();
    logBack->TutorialStep = 1;
    logBack->InitPosition = {-330, kWaterY, 0};
    auto* onRoad = crosser.Add<framework::TutorialElement_SetStepState>();
    onRoad->TutorialStep = 1;
    onRoad->InitPosition = {0, kRoadY, 0};

    // Step 2: over to the far side, and the score goes from 0 to 1.
    auto* arrive = crosser.Add<framework::TutorialElement_Transform>();
    arrive->TutorialStep = 2;
    arrive->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::Linear, {300, kFarY, 0}, 0.2f, 0.3f}};
    auto* onLog = crosser.Add<framework::TutorialElement_SetStepState>();
    onLog->TutorialStep = 2;
    onLog->InitPosition = {300, kWaterY, 0};
    Ui score = s.Text(stage, "TutorialScore", "0", 140, kRed);
    score.Pos(0, 260).Size(300, 180);
    auto* show = score.Add<CrossyRoad_TutorialElement_ShowScore>();
    show->TutorialStep = 2;
    show->Target = score.Get<engine::Text>();
    show->InitText = "0";
    show->EndText = "1";
    show->ListTweenData = {{AnimationType::None, engine::Ease::Unset, {}, 0, 0.6f}};
    auto* reset = score.Add<CrossyRoad_TutorialElement_SetTextStepState>();
    reset->TutorialStep = 2;
    reset->SelfText = score.Get<engine::Text>();
    reset->InitText = "0";
}

}  // namespace

void RegisterCrossyRoadScene() {
    engine::SceneManager::Register(kCrossyRoadScene, [] { BuildCrossyRoadScene(); });
}

void BuildCrossyRoadScene(const CrossyRoadSceneOptions& options) {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Crossy Road";
    o.Background = kGrass;
    o.TutorialSteps = {
        {"Press your forward button to hop one row, the back button to hop back", 2.5f},
        {"Cars send you back to your start; on a river, land on a log", 3.5f},
        {"Reach the far side to score: the first to 3 wins", 2.5f}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // The manager first: everything else finds it when it is shown.
    auto* gm = s.Object("CrossyRoad_GameManager")->AddComponent<CrossyRoad_GameManager>();
    gm->WinScore = 3;

    BuildField(s);
    BuildTraffic(s);
    GameObject* crossers = s.Object("Crossers");
    Crosser(s, crossers->transform(), true);
    Crosser(s, crossers->transform(), false);
    BuildButtons(s, options.CanvasButtons);
}

}  // namespace games
