#include "games/chase/bonecapture/scene.h"

#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/nav.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/chase/bonecapture/bot.h"
#include "games/chase/bonecapture/dogs.h"
#include "games/chase/bonecapture/field.h"
#include "games/chase/bonecapture/game_manager.h"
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
const Color kGrass = Color::Hex("#5E9E4F");
const Color kWater = Color::Hex("#3F8FD0");
constexpr float kPx = 100;  // sprite pixels a world unit

// Drawing order on the field.
enum Order { kGround = -10, kPatch = -5, kPrint = -4, kCrate = 0, kDog = 4, kBone = 5, kFx = 6 };

SpritePtr WorldLook(const std::string& name, Vector2 world, SpriteShape shape, Color colour,
                    const std::string& label = "") {
    return Sprite::Named(name, world * kPx, shape, colour, label);
}

// A wide flat picture (the lawn) drawn at `density` pixels a world unit: the same size in
// the world from a far smaller texture.
SpritePtr GroundLook(const std::string& name, Vector2 world, Color colour, float density) {
    SpritePtr look = Sprite::Named(name, world * density, SpriteShape::Rect, colour);
    look->PixelsPerUnit = density;
    return look;
}

engine::SpriteRenderer* RendererOf(GameObject* go) {
    return go->GetComponent<engine::SpriteRenderer>();
}

// Builds the field's navigation mesh once its crates are in the physics world: after the
// first physics step, before play.
class FieldMesh : public engine::Component {
  public:
    engine::NavMeshSurface2D* Surface = nullptr;
    void Start() override {
        if (Surface) Surface->RequestRebuild();
    }
};

// A footprint: its picture lies 2 below and 0.3 right of where it is put, which is
// where a slowed dog lays its prints from (its body), so the print shows under the dog.
Prefab FootPrint() {
    SpritePtr look = WorldLook("BoneCapture_FootPrint", {0.32f, 0.32f}, SpriteShape::Circle,
                               Color(0.25f, 0.2f, 0.15f, 0.5f));
    return Prefab{"FootPrint", [look](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Object("FootPrint", parent);
                      s.Sprite("Print", look, {0.3f, -2, 0}, go->transform(), kPrint);
                      go->AddComponent<BoneCapture_FootPrintEfect>();
                      return go;
                  }};
}

void BuildField(engine::SceneMaker& s, Transform* field) {
    const float hx = kBoneCaptureFieldHalfX, hy = kBoneCaptureFieldHalfY;
    // The grass runs on past the fence, so a camera at its clamp shows no edge of the world.
    s.Sprite("Grass",
             GroundLook("BoneCapture_Grass", {2 * hx + 8, 2 * hy + 8}, kGrass, 10),
             {}, field, kGround);
    // Mown stripes, so a camera following a dog shows it running.
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Lawn_" + std::to_string(i + 1);
        s.Sprite(name,
                 GroundLook(i % 2 ? "BoneCapture_LawnDark" : "BoneCapture_LawnLight",
                            {2 * hx, 2 * hy / 10}, Color::Hex(i % 2 ? "#64A653" : "#72B862"), 25),
                 {0, -hy + (static_cast<float>(i) + 0.5f) * 2 * hy / 10, 0}, field, kGround + 1);
    }
    // The fence.
    struct Fence {
        const char* Name;
        Vector2 At, Size;
    };
    const Fence fences[] = {{"BorderLeft", {-hx - 0.25f, 0}, {0.5f, 2 * hy + 1}},
                            {"BorderRight", {hx + 0.25f, 0}, {0.5f, 2 * hy + 1}},
                            {"BorderTop", {0, hy + 0.25f}, {2 * hx + 1, 0.5f}},
                            {"BorderBottom", {0, -hy - 0.25f}, {2 * hx + 1, 0.5f}}};
    for (const Fence& f : fences) {
        GameObject* go =
            s.Sprite(f.Name,
                     WorldLook(f.Size.x < f.Size.y ? "BoneCapture_FenceSide" : "BoneCapture_FenceEnd", f.Size,
                               SpriteShape::Rect, Color::Hex("#8A6A45")),
                     {f.At.x, f.At.y, 0}, field, kCrate);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(f.Size);
    }
    // The marks the cameras keep 3.5 inside of.
    s.Object("TargetClamp_1", field, {-hx, 0, 0});
    s.Object("TargetClamp_2", field, {hx, 0, 0});

    // Crates: the dogs bump into them, the bot walks round them.
    struct Crate {
        Vector2 At, Size;
    };
    const Crate crates[] = {{{-3.5f, 0}, {1.2f, 1.2f}}, {{3.5f, 0}, {1.2f, 1.2f}},
                            {{0, -7}, {2.4f, 0.8f}},    {{0, 7}, {2.4f, 0.8f}},
                            {{6, -6.5f}, {1, 1}},       {{-6, 6.5f}, {1, 1}}};
    int n = 0;
    for (const Crate& c : crates) {
        const std::string name = "Crate_" + std::to_string(++n);
        // A long crate has a picture of its own: a square one would not fill it.
        const bool square = c.Size.x == c.Size.y;
        GameObject* go = s.Sprite(name,
                                  WorldLook(square ? "BoneCapture_Crate" : "BoneCapture_CrateLong", c.Size,
                                            SpriteShape::Rounded, Color::Hex("#A0703C")),
                                  {c.At.x, c.At.y, 0}, field, kCrate);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(c.Size);
        go->AddComponent<engine::NavMeshObstacle2D>()->Size = c.Size;
    }

    // Water patches: a dog running in is slowed.
    struct Patch {
        Vector2 At, Size;
    };
    const Patch patches[] = {
        {{5, -3.5f}, {2.6f, 1.8f}}, {{-5, 3.5f}, {2.6f, 1.8f}}, {{6.5f, 2.5f}, {1.6f, 1.2f}}};
    n = 0;
    for (const Patch& p : patches) {
        const std::string name = "Water_" + std::to_string(++n);
        GameObject* go = s.Sprite(
            name, WorldLook("BoneCapture_Water", p.Size, SpriteShape::Rounded, kWater),
            {p.At.x, p.At.y, 0}, field, kPatch);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(p.Size);
        box->SetIsTrigger(true);
        go->AddComponent<BoneCapture_Obstacle>()->IsVaccum = false;
    }

    // The vacuum robot, in its corner area.
    GameObject* robot = s.Sprite("Vaccum",
                                 WorldLook("BoneCapture_Vaccum", {0.9f, 0.9f}, SpriteShape::Circle,
                                           Color::Hex("#3C3F47")),
                                 {-5.5f, -5.5f, 0}, field, kCrate);
    robot->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    robot->AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
    auto* vacuum = robot->AddComponent<BoneCapture_Obstacle>();
    vacuum->IsVaccum = true;
    vacuum->Speed = 3;

    // The navigation mesh over the fenced field.
    auto* surface = s.Object("NavSurface", field)->AddComponent<engine::NavMeshSurface2D>();
    surface->Size = {2 * hx, 2 * hy};
    surface->CellSize = 0.2f;
    surface->AgentRadius = 0.35f;
    surface->GeometryFromColliders = true;
    s.Object("FieldMesh", field)->AddComponent<FieldMesh>()->Surface = surface;
}

