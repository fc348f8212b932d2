/*
 * Builds the whole NinjaFight scene in code: helpers make the templates, rocks, ninjas and
 * tutorial pictures, and one builder calls them and wires the results together. The order of calls
 * matters because later parts take pointers to earlier ones: the shell supplies the camera for the
 * shake, the sticks come before the ninjas that hold them, and red comes before blue, which is
 * given red's transform. The effect template goes into the shuriken template, and that one into
 * both ninjas. The code here only sets things up; the components it adds do the work during play.
 */
#include "games/fight/ninjafight/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/tutorial.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"
#include "games/fight/ninjafight/fighters.h"
#include "games/fight/ninjafight/match.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector3;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Draw order: floor, marks, rocks and ninjas, shurikens, controls; the tutorial's stage
// above the shell's panel.
constexpr int kFloorOrder = -20;
// Lower than kActorOrder, so a mark is drawn under the ninjas and rocks it overlaps.
constexpr int kMarkOrder = 2;
constexpr int kActorOrder = 5;
constexpr int kShurikenOrder = 7;
constexpr int kControlOrder = 10;
constexpr int kTutorialOrder = framework::kShellSortingOrder + 50;

// Collider radii in world units, a little inside the pictures: at 100 pixels per unit a 72-pixel
// ninja is drawn with a radius of 0.36, and a 30-pixel shuriken with 0.15.
constexpr float kNinjaRadius = 0.32f;
constexpr float kShurikenRadius = 0.13f;

// ---- templates -------------------------------------------------------------------------

Prefab EffectPrefab() {
    // Made once, outside the lambda, and captured by value, so spawned effects share one picture
    // and the template still works after this function has returned.
    SpritePtr spark = Look("NinjaFight_Spark", 44, SpriteShape::Circle, "#FFE27A", "*");
    return Prefab{"NinjaFight_BulletEffect", [spark](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("NinjaFight_BulletEffect", spark, {}, parent, kMarkOrder);
                      go->AddComponent<NinjaFight_BulletEffect>()->DestroyTime = 0.25f;
                      return go;
                  }};
}

Prefab ShurikenPrefab(Prefab effect) {
    SpritePtr star = Look("NinjaFight_Shuriken", 30, SpriteShape::Circle, "#D9DEE8", "\u2605");
    engine::AudioClip* hit = engine::AudioClip::Load("NinjaFight_HitNinja", 0.3f);
    engine::AudioClip* clash = engine::AudioClip::Load("NinjaFight_Clash", 0.2f);
    return Prefab{"NinjaFight_Shuriken", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Object("NinjaFight_Shuriken", parent);
                      // The picture spins; the flight follows the object's own up axis.
                      GameObject* blade = s.Sprite("Blade", star, {}, go->transform(), kShurikenOrder);
                      blade->AddComponent<framework::AutoRotate>()->RotateSpeed = {0, 0, 900};
                      auto* body = go->AddComponent<engine::Rigidbody2D>();
                      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                      // Kinematic bodies normally raise no contacts with static or other kinematic
                      // ones. Two shurikens are both kinematic, so their clash depends on this
                      // switch.
                      body->SetUseFullKinematicContacts(true);
                      go->AddComponent<engine::CircleCollider2D>()->SetRadius(kShurikenRadius);
                      auto* sh = go->AddComponent<NinjaFight_Shuriken>();
                      sh->SelfRigidbody = body;
                      sh->DestroyTime = 2;
                      sh->Speed = 6.5f;
                      sh->BulletEffectPrefab = effect;
                      sh->CollisionWithPlayer = hit;
                      sh->CollisionWithShuriken = clash;
                      return go;
                  }};
}

// ---- the arena -------------------------------------------------------------------------

void Rock(engine::SceneMaker& s, const std::string& name, Vector3 at, float radius) {
    // The picture is sized from the collider: radius times 200 is the diameter in pixels at 100
    // per unit, so 0.5 gives 100 pixels, one unit across. The radius in hundredths is part of the
    // picture's name (NinjaFight_Rock_1_50, NinjaFight_Rock_1_30) because rocks of two sizes share
    // the name Rock_1. The fraction is cut off, so two radii within the same hundredth would get
    // the same name.
    GameObject* go = s.Sprite(name,
                              Look("NinjaFight_" + name + "_" + std::to_string(int(radius * 100)),
                                   radius * 200, SpriteShape::Circle, "#7C7F8A"),
                              at, nullptr, kActorOrder);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
}

