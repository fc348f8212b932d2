/*
 * Builds the whole match scene in code and wires its parts by pointers.
 * RegisterAssaultSurvivorScene hands the builder to the scene manager, and
 * BuildAssaultSurvivorScene makes the shell, the manager and clock, the field with its walls, the
 * traps, the mice, the cat, the bot and the controls, in that order. The order matters because
 * later parts take pointers to earlier ones: the cat needs both mice and the trap spawner, the bot
 * needs the cat and the side walls. Tuning values set here replace defaults in the headers.
 */
#include "games/chase/assaultsurvivor/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/chase/assaultsurvivor/bot.h"
#include "games/chase/assaultsurvivor/cat.h"
#include "games/chase/assaultsurvivor/game_manager.h"
#include "games/chase/assaultsurvivor/mice.h"
#include "games/chase/assaultsurvivor/traps.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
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
const Color kFloor = Color::Hex("#D8C7A3");
constexpr float kPx = 100;  // sprite pixels a world unit

// Drawing order on the field.
enum Order { kGround = -10, kTrap = -2, kMouse = 4, kCat = 6, kFx = 8 };

// Sizes are in world units: 0.5 becomes a picture of 50 by 50 pixels.
SpritePtr Pic(const std::string& name, float size, SpriteShape shape, Color colour,
              const std::string& label = "") {
    return Sprite::Named("AssaultSurvivor_" + name, {size * kPx, size * kPx}, shape, colour, label);
}

// The picture and the collider come from the same size, so they match: {1, 11} gives 100 by 1100
// pixels and a box of 1 by 11 units.
GameObject* Wall(engine::SceneMaker& s, Transform* parent, const std::string& name, Vector2 size) {
    // The long side walls and the short end walls have a picture each, in their proportions.
    const char* picture = size.y > size.x ? "AssaultSurvivor_Wall" : "AssaultSurvivor_WallEnd";
    GameObject* go = s.Sprite(
        name, Sprite::Named(picture, size * kPx, SpriteShape::Rect, Color::Hex("#6B5A45")),
        {}, parent, kGround + 1);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
}

// The template lets both sides share one build while blue gets its own class; the typed result is
// what the sticks and the bot are wired to.
template <class Mouse>
Mouse* MakeMouse(engine::SceneMaker& s, Transform* field, bool red) {
    const std::string side = red ? "Red" : "Blue";
    const Color body = red ? kRed : kBlue;
    GameObject* go =
        s.Sprite(side + "Mouse", Pic(side + "Mouse", 0.5f, SpriteShape::Circle, body),
                 {0, red ? -kAssaultSurvivorMouseY : kAssaultSurvivorMouseY, 0}, field, kMouse);
    // Blue starts at the top facing down; the tail, a child placed below the centre, turns with it
    // and stays behind.
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* rb = AddFloatingCircle(go, {.Radius = 0.22f}).Body;
    GameObject* tail =
        s.Sprite("Tail", Pic("Tail1", 0.22f, SpriteShape::Rounded, body.WithAlpha(0.8f)),
                 {0, -0.33f, 0}, go->transform(), kMouse - 1);
    auto* mouse = go->AddComponent<Mouse>();
    mouse->SideEnum = red ? SideEnum::Red : SideEnum::Blue;
    mouse->SelfRigidbody = rb;
    // Faster than the cat's 1.9, so a mouse running straight away gains 0.3 units a second; a dash
    // at 11.9 for 0.1 second covers about 1.2.
    mouse->SpeedMouse = 2.2f;
    mouse->BodySpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    mouse->DeadSprite =
        Pic(side + "MouseDead", 0.5f, SpriteShape::Circle, Color::Hex("#5A5F6E"));
    mouse->TailSpriteRenderer = tail->GetComponent<engine::SpriteRenderer>();
    mouse->MoveRedAnimationList = {Pic("Tail1", 0.22f, SpriteShape::Rounded, body.WithAlpha(0.8f)),
                                   Pic("Tail2", 0.18f, SpriteShape::Rounded, body.WithAlpha(0.6f))};
    return mouse;
}

