/*
 * Builds the ShipBattle scene in code and wires its parts together by pointer and by side. The
 * builder makes the shell first, because the tutorial pictures hang on the shell's stage, then the
 * sea, game manager, walls, controls and ships. Joysticks come before ships since each ship is
 * handed its stick, and the red ship comes before the bot's aiming points, which are its children.
 * Guns and fire buttons hold no pointer to each other: a press reaches the guns through the game
 * manager's shot event, and the side value they carry matches them up.
 */
#include "games/fight/shipbattle/scene.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"
#include "games/fight/shipbattle/bot.h"
#include "games/fight/shipbattle/controls.h"
#include "games/fight/shipbattle/ships.h"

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
using framework::SideEnum;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Higher numbers draw on top. Balls sit one below the ships, so a shot starting inside the hull
// comes out from under it; guns use kShipOrder + 1, the same layer as the flames.
constexpr int kSeaOrder = -20;
constexpr int kBallOrder = 4;
constexpr int kShipOrder = 5;
constexpr int kFireOrder = 6;
constexpr int kControlOrder = 10;

// In world units. The muzzles lie about 0.46 from the ship's centre, outside this circle, while
// the guns' rear points at 0.24 lie inside it.
constexpr float kShipRadius = 0.35f;

// ---- templates -------------------------------------------------------------------------

Prefab AmmoPrefab(const std::string& name, SpritePtr red, SpritePtr blue) {
    // Pictures and the hit sound are fetched once here and shared by each ball the prefab makes.
    std::vector<SpritePtr> splash{Look("ShipBattle_Splash1", {24, 24}, SpriteShape::Circle, "#DDF3FF"),
                                  Look("ShipBattle_Splash2", {34, 34}, SpriteShape::Circle, "#BFE6FA"),
                                  Look("ShipBattle_Splash3", {42, 42}, SpriteShape::Circle, "#A3D7F2")};
    engine::AudioClip* hit = engine::AudioClip::Load("ShipBattle_HitShip", 0.4f);
    // Captures by value, because the maker runs long after this function has returned; references
    // to its locals would dangle.
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      // The red picture is just the starting look. Both sides' pictures are handed
                      // over below, and a blue shot shows the blue one.
                      GameObject* go = s.Sprite(name, red, {}, parent, kBallOrder);
                      auto* body = go->AddComponent<engine::Rigidbody2D>();
                      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                      // As in Unity's 2D physics, a kinematic body by default gets collision
                      // callbacks from dynamic bodies only. Full contacts add static and kinematic
                      // ones, which the ball's OnCollisionEnter2D would otherwise miss.
                      body->SetUseFullKinematicContacts(true);
                      auto* collider = go->AddComponent<engine::CircleCollider2D>();
                      // Half the picture's width in the same scale as the fire button: 18 pixels
                      // to a radius of 0.09, as 150 pixels to 0.75.
                      collider->SetRadius(0.09f);
                      // Only what stays the same for each shot is set here. Speed, direction and
                      // side change per shot and go in through SetData.
                      auto* ammo = go->AddComponent<ShipBattle_Ammo>();
                      ammo->SelfCollider = collider;
                      ammo->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
                      ammo->RedBulletSprite = red;
                      ammo->BlueBulletSprite = blue;
                      ammo->ListSpriteBullet = splash;
                      ammo->SoundShootShip = hit;
                      return go;
                  }};
}

// ---- the ships -------------------------------------------------------------------------

void Gun(engine::SceneMaker& s, Transform* ship, const std::string& name, ShipBattle_DirEnum dir,
         SideEnum side, Prefab bullet, engine::AudioClip* sound) {
    // The sign mirrors one layout to both sides. For the left gun, x = -1 puts the gun at -0.24
    // and its muzzle another -0.22 out, at -0.46 from the ship's middle line.
    const float x = dir == ShipBattle_DirEnum::Left ? -1.0f : 1.0f;
    GameObject* gun = s.Sprite(name, Look("ShipBattle_Gun", {18, 26}, SpriteShape::Rect, "#2E2A26"),
                               {x * 0.24f, 0.05f, 0}, ship, kShipOrder + 1);
    auto* g = gun->AddComponent<ShipBattle_Gun>();
    g->DirEnum = dir;
    g->Bullet = bullet;
    g->SideEnum = side;
    // The line from Point_2 to Point_1 gives the shot's direction, so the two must not coincide.
    // Both are children of the gun and turn with the ship, which keeps the shot square to the hull
    // on any heading.
    g->Point_1 = s.Object("Point_1", gun->transform(), {x * 0.22f, 0, 0})->transform();
    g->Point_2 = s.Object("Point_2", gun->transform(), {0, 0, 0})->transform();
    g->SoundFire = sound;
}