// Builds either fighter by the same steps. NinjaFight_Blue derives from NinjaFight_Red, so the
// fields are filled in through one base pointer, and that is the type returned even for blue. Both
// sticks must already exist.
NinjaFight_Red* Ninja(engine::SceneMaker& s, bool red, Prefab shuriken, NinjaFight_Joystick* move,
                      NinjaFight_Joystick* aim) {
    const std::string side = red ? "Red" : "Blue";
    const std::string a = red ? "#F0684B" : "#6A70BD";
    const std::string b = red ? "#FF8F73" : "#8E93DA";
    // Three frames told apart by shade and mark: the middle one is lighter and the last has a
    // hollow triangle. The first is also the picture the ninja starts with.
    std::vector<SpritePtr> walk{
        Look("NinjaFight_" + side + "1", 72, SpriteShape::Circle, a, "\u25B2"),
        Look("NinjaFight_" + side + "2", 72, SpriteShape::Circle, b, "\u25B2"),
        Look("NinjaFight_" + side + "3", 72, SpriteShape::Circle, a, "\u25B3")};
    // The test support finds the fighters by these plain names, Red and Blue. They start 6 units
    // apart on the centre line.
    GameObject* go = s.Sprite(side, walk[0], {0, red ? -3.0f : 3.0f, 0}, nullptr, kActorOrder);
    // A half turn points blue's own up axis down the screen, towards red.
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* body = AddFloatingCircle(go, {.Radius = kNinjaRadius}).Body;
    NinjaFight_Red* n = red ? go->AddComponent<NinjaFight_Red>() : go->AddComponent<NinjaFight_Blue>();
    n->SelfRigidbody = body;
    n->SelfSpriteRendere = go->GetComponent<engine::SpriteRenderer>();
    n->MoveJoystick = move;
    n->AttackJoystick = aim;
    // More than the two collider radii together (0.32 + 0.13 = 0.45), so a shuriken placed this
    // far from the ninja's centre does not touch the thrower.
    n->OffsetShuriken = 0.6f;
    n->ShurikenPrefab = shuriken;
    n->Speed = 2.2f;
    n->AttackTimeCoolDown = 0.5f;
    n->MoveRedSpriteList = walk;
    n->DeadSprite = Look("NinjaFight_" + side + "Dead", 72, SpriteShape::Circle, "#5A5F6E", "x");
    n->FootStepSound = engine::AudioClip::Load("NinjaFight_FootStep", 0.15f);
    n->ThrowingShurikenSound = engine::AudioClip::Load("NinjaFight_Throw", 0.2f);
    n->FootStepSoundLength = 0.3f;
    return n;
}

// ---- the tutorial's stage --------------------------------------------------------------

