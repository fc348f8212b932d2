/*
 * Assembles the cheese race and hands each component its references; the play itself runs in those
 * components. The builder is registered under the scene's name and works in dependency order:
 * shell and tutorial pictures, walls, sticks, then the mice, the spawner that needs both mice, and
 * the robot. The spawner and both mice hold the same container pointer, so the mice look for
 * cheese where the spawner puts it. Field sizes are world units, tutorial sizes pixels.
 */
#include "games/chase/cheesecatcher/scene.h"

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
#include "framework/scene_utils.h"
#include "framework/tutorial_elements.h"
#include "games/chase/cheesecatcher/field.h"
#include "games/chase/cheesecatcher/game_manager.h"
#include "games/chase/cheesecatcher/mice.h"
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
const Color kCheese = Color::Hex("#FFD23F");

constexpr float kPx = 100;  // sprite pixels a world unit
// Drawing order: floor, cheese, robot, tails, mice, stun stars.
enum Order { kCheeseOrder = 2, kRobot = 3, kTail = 4, kMouse = 5, kStars = 7 };

// Takes the size in world units: a mouse 0.64 wide asks for a sprite of 64 pixels. The tutorial
// pictures skip this helper because their sizes are already in pixels.
SpritePtr WorldLook(const std::string& name, Vector2 size, SpriteShape shape, Color colour,
                    const std::string& label = "") {
    return Sprite::Named(name, size * kPx, shape, colour, label);
}

engine::SpriteRenderer* Renderer(GameObject* go) {
    return go->GetComponent<engine::SpriteRenderer>();
}

Prefab CheesePrefab() {
    SpritePtr look =
        WorldLook("CheeseCatcher_Cheese", {0.55f, 0.45f}, SpriteShape::Rounded, kCheese);
    engine::AudioClip* eat = engine::AudioClip::Load("CheeseCatcher_Eat", 0.3f);
    // The captures must be copies, since the function object outlives this call and references to
    // look and eat would dangle. The parent comes from whoever spawns the cheese.
    return Prefab{"CheeseCatcher_Cheese", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("Cheese", look, {}, parent, kCheeseOrder);
                      go->AddComponent<CheeseCatcher_Cheese>()->EatCheeseAudio = eat;
                      return go;
                  }};
}

// Builds either mouse from one recipe, so Mouse must have all the fields assigned below under
// these names, even where a blue mouse's field says red. The stick, the cheese container and the
// bot's targets are left for the caller to set.
template <class Mouse>
Mouse* MakeMouse(engine::SceneMaker& s, bool red) {
    const std::string side = red ? "Red" : "Blue";
    const Color body = red ? kRed : kBlue;
    const Color dark = red ? Color::Hex("#B8432C") : Color::Hex("#454A8F");
    const float d = 2 * kCheeseCatcherMouseRadius;
    GameObject* go = s.Sprite(
        side + "Mouse",
        WorldLook("CheeseCatcher_" + side, {d, d}, SpriteShape::Circle, body),
        {0, red ? -3.0f : 3.0f, 0}, nullptr, kMouse);
    // Half a turn makes the blue mouse's own up point down the field, towards red, and puts its
    // tail, at a negative local y, on the far side.
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    // The red mouse never turns by contact; the bot turns by its angular velocity (the
    // blue mouse freezes it once a person plays it).
    auto* rb =
        AddFloatingCircle(
            go, {.Radius = kCheeseCatcherMouseRadius, .FreezeRotation = red, .AngularDrag = 0})
            .Body;
    std::vector<SpritePtr> tail{
        WorldLook("CheeseCatcher_" + side + "Tail1", {0.1f, 0.45f}, SpriteShape::Rounded, dark),
        WorldLook("CheeseCatcher_" + side + "Tail2", {0.16f, 0.4f}, SpriteShape::Rounded, dark)};
    // The tail's centre lies outside the body's 0.32 radius: 0.45 long, it runs from 0.225 to
    // 0.675 behind the mouse's centre. The lower drawing order hides the overlap under the body.
    GameObject* tailGo = s.Sprite("Tail", tail[0], {0, -0.45f, 0}, go->transform(), kTail);
    // The stars begin with no sprite and switched off, so nothing shows before the first stun;
    // their two frames go to the mouse below.
    GameObject* stars = s.Sprite("StunEf", nullptr, {0, 0, 0}, go->transform(), kStars);
    stars->SetActive(false);
    auto* m = go->AddComponent<Mouse>();
    m->Rigidbody2D = rb;
    m->TailSpriteRenderer = Renderer(tailGo);
    m->MoveRedAnimationList = tail;
    // Keeps the very sprite the body already wears, so the end of a stun can put back the same
    // one.
    m->Normal = Renderer(go)->GetSprite();
    m->Stun = WorldLook("CheeseCatcher_" + side + "Stunned", {d, d}, SpriteShape::Circle,
                        Color::Hex("#8C8F99"));
    m->StunEf = stars;
    m->StunSpriteRenderer = Renderer(stars);
    m->RedStunAnimationList = {WorldLook("CheeseCatcher_Stars1", {0.8f, 0.8f}, SpriteShape::Circle,
                                         Color(1, 0.95f, 0.5f, 0.35f)),
                               WorldLook("CheeseCatcher_Stars2", {0.8f, 0.8f}, SpriteShape::Circle,
                                         Color(1, 0.95f, 0.5f, 0.35f))};
    m->TiggerVaccumAudio = engine::AudioClip::Load("CheeseCatcher_Vacuum", 0.4f);
    return m;
}