// `first` adds what must update before the ship each frame (the bot that steers it).
ShipBattle_Red* Ship(engine::SceneMaker& s, bool red, ShipBattle_Joystick* stick, Prefab bullet,
                     const std::function<void(GameObject*)>& first = {}) {
    const std::string side = red ? "Red" : "Blue";
    const std::string hull = red ? "#F0684B" : "#6A70BD";
    SpritePtr whole = Look("ShipBattle_" + side + "Ship", {52, 96}, SpriteShape::Rounded, hull);
    SpritePtr damaged = Look("ShipBattle_" + side + "ShipDamaged", {52, 96}, SpriteShape::Rounded,
                             red ? "#B9503A" : "#50558F");
    SpritePtr wreck = Look("ShipBattle_" + side + "ShipWreck", {52, 96}, SpriteShape::Rounded,
                           red ? "#7E3A2C" : "#393C63");
    // Red starts at y = -2.6 and blue at 2.6, both unturned here; blue faces down by the time of
    // the countdown.
    GameObject* go = s.Sprite(side + "Ship", whole, {0, red ? -2.6f : 2.6f, 0}, nullptr, kShipOrder);
    auto* body = AddFloatingCircle(go, {.Radius = kShipRadius}).Body;
    // Must stay ahead of the ship component below, so that whatever it adds updates first. Red
    // passes nothing, and calling an empty std::function would throw, hence the test.
    if (first) first(go);
    // ShipBattle_Blue derives from ShipBattle_Red, so one pointer type serves to fill in either
    // ship.
    ShipBattle_Red* ship = red ? go->AddComponent<ShipBattle_Red>() : go->AddComponent<ShipBattle_Blue>();
    ship->JoyStick = stick;
    // Units per second: 2.4 is 0.04 a frame at 60 frames a second.
    ship->Speed = 2.4f;
    ship->SelfRigidbody = body;
    ship->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    // The order matters: index 0 is the wreck and index 1 the damaged hull. The whole hull is not
    // listed, being the renderer's first picture. From 5 health, the hits leave whole at 4,
    // damaged at 3 and wreck from 2 down.
    ship->ListSpriteShip = {wreck, damaged};
    // Set before the guns are made below, since they copy their side from it.
    ship->SideEnum = red ? SideEnum::Red : SideEnum::Blue;
    std::vector<SpritePtr> flames{Look("ShipBattle_Fire1", {26, 26}, SpriteShape::Circle, "#FF8A1F"),
                                  Look("ShipBattle_Fire2", {30, 30}, SpriteShape::Circle, "#FFB23F"),
                                  Look("ShipBattle_Fire3", {22, 22}, SpriteShape::Circle, "#FF5A1F")};
    const float at[2] = {0.18f, -0.2f};
    // Each flame starts on a different picture, the first on flames[0] and the second on
    // flames[1], but both get the full list.
    for (int i = 0; i < 2; ++i) {
        GameObject* fire = s.Sprite("Fire_" + std::to_string(i + 1), flames[static_cast<size_t>(i)],
                                    {i ? 0.06f : -0.05f, at[i], 0}, go->transform(), kFireOrder);
        auto* f = fire->AddComponent<ShipBattle_Fire>();
        f->SelfSpriteRenderer = fire->GetComponent<engine::SpriteRenderer>();
        f->ListSpritrFire = flames;
        // Flames start hidden. One burns at 2 health and both at 1, so ListFire needs its two
        // entries.
        fire->SetActive(false);
        ship->ListFire.push_back(fire);
    }
    engine::AudioClip* boom = engine::AudioClip::Load("ShipBattle_Fire", 0.3f);
    Gun(s, go->transform(), "GunLeft", ShipBattle_DirEnum::Left, ship->SideEnum, bullet, boom);
    Gun(s, go->transform(), "GunRight", ShipBattle_DirEnum::Right, ship->SideEnum, bullet, boom);
    return ship;
}