void BuildTutorial(engine::SceneMaker& s) {
    // World pictures over the shell's panel, shown only while the tutorial is open.
    GameObject* stage = s.Object("NinjaFight_TutorialStage");
    // TutorialStep on the pieces below counts from 0 in the order of the captions given to the
    // shell: 0 shows walking, 1 the throw and 2 the foe going down. Reordering the captions means
    // renumbering the pieces.
    stage->AddComponent<framework::TutorialContainer>();
    Transform* st = stage->transform();

    // The same names and drawing arguments as red's frames in Ninja, so a change of look there has
    // to be repeated here.
    std::vector<SpritePtr> walk{Look("NinjaFight_Red1", 72, SpriteShape::Circle, "#F0684B", "\u25B2"),
                                Look("NinjaFight_Red2", 72, SpriteShape::Circle, "#FF8F73", "\u25B2"),
                                Look("NinjaFight_Red3", 72, SpriteShape::Circle, "#F0684B", "\u25B3")};
    GameObject* ninja = s.Sprite("TutorialNinja", walk[0], {-1.2f, -1.6f, 0}, st, kTutorialOrder);
    // Two components work on this one object in step 0: this one has the walking frames, and the
    // next slides the ninja from x -1.2 to 1.2.
    auto* pictures = ninja->AddComponent<NinjaFight_AnimTutorial>();
    pictures->TutorialStep = 0;
    pictures->SelfSpriteRenderer = ninja->GetComponent<engine::SpriteRenderer>();
    pictures->SpriteList = walk;
    pictures->BeforeSwapSprite = walk[0];
    pictures->ListTweenData = {{framework::AnimationType::None, engine::Ease::Linear, {}, 0, 0}};
    auto* walkAcross = ninja->AddComponent<framework::TutorialElement_Transform>();
    walkAcross->TutorialStep = 0;
    walkAcross->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {1.2f, -1.6f, 0}, 2.4f, 0.2f}};

    GameObject* foe = s.Sprite("TutorialFoe",
                               Look("NinjaFight_Blue1", 72, SpriteShape::Circle, "#6A70BD", "\u25B2"),
                               {1.2f, 1.4f, 0}, st, kTutorialOrder);
    foe->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* down = foe->AddComponent<framework::TutorialElement_SwapSpriteRenderer>();
    down->TutorialStep = 2;
    down->SelfSpriteRenderer = foe->GetComponent<engine::SpriteRenderer>();
    down->AfterSwapSprite = Look("NinjaFight_BlueDead", 72, SpriteShape::Circle, "#5A5F6E", "x");
    down->InitSpriteAtStartTutorial = Look("NinjaFight_Blue1", 72, SpriteShape::Circle, "#6A70BD", "\u25B2");
    // Type None with an empty target moves nothing; what the player sees is the swap to the fallen
    // picture.
    down->ListTweenData = {{framework::AnimationType::None, engine::Ease::Linear, {}, 0, 0.6f}};

    // Starts where the walk of step 0 ends, 0.6 above the ninja's last place at y -1.6, the same
    // gap as OffsetShuriken in Ninja. It flies to y 1.0, where its edge reaches the foe standing
    // at 1.4, and the second entry shrinks it to nothing.
    GameObject* star = s.Sprite("TutorialShuriken",
                                Look("NinjaFight_Shuriken", 30, SpriteShape::Circle, "#D9DEE8", "\u2605"),
                                {1.2f, -1.0f, 0}, st, kTutorialOrder);
    auto* fly = star->AddComponent<framework::TutorialElement_Transform>();
    fly->TutorialStep = 1;
    fly->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::Linear, {1.2f, 1.0f, 0}, 0.6f, 0.3f},
        {framework::AnimationType::Scale, engine::Ease::OutQuad, {0, 0, 1}, 0.15f, 0}};

    // Two thumbs on the sticks: the left one walks, the right one aims.
    GameObject* thumb = s.Sprite("TutorialMoveThumb",
                                 Look("NinjaFight_TutorialThumb", 90, SpriteShape::Circle,
                                      Color::white().WithAlpha(0.8f), "drag"),
                                 {-1.6f, -3.3f, 0}, st, kTutorialOrder + 1);
    // The thumb moves right in the same step as the ninja walks right, so drag and result are seen
    // together.
    auto* drag = thumb->AddComponent<framework::TutorialElement_Transform>();
    drag->TutorialStep = 0;
    drag->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {-1.1f, -3.3f, 0}, 0.5f, 0.2f}};
    GameObject* aim = s.Sprite("TutorialAimThumb",
                               Look("NinjaFight_TutorialThumb", 90, SpriteShape::Circle,
                                    Color::white().WithAlpha(0.8f), "hold"),
                               {1.6f, -3.3f, 0}, st, kTutorialOrder + 1);
    // Moves up the screen, the direction in which this step's shuriken flies.
    auto* hold = aim->AddComponent<framework::TutorialElement_Transform>();
    hold->TutorialStep = 1;
    hold->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::OutQuad, {1.6f, -2.8f, 0}, 0.3f, 0}};
}

}  // namespace

void RegisterNinjaFightScene() {
    // Only the function is handed over; this call does not build the scene.
    engine::SceneManager::Register(kNinjaFightScene, BuildNinjaFightScene);
}

void BuildNinjaFightScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Ninja Fight";
    o.Background = Color::Hex("#2A2630");
    o.TutorialSteps = {{"Drag on your left to walk", 3},
                       {"Hold your right stick: you throw along it", 3},
                       {"Each hit takes one of ten points: the last ninja standing wins", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;

    s.Sprite("NinjaFight_Floor",
             Look("NinjaFight_Floor", {1400, 2000}, SpriteShape::Rect, "#C9B48A"),
             {}, nullptr, kFloorOrder);
    // One order above the floor, because the two overlap and the line must stay visible.
    s.Sprite("NinjaFight_Midline",
             Look("NinjaFight_Midline", {1400, 8}, SpriteShape::Rect, "#8A7656"),
             {}, nullptr, kFloorOrder + 1);

    auto* gm = s.Object("NinjaFight_GameManager")->AddComponent<NinjaFight_GameManager>();
    // The third tutorial caption promises ten points, so number and text have to change together.
    gm->InitScore = 10;

    // Walls: the sides follow the screen's shape; above and below, just out of view.
    GameObject* walls = s.Object("NinjaFight_FitBorder");
    auto* fit = walls->AddComponent<NinjaFight_FitBorder>();
    // A box 1 wide centred at 3.3 has its inner face at 2.8, about the half width of a 9:16 view
    // 10 units high. Only the side walls are handed to the fit component; the top and bottom ones
    // keep their inner faces at 5 and -5.
    fit->LeftBorder = WallBox(s, "Border_Left", walls->transform(), {-3.3f, 0, 0}, {1, 14});
    fit->RightBorder = WallBox(s, "Border_Right", walls->transform(), {3.3f, 0, 0}, {1, 14});
    WallBox(s, "Border_Top", nullptr, {0, 5.5f, 0}, {12, 1});
    WallBox(s, "Border_Bottom", nullptr, {0, -5.5f, 0}, {12, 1});

    // Rocks, the same seen from either side.
    Rock(s, "Rock_1", {-1.45f, 1.25f, 0}, 0.5f);
    // Each rock is its partner turned half way round the centre: (-1.45, 1.25) pairs with (1.45,
    // -1.25) at radius 0.5, and (1.55, 2.05) with (-1.55, -2.05) at 0.3. If one moves, its partner
    // must move too, or the sides no longer have equal cover.
    Rock(s, "Rock_2", {1.45f, -1.25f, 0}, 0.5f);
    Rock(s, "Rock_2", {1.55f, 2.05f, 0}, 0.3f);
    Rock(s, "Rock_1", {-1.55f, -2.05f, 0}, 0.3f);

    // Sticks: the move stick under each player's left thumb (blue faces down, so theirs
    // sit mirrored at the top).
    auto* redMove = WorldStick<NinjaFight_Red_Move_Joystick>(s, "RedMoveJoystick", {-1.45f, -4.05f, 0},
                                                              kRed, "MOVE", 0, kControlOrder);
    // The test support repeats the four stick positions as the places where thumbs land, so moving
    // a stick needs the same change there.
    auto* redAim = WorldStick<NinjaFight_Red_Attack_Joystick>(s, "RedAttackJoystick", {1.45f, -4.05f, 0},
                                                               kRed, "AIM", 0, kControlOrder);
    auto* blueMove = WorldStick<NinjaFight_Blue_Move_Joystick>(s, "BlueMoveJoystick", {1.45f, 4.05f, 0},
                                                                kBlue, "MOVE", 180, kControlOrder);
    auto* blueAim = WorldStick<NinjaFight_Blue_Attack_Joystick>(s, "BlueAttackJoystick", {-1.45f, 4.05f, 0},
                                                                 kBlue, "AIM", 180, kControlOrder);

    Prefab shuriken = ShurikenPrefab(EffectPrefab());
    NinjaFight_Red* red = Ninja(s, true, shuriken, redMove, redAim);
    // The cast holds because passing false makes Ninja add a NinjaFight_Blue. It gives access to
    // the two fields below, which are set for blue alone.
    auto* blue = static_cast<NinjaFight_Blue*>(Ninja(s, false, shuriken, blueMove, blueAim));
    blue->PlayerPos = red->transform();
    blue->ChangeDir_Time = 1.2f;

    auto* shake = s.Object("NinjaFight_ShakeCamera")->AddComponent<NinjaFight_ShakeCamera>();
    shake->SelfCamera = shell.MainCamera;
    shake->ShakeTime = 0.2f;
    // With z at 0 the shake has no strength along the camera's depth.
    shake->ShakeStrength = {0.08f, 0.08f, 0};

    BuildTutorial(s);
}

}  // namespace games