template <class Dog>
Dog* MakeDog(engine::SceneMaker& s, Transform* field, bool red) {
    const std::string side = red ? "Red" : "Blue";
    const Color body = red ? kRed : kBlue;
    const Color light(body.r + (1 - body.r) * 0.3f, body.g + (1 - body.g) * 0.3f,
                      body.b + (1 - body.b) * 0.3f, 1);
    std::vector<SpritePtr> run{WorldLook("BoneCapture_" + side + "Dog1", {0.8f, 0.8f},
                                         SpriteShape::Circle, body),
                               WorldLook("BoneCapture_" + side + "Dog2", {0.8f, 0.8f},
                                         SpriteShape::Circle, light)};
    GameObject* go =
        s.Sprite(side + "Dog", run[0], {0, red ? -kBoneCaptureDogStartY : kBoneCaptureDogStartY, 0},
                 field, kDog);
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});  // facing the bone
    auto [rb, collider] = AddFloatingCircle(go, {.Radius = 0.35f, .Drag = 1});
    engine::NavMeshAgent* agent = nullptr;
    if (!red) {
        agent = go->AddComponent<engine::NavMeshAgent>();
        agent->Speed = 2;
        agent->Acceleration = 20;
        agent->Radius = 0.35f;
        agent->StoppingDistance = 0;
        agent->SetEnabled(false);  // walks only against the bot
    }
    Dog* dog = go->AddComponent<Dog>();
    dog->SelfRigidbody = rb;
    dog->BodySpriteRenderer = RendererOf(go);
    dog->MoveAnimationList = run;
    dog->BodyTranform = s.Object("Body", go->transform())->transform();
    dog->FootPrintFrefab = FootPrint();
    // Four stars in turn over its head while it is stunned.
    const Vector2 stars[4] = {{-0.3f, 0.35f}, {0, 0.48f}, {0.3f, 0.35f}, {0, 0.2f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* fx = s.Sprite("StunFx_" + std::to_string(i + 1),
                                  WorldLook("BoneCapture_Star", {0.28f, 0.28f}, SpriteShape::Circle,
                                            framework::kAmber),
                                  {stars[i].x, stars[i].y, 0}, go->transform(), kFx);
        fx->SetActive(false);
        dog->StunFxList.push_back(fx);
    }
    dog->TiengBatDuocDoiThu = engine::AudioClip::Load("BoneCapture_Steal", 0.4f);
    dog->TiengBiDoiThuBat = engine::AudioClip::Load("BoneCapture_Robbed", 0.5f);
    dog->TiengChayVaoVungNuoc = engine::AudioClip::Load("BoneCapture_Splash", 0.5f);
    dog->TiengChay = engine::AudioClip::Load("BoneCapture_Run", 0.3f);
    if constexpr (std::is_same_v<Dog, BoneCapture_Mug>) {
        dog->SelfCollider = collider;
        dog->Agent = agent;
        dog->SpeedInit = 2;
    }
    return dog;
}

}  // namespace