// Makes a round button whose touch area is a square, with the cooldown wipe as its child. `turn`
// rotates the label, and the wipe with it, to face the player: 180 for blue at the top.
ShipBattle_ButtonSkill* FireButton(engine::SceneMaker& s, const std::string& name, Vector3 at,
                                   Color colour, SideEnum side, float turn) {
    GameObject* button =
        s.Sprite(name,
                 Sprite::Named("ShipBattle_" + name, {150, 150}, SpriteShape::Circle,
                               colour.WithAlpha(0.85f), "FIRE"),
                 at, nullptr, kControlOrder);
    button->transform()->SetLocalEulerAngles({0, 0, turn});
    // The wipe grows back over the button as the cooldown runs out.
    GameObject* wipe = s.Sprite(name + "Cooldown",
                                Sprite::Named("ShipBattle_" + name + "Cooldown", {150, 150},
                                              SpriteShape::Circle, Color::white().WithAlpha(0.35f)),
                                {}, button->transform(), kControlOrder + 1);
    auto* b = button->AddComponent<ShipBattle_ButtonSkill>();
    b->Side = side;
    // Half the side of the touch square: a finger 0.7 across and 0.7 down from the centre still
    // fires, one 0.9 above it does not.
    b->ButtonRadius = 0.75f;
    // MoveCooldown is a reference to the base class's Cooldown, so this sets the value the base
    // holds. At 1 second, a thumb resting for 2.5 seconds fires three times, at about 0, 1 and 2
    // seconds.
    b->MoveCooldown = 1.0f;
    b->CooldownLayer = wipe->GetComponent<engine::SpriteRenderer>();
    return b;
}

// ---- the tutorial's stage --------------------------------------------------------------

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    // Sizes and positions here are in the stage's own units, not the world units used for ships
    // and walls. Capturing by reference is fine as the lambda is used only within this function.
    auto picture = [&](const std::string& name, SpritePtr sprite, Vector2 size, Vector2 at) {
        return Picture(s, shell.TutorialStage, name, std::move(sprite), size).Pos(at.x, at.y);
    };
    Ui ship = picture("TutorialShip",
                      Look("ShipBattle_RedShip", {52, 96}, SpriteShape::Rounded, "#F0684B"),
                      {104, 192}, {-200, -200});
    auto* sail = ship.Add<framework::TutorialElement_Transform>();
    // Counts from 0 and pairs with the TutorialSteps texts in BuildShipBattleScene: 0 is the
    // sailing text, 1 the firing text. Reordering the texts means renumbering these.
    sail->TutorialStep = 0;
    // The turn matches the course. From (-200, -200) to (200, 40) is 400 right and 240 up, about
    // 59 degrees clockwise from straight up, and a negative angle turns the bow clockwise.
    sail->ListTweenData = {
        {framework::AnimationType::LocalRotate, engine::Ease::OutQuad, {0, 0, -60}, 0.4f, 0.2f},
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {200, 40, 0}, 1.6f, 0}};
    Ui hand = picture("TutorialHand",
                      Sprite::Named("ShipBattle_TutorialHand", {140, 140}, SpriteShape::Circle,
                                    Color::white(), "drag"),
                      {140, 140}, {-300, -640});
    auto* drag = hand.Add<framework::TutorialElement_Transform>();
    drag->TutorialStep = 0;
    // The hand moves 120 right and 60 up, roughly the way the ship sails, to link the drag with
    // the course.
    drag->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {-180, -580, 0}, 0.6f, 0.2f}};
    Ui tap = picture("TutorialTap",
                     Sprite::Named("ShipBattle_TutorialTap", {140, 140}, SpriteShape::Circle,
                                   Color::white(), "FIRE"),
                     {140, 140}, {300, -640});
    auto* press = tap.Add<framework::TutorialElement_Transform>();
    press->TutorialStep = 1;
    press->ListTweenData = {
        {framework::AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.3f, 0}};
    // One ball each way from the ship's starting place at x = -200: the left one goes from -270 to
    // -530, the right one from -130 to 130, 260 each.
    for (int side : {-1, 1}) {
        Ui ball = picture(side < 0 ? "TutorialBallLeft" : "TutorialBallRight",
                          Look("ShipBattle_Ball", {18, 18}, SpriteShape::Circle, "#2E2A26"), {36, 36},
                          {-200.0f + side * 70, -200});
        auto* fly = ball.Add<framework::TutorialElement_Transform>();
        fly->TutorialStep = 1;
        fly->ListTweenData = {{framework::AnimationType::LocalMove, engine::Ease::OutQuad,
                               {-200.0f + side * 330, -200, 0}, 0.5f, 0.3f}};
    }
}

}  // namespace

// Passes the builder itself without calling it, so this has to run before the scene is loaded by
// name.
void RegisterShipBattleScene() {
    engine::SceneManager::Register(kShipBattleScene, BuildShipBattleScene);
}

void BuildShipBattleScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Ship Battle";
    o.Background = Color::Hex("#1D4E73");
    o.TutorialSteps = {{"Drag on your left to sail", 3},
                       {"Press FIRE: your guns fire from both sides of your ship", 3},
                       {"Sail off one edge to come back at the other. Sink the other ship!", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    s.Sprite("ShipBattle_Sea", Look("ShipBattle_Sea", {1400, 2000}, SpriteShape::Rect, "#2B6F9E"),
             {}, nullptr, kSeaOrder);

    auto* gm = s.Object("ShipBattle_GameManager")->AddComponent<ShipBattle_GameManager>();
    // Despite the name these are health, not points: they count down with each hit, and the side
    // that reaches 0 loses.
    gm->InitScoreRed = 5;
    gm->InitScoreBlue = 5;

    // The walls every ship wraps at: left and right follow the screen's shape.
    GameObject* walls = s.Object("ShipBattle_FitBoder");
    auto* fit = walls->AddComponent<ShipBattle_FitBoder>();
    auto wall = [&](const std::string& name, Vector3 at, Vector2 size) {
        return WallBox(s, name, walls->transform(), at, size);
    };
    // Positions are wall centres. As built, the side walls' inner faces are at 3.3 - 0.5 = 2.8 and
    // the top and bottom ones at 5, so a ship of radius 0.35 touches at 2.45 and 4.65. At 14 long
    // the walls cross at the corners and leave no gap. Cannonballs end at them too.
    fit->LeftBorder = wall("Border_Left", {-3.3f, 0, 0}, {1, 14});
    fit->RightBorder = wall("Border_Right", {3.3f, 0, 0}, {1, 14});
    fit->TopBorder = wall("Border_Top", {0, 5.5f, 0}, {14, 1});
    fit->DownBorder = wall("Border_Down", {0, -5.5f, 0}, {14, 1});

    // Controls: the joystick under each player's left thumb, the fire button under the
    // right one (blue faces down, so theirs sit mirrored at the top).
    auto* redStick = WorldStick<ShipBattle_RedJoystick>(s, "RedJoystick", {-1.45f, -4.05f, 0}, kRed, "", 0, kControlOrder);
    // Red's place turned half round the centre: (-1.45, -4.05) becomes (1.45, 4.05).
    auto* blueStick = WorldStick<ShipBattle_BlueJoystick>(s, "BlueJoystick", {1.45f, 4.05f, 0}, kBlue, "", 0, kControlOrder);
    FireButton(s, "RedFireButton", {1.45f, -4.05f, 0}, kRed, SideEnum::Red, 0);
    FireButton(s, "BlueFireButton", {-1.45f, 4.05f, 0}, kBlue, SideEnum::Blue, 180);

    SpritePtr redBall = Look("ShipBattle_RedBall", {18, 18}, SpriteShape::Circle, "#3A1410");
    SpritePtr blueBall = Look("ShipBattle_BlueBall", {18, 18}, SpriteShape::Circle, "#101A3A");
    // The bot's targets: a wandering point (Easy) and two points beside the red ship that
    // turn with it, so the bot comes alongside for a broadside (Hard closer than Normal).
    // Each frame the point moves, then the bot aims, then the blue ship sails.
    GameObject* wander = s.Object("ShipBattle_Point", nullptr, {0, 1.5f, 0});
    wander->AddComponent<ShipBattle_Point>();
    ShipBattle_Red* red = Ship(s, true, redStick, AmmoPrefab("ShipBattle_Ammo_1", redBall, blueBall));
    ShipBattle_Bot* bot = nullptr;
    // The cast holds only because `false` makes Ship create a ShipBattle_Blue. The callback runs
    // inside Ship, so `bot` is set by the time the call returns.
    auto* blue = static_cast<ShipBattle_Blue*>(
        Ship(s, false, blueStick, AmmoPrefab("ShipBattle_Ammo_2", redBall, blueBall),
             [&](GameObject* go) { bot = go->AddComponent<ShipBattle_Bot>(); }));
    bot->PointPosition = wander->transform();
    // Offsets are in red's own frame. The points lie about 1.39 and 1.02 from its centre, both
    // less than the 1.44 or so that a cannonball flies.
    bot->PointNormalMode = s.Object("NormalPoint", red->transform(), {-1.3f, -0.5f, 0})->transform();
    bot->PointHardMode = s.Object("HardPoint", red->transform(), {1.0f, 0.2f, 0})->transform();
    // A little below the ships' own 2.4.
    bot->Speed = 2.2f;
    // Blue holds both a joystick and the bot, so this one scene serves matches with two players
    // and against the bot.
    blue->ShipBattleBot = bot;
}

}  // namespace games