// A group of traps; `places` are its traps' positions.
GameObject* TrapGroup(engine::SceneMaker& s, Transform* field, int n,
                      const std::vector<Vector2>& places, const SpritePtr& open,
                      const SpritePtr& sprung) {
    GameObject* group = s.Object("GroupTrap_" + std::to_string(n), field);
    int k = 0;
    for (Vector2 p : places) {
        GameObject* go = s.Sprite("Trap_" + std::to_string(n) + "_" + std::to_string(++k), open,
                                  {p.x, p.y, 0}, group->transform(), kTrap);
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.2f);
        // A trigger reports an overlap and doesn't push, so a mouse or the cat can run onto the
        // trap.
        c->SetIsTrigger(true);
        auto* trap = go->AddComponent<AssaultSurvivor_Trap>();
        trap->TrapOnSprite = sprung;
        trap->Renderer = go->GetComponent<engine::SpriteRenderer>();
        trap->SoundChamBay = engine::AudioClip::Load("AssaultSurvivor_Snap", 0.4f);
    }
    // Groups start hidden, so none is in play until the spawner shows one.
    group->SetActive(false);
    return group;
}

}  // namespace

void RegisterAssaultSurvivorScene() {
    engine::SceneManager::Register(kAssaultSurvivorScene, BuildAssaultSurvivorScene);
}

void BuildAssaultSurvivorScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Assault Survivor";
    o.Background = kFloor;
    o.ScoreLine = false;  // no points: the trap clock shows instead
    // These texts repeat values kept in code, such as SkillTime's 3 seconds; a change to one needs
    // a change to the other.
    o.TutorialSteps = {{"Drag on the left of your half to run", 3},
                       {"Tap the button on your right: run faster for 3 seconds", 3},
                       {"The cat hunts you; every 9 seconds it stops, then dashes", 3.5f},
                       {"Caught by the cat or a trap, you lose. Traps catch the cat too", 3.5f}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    AddTutorialHand(
        s, shell.TutorialStage, "Hand", "drag", {-260, -700}, 0,
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {-160, -600, 0}, 0.8f, 0});

    // The manager first: everything else finds it when it starts.
    auto* gm = s.Object("AssaultSurvivor_GameManager")->AddComponent<AssaultSurvivor_GameManager>();
    Ui canvas = s.Canvas("AssaultSurvivorCanvas", 5);
    // Starts as 30 to match TimeTurn, since the manager doesn't write the text until its first
    // count in play.
    Ui clock = s.Text(canvas, "TimeText", "30", 64).Pos(-470, 0).Size(120, 100);
    clock.Get<engine::Text>()->Alignment = engine::TextAnchor::MiddleCenter;
    clock.Get<engine::Text>()->SetColor(Color::Hex("#3A2E22"));
    gm->TimeText = clock.Get<engine::Text>();

    GameObject* field = s.Object("Field");
    Transform* f = field->transform();
    // The floorboards: ten units square (doubled), drawn from a half-size texture.
    SpritePtr floor = Sprite::Named("AssaultSurvivor_Floor", {500, 500}, SpriteShape::Rect, kFloor);
    // 500 pixels at 50 a unit make 10 units, and the scale of 2 below makes that 20.
    floor->PixelsPerUnit = 50;
    s.Sprite("Floor", floor, {}, f, kGround)
        ->transform()
        ->SetLocalScale({2, 2, 1});
    s.Sprite("MiddleLine",
             Sprite::Named("AssaultSurvivor_Line", {1000, 4}, SpriteShape::Rect, Color(0, 0, 0, 0.15f)),
             {}, f, kGround + 1);

    // Walls: the sides follow the screen's width, the ends sit just outside the view.
    auto* walls = s.Object("Walls", f)->AddComponent<AssaulitSurvivor_FitBoder>();
    // The two side walls get no position here, unlike the ends; the component on their parent has
    // to place them.
    walls->LeftBorder = Wall(s, walls->transform(), "BorderLeft", {1, 11});
    walls->RightBorder = Wall(s, walls->transform(), "BorderRight", {1, 11});
    walls->TopBorder = Wall(s, walls->transform(), "BorderTop", {8, 0.5f});
    walls->TopBorder->transform()->SetPosition({0, kAssaultSurvivorWallY, 0});
    walls->DownBorder = Wall(s, walls->transform(), "BorderDown", {8, 0.5f});
    walls->DownBorder->transform()->SetPosition({0, -kAssaultSurvivorWallY, 0});

    // Traps: three groups, one shown at a time.
    const SpritePtr open = Pic("Trap", 0.45f, SpriteShape::Rounded, Color::Hex("#8C8C8C"));
    const SpritePtr sprung = Pic("TrapOn", 0.45f, SpriteShape::Rounded, Color::Hex("#3F3F3F"));
    std::vector<GameObject*> groups = {
        // None on the cat's first run from the side to a mouse.
        TrapGroup(s, f, 1, {{-1.5f, 1.2f}, {-1.5f, -1.2f}, {0.8f, 3.3f}, {0.8f, -3.3f}}, open,
                  sprung),
        TrapGroup(s, f, 2, {{-1.6f, 0}, {-0.6f, 2.9f}, {-0.6f, -2.9f}, {1.9f, 2.6f}}, open, sprung),
        TrapGroup(s, f, 3, {{-0.9f, 0.6f}, {-0.9f, -0.6f}, {1.9f, -2.6f}, {-2.1f, 3.1f}}, open,
                  sprung)};
    auto* spawner = s.Object("SpawnTrap", f)->AddComponent<AssaultSurvivor_SpawnTrap>();
    spawner->ListGroupTrap = groups;
    // Room for the shown group's traps, four in each group here, so filling the list needs no new
    // memory.
    spawner->ListPostTrap.reserve(8);
    // At the cat's own start place, (2.1, 0), and drawn above it; move both together.
    GameObject* warning =
        s.Sprite("WarningSpawnCat",
                 Pic("Warning", 0.9f, SpriteShape::Circle, framework::kAmber.WithAlpha(0.6f)),
                 {2.1f, 0, 0}, f, kFx);
    warning->SetActive(false);
    spawner->WarningSpawnCat = warning;

    auto* red = MakeMouse<AssaultSurvivor_Red>(s, f, true);
    auto* blue = MakeMouse<AssaultSurvivor_Blue>(s, f, false);

    // The cat, at the side of the field.
    const Color fur = Color::Hex("#4A4038");
    GameObject* catGo =
        s.Sprite("Cat", Pic("Cat", 0.75f, SpriteShape::Circle, fur), {2.1f, 0, 0}, f, kCat);
    // As a trigger the cat doesn't push the mice; OnTriggerEnter2D gets the touch. With radii of
    // 0.32 and 0.22 that comes at 0.54 between centres.
    auto [catBody, catCollider] = AddFloatingCircle(catGo, {.Radius = 0.32f, .IsTrigger = true});
    // The eyes are a separate white sprite, so tinting them red leaves the body's colour alone.
    GameObject* eyes =
        s.Sprite("Eyes", Pic("CatEyes", 0.4f, SpriteShape::Rounded, Color::white()),
                 {0, 0.15f, 0}, catGo->transform(), kCat + 1);
    GameObject* catTail = s.Sprite("Tail", Pic("CatTail1", 0.3f, SpriteShape::Rounded, fur),
                                   {0, -0.48f, 0}, catGo->transform(), kCat - 1);
    auto* cat = catGo->AddComponent<AssauiltSurvivor_Cat>();
    cat->Red = red->transform();
    cat->Blue = blue->transform();
    cat->SelfRigidbody2D = catBody;
    cat->SpawnTrap = spawner;
    cat->CatCollider = catCollider;
    // Kept before anything swaps the body's picture, so the cat can go back to it from the crouch.
    cat->NormalBodySprite = catGo->GetComponent<engine::SpriteRenderer>()->GetSprite();
    cat->DelayJumpSprite = Pic("CatCrouch", 0.7f, SpriteShape::Circle, Color::Hex("#2E2620"));
    cat->EyeSpriteRenderer = eyes->GetComponent<engine::SpriteRenderer>();
    cat->BodyCatspriteRenderer = catGo->GetComponent<engine::SpriteRenderer>();
    cat->TailSpriteRenderer = catTail->GetComponent<engine::SpriteRenderer>();
    cat->MoveAnimationList = {Pic("CatTail1", 0.3f, SpriteShape::Rounded, fur),
                              Pic("CatTail2", 0.24f, SpriteShape::Rounded, fur)};
    cat->InitSpeed = 1.9f;
    cat->RTrapAddCat = 0.45f;
    // The cat and a trap touch at 0.52 between centres (0.32 + 0.2), so a swerve begun at 1.1 has
    // 0.58 to spare.
    cat->DodgeDistance = 1.1f;
    cat->CatchMouseAudio = engine::AudioClip::Load("AssaultSurvivor_Catch", 0.5f);
    // The spawner was built before the cat because the cat points to it, so this half of the link
    // is set last.
    spawner->Cat = catGo;

    // The bot's waypoint and steering on the blue mouse.
    GameObject* point = s.Object("AssaultSurvivor_Point", f, {0, kAssaultSurvivorMouseY, 0});
    point->AddComponent<AssaultSurvivor_Point>()->Speed = 2;
    // Added whatever the mode, since the blue mouse checks the mode each frame; between two
    // players it doesn't call Steer.
    auto* bot = blue->gameObject()->AddComponent<AssaultSurvivor_Bot>();
    bot->Point = point->transform();
    bot->Cat = catGo->transform();
    // The bot gets the walls' transforms, not their positions, because the side walls are not in
    // place yet.
    bot->LeftBoder = walls->LeftBorder->transform();
    bot->RightBoder = walls->RightBorder->transform();
    bot->SpawnTrap = spawner;
    // A trap catches a mouse whose centre comes within 0.42 of it: nearer than 0.55 the bot
    // runs straight away, up to 1 it swerves.
    bot->RTrapAddMouse = 0.5f;
    bot->RTap = 0.55f;
    bot->DodgeDistance = 1.0f;
    blue->AssaultSurvivor_Bot = bot;

    // The sticks in the left quarter of each half, the skill buttons in the right one.
    const float cx = kAssaultSurvivorControlX, cy = kAssaultSurvivorControlY;
    red->JoyStick = WorldStick<AssaultSurvivor_RedJoystick>(s, "RedJoystick", {-cx, -cy, 0}, kRed);
    // Blue's controls are red's turned by 180 degrees, for a player at the opposite end: (-cx,
    // -cy) becomes (cx, cy).
    blue->JoyStick =
        WorldStick<AssaultSurvivor_BlueJoystick>(s, "BlueJoystick", {cx, cy, 0}, kBlue, "", 180);
    for (bool isRed : {true, false}) {
        const Vector3 at = isRed ? Vector3(cx, -cy, 0) : Vector3(-cx, cy, 0);
        CooldownButtonLook look =
            MakeCooldownButtonLook(s, isRed ? "RedSkillButton" : "BlueSkillButton", at,
                                   isRed ? kRed : kBlue, "RUN", isRed ? 0 : 180);
        auto* b = look.Base->AddComponent<AssaultSurvivor_ButtonSkillBase>();
        // Must be set before the button's Start, which picks the touch area from it; the default
        // is red.
        b->Side = isRed ? SideEnum::Red : SideEnum::Blue;
        b->ButtonRadius = 0.6f;
        // MoveCooldown is a reference to the base's Cooldown, so this sets the base's own value.
        b->MoveCooldown = 6;
        b->CooldownLayer = look.Wipe;
    }
}

}  // namespace games