// The TutorialStep numbers count from 0 and must follow the order of TutorialSteps in the scene
// builder: 0 is the drag to the cheese, 1 the robot. The third step has no picture here.
void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    AddTutorialHand(
        s, shell.TutorialStage, "CheeseCatcher_TutorialHand", "drag", {-200, -520}, 0,
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {150, -300, 0}, 1.6f, 0});
    Ui cheese = Picture(s, shell.TutorialStage, "Cheese",
                        Sprite::Named("CheeseCatcher_TutorialCheese", {120, 100},
                                            SpriteShape::Rounded, kCheese),
                        {120, 100});
    cheese.Pos(150, -300);
    auto* pop = cheese.Add<framework::TutorialElement_Transform>();
    pop->TutorialStep = 0;
    // The shrink waits 1.6 s, the length of the hand's drag to this same spot, so the cheese
    // starts to vanish as the hand arrives and is gone at 2.0 s.
    pop->ListTweenData = {
        {framework::AnimationType::Scale, engine::Ease::InBack, {0, 0, 1}, 0.4f, 1.6f}};
    Ui robot = Picture(s, shell.TutorialStage, "Robot",
                       Sprite::Named("CheeseCatcher_TutorialRobot", {180, 180}, SpriteShape::Circle,
                                     Color::Hex("#C9CED6")),
                       {180, 180});
    robot.Pos(-250, 200);
    auto* roam = robot.Add<framework::TutorialElement_Transform>();
    roam->TutorialStep = 1;
    roam->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {250, 200, 0}, 2, 0}};
}

}  // namespace

void RegisterCheeseCatcherScene() {
    engine::SceneManager::Register(kCheeseCatcherScene, BuildCheeseCatcherScene);
}

void BuildCheeseCatcherScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Cheese Catcher";
    o.Background = Color::Hex("#3A3129");
    o.TutorialSteps = {{"Drag anywhere on your half to run your mouse to the cheese", 3},
                       {"Keep clear of the vacuum robot: a bump stuns you for a second", 3},
                       {"The first mouse to eat five pieces of cheese wins", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    HalvesFloor(s, "CheeseCatcher_Field");

    auto* gm = s.Object("CheeseCatcher_GameManager")->AddComponent<CheeseCatcher_GameManager>();
    gm->WinScore = kCheeseCatcherWinScore;

    // Each wall is one unit thick and centred half a unit outside the field, so the inner faces
    // start at x = -3 and 3 and y = -5 and 5. The lengths, 14 and 20, overrun the corners and
    // leave no gap there.
    auto* walls = s.Object("FitBoder")->AddComponent<CheeseCatcher_FitBoder>();
    walls->LeftBorder = WallBox(s, "LeftBorder", nullptr, {-3.5f, 0, 0}, {1, 14});
    walls->RightBorder = WallBox(s, "RightBorder", nullptr, {3.5f, 0, 0}, {1, 14});
    walls->TopBorder = WallBox(s, "TopBorder", nullptr, {0, 5.5f, 0}, {20, 1});
    walls->DownBorder = WallBox(s, "DownBorder", nullptr, {0, -5.5f, 0}, {20, 1});

    Ui sticks = FloatingStickCanvas(s, "CheeseCatcher_Sticks");
    auto* redStick = s.Object("RedJoyStick")->AddComponent<CheeseCatcher_RedJoyStick>();
    DressFloatingStick(s, sticks, redStick, "RedStick", kRed);
    auto* blueStick = s.Object("BlueJoyStick")->AddComponent<CheeseCatcher_BlueJoyStick>();
    DressFloatingStick(s, sticks, blueStick, "BlueStick", kBlue);

    // The cheese's container and the bot's point at the world origin: the mice compare
    // their local positions with world ones.
    GameObject* container = s.Object("SpawnController");
    GameObject* point = s.Object("Point");
    point->AddComponent<CheeseCatcher_Point>();

    auto* red = MakeMouse<CheeseCatcher_RedMouse>(s, true);
    auto* blue = MakeMouse<CheeseCatcher_BlueMouse>(s, false);
    red->JoyStickRed = redStick;
    red->RedMouse = Renderer(red->gameObject());
    red->ChessePos = container;
    blue->JoyStickBlue = blueStick;
    blue->BlueMouse = Renderer(blue->gameObject());
    blue->ChessePos = container;
    // Only the blue mouse gets the red one and the wander point: a bot may play it, and these are
    // its targets besides the cheese.
    blue->RedMouse = red->gameObject();
    blue->Point = point;

    auto* spawner = s.Object("SpawnCheese")->AddComponent<CheeseCatcher_SpawnCheese>();
    spawner->CheesePrefab = CheesePrefab();
    spawner->SpawnController = container;
    spawner->RedMouseTranform = red->gameObject();
    spawner->BlueMouseTranform = blue->gameObject();

    // A kinematic body moved by its transform; the mice bump into it.
    const float r = kCheeseCatcherRobotRadius;
    GameObject* robot = s.Sprite("VaccumRobot",
                                 WorldLook("CheeseCatcher_Robot", {2 * r, 2 * r},
                                           SpriteShape::Circle, Color::Hex("#C9CED6")),
                                 {0, 0, 0}, nullptr, kRobot);
    // A kinematic body is not pushed by collisions, so a mouse running into the robot cannot shove
    // it off its path.
    robot->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The collider matches the sprite. With the mouse's radius added, a bump begins when the
    // centres are 0.5 + 0.32 = 0.82 apart.
    robot->AddComponent<engine::CircleCollider2D>()->SetRadius(r);
    robot->AddComponent<CheeseCatcher_VaccumRobot>();
}

}  // namespace games