void RegisterBoneCaptureScene() {
    engine::SceneManager::Register(kBoneCaptureScene, BuildBoneCaptureScene);
}

void BuildBoneCaptureScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Bone Capture";
    o.Background = kGrass;
    o.TutorialSteps = {{"Drag anywhere on your half to run; your half follows your dog", 3},
                       {"Grab the bone: every second you carry it is a point", 3},
                       {"Run into the carrier to steal it. The robot stuns, water slows", 3.5f},
                       {"First to 10 points wins", 2.5f}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    // The halves' cameras draw over the main one, so the panels lie over every camera.
    shell.Canvas->GetComponent<engine::Canvas>()->Mode = engine::RenderMode::ScreenSpaceOverlay;
    engine::SceneMaker s;
    AddTutorialHand(
        s, shell.TutorialStage, "Hand", "drag", {-200, -560}, 0,
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {120, -480, 0}, 0.8f, 0});

    // The manager first: everything else finds it when it starts.
    auto* gm = s.Object("BoneCapture_GameManager")->AddComponent<BoneCapture_GameManager>();
    gm->InitScore = kBoneCaptureWinScore;

    GameObject* field = s.Object("Field");
    BuildField(s, field->transform());

    // The bone and its ring.
    GameObject* bone = s.Sprite(
        "Bone",
        WorldLook("BoneCapture_Bone", {0.6f, 0.26f}, SpriteShape::Rounded, Color::Hex("#F4EBD6")),
        {}, field->transform(), kBone);
    GameObject* ring = s.Sprite("BoneRound",
                                WorldLook("BoneCapture_BoneRound", {1, 1}, SpriteShape::Circle,
                                          framework::kAmber.WithAlpha(0.45f)),
                                {}, bone->transform(), kBone - 1);
    bone->AddComponent<BoneCapture_Bone>()->BoneRound = ring;

    // The game's canvas: the bar between the halves.
    Ui canvas = s.Canvas("BoneCaptureCanvas", 50);
    canvas.Get<engine::Canvas>()->Mode = engine::RenderMode::ScreenSpaceOverlay;
    Ui bar = s.Image(canvas, "ImageBar", nullptr, {1080, 14}, Color::Hex("#1E2233"));
    bar.Raycast(false);
    bar.Go()->transform()->SetLocalScale({0, 1, 1});
    bar.Add<BoneCapture_ImageBar>();
    // The floating sticks on a canvas of their own, over the halves' cameras too.
    Ui sticks = FloatingStickCanvas(s, "BoneCapture_Sticks", 60);
    sticks.Get<engine::Canvas>()->Mode = engine::RenderMode::ScreenSpaceOverlay;
    auto* redStick = s.Object("RedJoyStick")->AddComponent<BoneCapture_RedJoyStick>();
    DressFloatingStick(s, sticks, redStick, "RedStick", kRed);
    auto* blueStick = s.Object("BlueJoyStick")->AddComponent<BoneCapture_BlueJoyStick>();
    DressFloatingStick(s, sticks, blueStick, "BlueStick", kBlue);

    auto* red = MakeDog<BoneCapture_Pug>(s, field->transform(), true);
    auto* blue = MakeDog<BoneCapture_Mug>(s, field->transform(), false);
    red->JoyStickRed = redStick;
    blue->JoyStickBlue = blueStick;
    red->Bone = blue->Bone = bone->transform();
    red->BlueDog = blue->transform();
    blue->RedDog = red->transform();

    // The bot's flee target, moved only while the bot carries the bone.
    GameObject* point = s.Object("BoneCapture_Points", field->transform(), {0, 7.5f, 0});
    point->AddComponent<BoneCapture_Points>()->Speed = 2.2f;
    blue->PointTransform = point->transform();

    // The halves' cameras, hidden until play starts: red's below, blue's above. Each
    // shows 10 units of the field across, whatever the screen's shape: at its clamp it
    // looks 1.5 units past the fence, onto the grass beyond.
    const float halfAspect = 2 * engine::Screen::Aspect();
    auto camera = [&](const std::string& name, BoneCapture_Dog* dog, bool top, float depth) {
        const Vector3 at = dog->transform()->Position();
        GameObject* go = s.Object(name, nullptr, {at.x, at.y, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->OrthographicSize = kBoneCaptureViewHalfWidth / (halfAspect > 0 ? halfAspect : 1);
        cam->ViewportRect = engine::Rect(0, top ? 0.5f : 0, 1, 0.5f);
        cam->Depth = depth;
        cam->BackgroundColor = kGrass;
        auto* follow = go->AddComponent<BoneCapture_CameraFollow>();
        follow->Speed = 0.1f;
        follow->Targer = dog->transform();
        follow->TargetClamp_1 = field->transform()->Find("TargetClamp_1");
        follow->TargetClamp_2 = field->transform()->Find("TargetClamp_2");
        go->SetActive(false);
        return go;
    };
    gm->CameraRed = camera("CameraRed", red, false, 1);
    gm->CameraBlue = camera("CameraBlue", blue, true, 2);
}

}  // namespace games
