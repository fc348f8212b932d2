/*
 * Builds the whole Mummy Attack match in code: the arena, two soldiers, the mummies' spawner, the
 * bomb timers and the labels. The prefab functions make their pictures once and return a recipe
 * that assembles one object per call; BuildMummyAttackScene makes the scene's single objects
 * itself and links them through public fields. Order matters there: a component is made before the
 * ones that point at it, and where two need each other, as the soldiers and the spawner do, the
 * second link is filled in afterwards. Positions and sizes are in world units, 100 sprite pixels
 * each, except those of the canvas items.
 */
#include "games/fight/mummyattack/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/nav.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"
#include "games/fight/mummyattack/arena.h"
#include "games/fight/mummyattack/bombs.h"
#include "games/fight/mummyattack/bot.h"
#include "games/fight/mummyattack/game_manager.h"
#include "games/fight/mummyattack/mummies.h"
#include "games/fight/mummyattack/soldiers.h"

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
constexpr float kUnit = 100;  // sprite pixels per world unit

// Draw order of the arena's pictures.
enum Layer {
    // Higher numbers are drawn in front. A soldier's reload bar takes kSoldier + 1 and kSoldier +
    // 2, the same numbers as kBullet and kFlash, so renumbering these changes how the bar overlaps
    // them.
    kGround = -10,
    kObstacle = 0,
    kBombArea = 1,
    kBombLook = 2,
    kWarning = 3,
    kMummy = 4,
    kSoldier = 5,
    kBullet = 6,
    kFlash = 7,
    kControl = 10,
};

// A placeholder look `size` world units across (the arena is laid out in world units).
SpritePtr Sized(const std::string& name, float size, SpriteShape shape, const std::string& colour,
                const std::string& label = "") {
    return Look(name, size * kUnit, shape, colour, label);
}

// Callers here use the result unchecked, so `go` must be an object made with a sprite. The bomb's
// root is a plain object, which is why BombPrefab asks its two children instead.
engine::SpriteRenderer* RendererOf(GameObject* go) {
    return go->GetComponent<engine::SpriteRenderer>();
}

// ---- templates ----

Prefab BoxPrefab() {
    SpritePtr box = Sized("MummyAttack_Box", 1, SpriteShape::Rounded, "#9A6B3C", "#");
    SpritePtr tomb = Sized("MummyAttack_Tomb", 1, SpriteShape::Rounded, "#8C9099", "+");
    return Prefab{"MummyAttack_Box", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("MummyAttack_Box", box, {}, parent, kObstacle);
                      // Same size as the picture, 1 by 1 unit, so what blocks a soldier and what
                      // is cut from the navigation mesh match what is seen.
                      go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
                      go->AddComponent<engine::NavMeshObstacle2D>();
                      auto* o = go->AddComponent<MummyAttack_Obstacles>();
                      o->SelfSpriteRenderer = RendererOf(go);
                      o->BoxImage = box;
                      o->TombImage = tomb;
                      return go;
                  }};
}

Prefab MummyPrefab() {
    std::vector<SpritePtr> walk{
        Sized("MummyAttack_Mummy1", 0.5f, SpriteShape::Circle, "#E9DFC4", "M"),
        Sized("MummyAttack_Mummy2", 0.5f, SpriteShape::Circle, "#D8CBA6", "M")};
    SpritePtr dead = Sized("MummyAttack_MummyDead", 0.5f, SpriteShape::Circle, "#6E6A60", "x");
    return Prefab{"MummyAttack_Mummy", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("MummyAttack_Mummy", walk[0], {}, parent, kMummy);
                      auto* agent = go->AddComponent<engine::NavMeshAgent>();
                      // Half of the 0.5 unit picture, and the same as the surface's AgentRadius
                      // set in BuildMummyAttackScene. Keep the two equal, or paths would be laid
                      // for a body of another width.
                      agent->Radius = 0.25f;
                      agent->Acceleration = 12;
                      agent->StoppingDistance = 0;
                      auto* collider = go->AddComponent<engine::CircleCollider2D>();
                      collider->SetRadius(0.22f);
                      // A trigger reports touches without pushing bodies apart, so a mummy can
                      // overlap a soldier instead of being held off at its edge.
                      collider->SetIsTrigger(true);
                      auto* m = go->AddComponent<MummyAttack_Mummy>();
                      m->Agent = agent;
                      m->SelfCollider = collider;
                      m->SelfSpriteRenderer = RendererOf(go);
                      m->ListSprite = walk;
                      m->DeadSprite = dead;
                      m->CatchRange = 2.8f;
                      return go;
                  }};
}

Prefab WarningPrefab() {
    SpritePtr look = Sized("MummyAttack_Warning", 0.9f, SpriteShape::Circle, "#FF3B30", "!");
    return Prefab{"MummyAttack_WarningSpawnMummy", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go =
                          s.Sprite("MummyAttack_WarningSpawnMummy", look, {}, parent, kWarning);
                      RendererOf(go)->SetColor(Color(1, 1, 1, 0.7f));
                      return go;
                  }};
}

Prefab BulletPrefab() {
    SpritePtr look = Sized("MummyAttack_Bullet", 0.14f, SpriteShape::Circle, "#FFE14D");
    return Prefab{"MummyAttack_Bullet", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("MummyAttack_Bullet", look, {}, parent, kBullet);
                      auto* body = go->AddComponent<engine::Rigidbody2D>();
                      body->SetGravityScale(0);
                      auto* b = go->AddComponent<MummyAttack_Bullet>();
                      b->SelfRigidbody = body;
                      b->Speed = 9;
                      // Reach of a hit, measured from centre to centre in CheckHitMummy; this
                      // prefab has no collider. At speed 9 and 60 frames a second a bullet moves
                      // 0.15 units a frame, well under this reach, so it does not jump over a
                      // mummy. Weigh the two against each other when changing either.
                      b->RangeBulletToMommy = 0.3f;
                      return go;
                  }};
}

Prefab BombPrefab() {
    SpritePtr look = Sized("MummyAttack_Bomb", 0.45f, SpriteShape::Circle, "#2B2B2B", "B");
    // The area is the reach that loses a soldier: 1 world unit all round.
    SpritePtr area = Sized("MummyAttack_BombArea", 2, SpriteShape::Circle, "#E53935");
    std::vector<SpritePtr> blast;
    const char* colours[6] = {"#FFF176", "#FFD54F", "#FFB300", "#FB8C00", "#E65100", "#6D4C41"};
    // The frames grow by 0.25 units each, from 0.6 for the first to 1.85 for the sixth, so played
    // in order they look like a spreading blast.
    for (int i = 0; i < 6; ++i)
        blast.push_back(Sized("MummyAttack_Explode" + std::to_string(i + 1), 0.6f + 0.25f * i,
                              SpriteShape::Circle, colours[i]));
    engine::AudioClip* sound = engine::AudioClip::Load("MummyAttack_Explode", 0.6f);
    return Prefab{"MummyAttack_Bomb", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Object("MummyAttack_Bomb", parent);
                      GameObject* zone = s.Sprite("Area", area, {}, go->transform(), kBombArea);
                      RendererOf(zone)->SetColor(Color(1, 1, 1, 0.22f));
                      GameObject* bomb = s.Sprite("Bomb", look, {}, go->transform(), kBombLook);
                      // A small hole in the mesh: mummies are led round a marked bomb, close
                      // enough to set it off.
                      auto* collider = go->AddComponent<engine::CircleCollider2D>();
                      // With the agents' radius of 0.25, a mummy skirting this hole keeps its
                      // centre about 0.15 + 0.25 = 0.4 units from the bomb, inside the
                      // RangeBombToMummy of 0.5 below. With a hole radius above 0.25, mummies
                      // could walk past without setting the bomb off.
                      collider->SetRadius(0.15f);
                      collider->SetIsTrigger(true);
                      go->AddComponent<engine::NavMeshObstacle2D>();
                      auto* b = go->AddComponent<MummyAttack_Bomb>();
                      b->BombSpriteRenderer = RendererOf(bomb);
                      b->BombAreaSpriteRenderer = RendererOf(zone);
                      b->ListSprite = blast;
                      b->ExplodeSound = sound;
                      b->RangeBombToMummy = 0.5f;
                      return go;
                  }};
}

// ---- the scene ----

template <class T>
T* Soldier(engine::SceneMaker& s, bool red, MummyAttack_JoyStick* stick) {
    const std::string side = red ? "Red" : "Blue";
    const std::string a = red ? "#F0684B" : "#6A70BD";
    const std::string b = red ? "#FF8A70" : "#8D92D6";
    std::vector<SpritePtr> walk{
        Sized("MummyAttack_" + side + "1", 0.5f, SpriteShape::Circle, a, "^"),
        Sized("MummyAttack_" + side + "2", 0.5f, SpriteShape::Circle, b, "^")};
    // Each soldier starts 3.5 units from the arena's centre; MummyAttack_Red::OnNewTurn puts red
    // back at the same place, so change both together.
    GameObject* go = s.Sprite(side, walk[0], {0, red ? -3.5f : 3.5f, 0}, nullptr, kSoldier);
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});  // blue faces red
    auto* body = AddFloatingCircle(go, {.Radius = 0.24f}).Body;
    // The reload bar on the soldier's back, filling from its left end.
    Transform* t = go->transform();
    s.Sprite("ReloadBack",
             Sprite::Named("MummyAttack_ReloadBack", {60, 9}, SpriteShape::Rect,
                           Color(0, 0, 0, 0.45f)),
             {0, -0.36f, 0}, t, kSoldier + 1);
    // This object marks the left end of the fill, 0.3 units left of centre. The fill is 60 pixels,
    // or 0.6 units, wide and its pivot is its left edge, so scaling this object's x from 0 to 1
    // stretches it from -0.3 to 0.3. With a centred pivot it would grow both ways.
    GameObject* bar = s.Object("ReloadBar", t, {-0.3f, -0.36f, 0});
    SpritePtr fill =
        Sprite::Named("MummyAttack_ReloadFill", {60, 7}, SpriteShape::Rect, Color::Hex("#FFE14D"));
    fill->Pivot = {0, 0.5f};
    s.Sprite("Fill", fill, {}, bar->transform(), kSoldier + 2);
    bar->transform()->SetLocalScale({0, 1, 1});
    // Forward is up in the soldier's own space, so the muzzle lies in front at 0.34 and the reload
    // bar behind at -0.36, and both turn with the soldier.
    GameObject* muzzle = s.Sprite("SpawnPos", nullptr, {0, 0.34f, 0}, t, kFlash);
    auto* fx = muzzle->AddComponent<MummyAttack_GunFx>();
    fx->SelfSpriteRenderer = RendererOf(muzzle);
    fx->ListSprite = {Sized("MummyAttack_Flash1", 0.22f, SpriteShape::Circle, "#FFF59D"),
                      Sized("MummyAttack_Flash2", 0.3f, SpriteShape::Circle, "#FFE082"),
                      Sized("MummyAttack_Flash3", 0.18f, SpriteShape::Circle, "#FFCA28"), nullptr};
    // Must be off at rest: SpawnBullet switches it on, and that switch is what starts the flash.
    muzzle->SetActive(false);

    auto* soldier = go->AddComponent<T>();
    soldier->SideEnum = red ? framework::SideEnum::Red : framework::SideEnum::Blue;
    soldier->SelfRigidbody = body;
    soldier->SelfSpriteRenderer = RendererOf(go);
    soldier->JoyStick = stick;
    soldier->Speed = 2.2f;
    soldier->RangeShootMummy = 2.2f;
    soldier->TimeReload = 0.9f;
    soldier->ReloadBar = bar;
    soldier->BulletPrefab = BulletPrefab();
    soldier->SpawnPos = muzzle->transform();
    soldier->ShootSound = engine::AudioClip::Load("MummyAttack_Shoot", 0.2f);
    soldier->DeadSprite =
        Sized("MummyAttack_" + side + "Dead", 0.5f, SpriteShape::Circle, "#5A5F6E", "x");
    soldier->ListSprite = walk;
    return soldier;
}

// A label of the game's canvas at a world point, turned to face its player.
Ui Label(engine::SceneMaker& s, Ui canvas, const std::string& name, Vector2 at, int size,
         Color colour, float turn = 0) {
    // The canvas spans the camera's 10 world units of height, whatever its shape.
    const float perUnit = canvas.Rect()->Size().y / (2 * kViewHalfHeight);
    Ui u = s.Text(canvas, name, "", size, colour);
    // On a canvas 1920 units high perUnit is 192, so y = -4.3 lands at -825.6 from the centre.
    // Taking both axes from the height keeps x true on screens of another shape.
    u.Size(200, static_cast<float>(size) * 1.4f).Pos(at.x * perUnit, at.y * perUnit);
    u.Raycast(false).Rotate(turn);
    // A small bomb beside the count says what it counts down to.
    Ui icon = s.Image(u, "Bomb",
                      Sized("MummyAttack_BombIcon", 0.45f, SpriteShape::Circle, "#2B2B2B", "B"),
                      {54, 54});
    // A child of the label, so it turns along: for the blue label, turned by 180, the offset of
    // -80 puts the bomb on the screen's right, which is blue's left.
    icon.Raycast(false).Pos(-80, 0);
    return u;
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    Ui hand = s.Image(
        shell.TutorialStage, "Hand",
        Look("MummyAttack_TutorialHand", 140, SpriteShape::Circle, Color::white(), "drag"),
        {140, 140});
    hand.Raycast(false).Pos(-200, -560);
    auto* move = hand.Add<framework::TutorialElement_Transform>();
    // Step 0 is the first entry of TutorialSteps, the one about dragging. The hand slides from x =
    // -200 to 120 at the same height to show the drag.
    move->TutorialStep = 0;
    move->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {120, -560, 0}, 0.8f, 0}};
}

}  // namespace

void RegisterMummyAttackScene() {
    engine::SceneManager::Register(kMummyAttackScene, BuildMummyAttackScene);
}

void BuildMummyAttackScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Mummy Attack";
    o.Background = Color::Hex("#C9A46A");
    o.TutorialSteps = {{"Drag anywhere on your half to walk", 3},
                       {"Your soldier fires by itself at mummies in range", 3},
                       {"A mummy's touch, or a bomb within reach, loses the match", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    const float ratio = engine::Screen::Aspect();
    // The view is 10 units high, so half its width is 5 times width over height: at 9 by 16 that
    // is 2.8125.
    const float halfWidth = 5 * ratio;

    auto* gm = s.Object("MummyAttack_GameManager")->AddComponent<MummyAttack_GameManager>();
    gm->Level = 1;

    // The two halves, faintly in their colours.
    s.Sprite("RedHalf",
             Sprite::Named("MummyAttack_RedHalf", {1200, 500}, SpriteShape::Rect,
                           kRed.WithAlpha(0.10f)),
             {0, -2.5f, 0}, nullptr, kGround);
    s.Sprite(
        "BlueHalf",
        Sprite::Named("MummyAttack_BlueHalf", {1200, 500}, SpriteShape::Rect,
                      kBlue.WithAlpha(0.10f)),
        {0, 2.5f, 0}, nullptr, kGround);

    // Walls: the sides follow the screen's width; top and bottom close the arena.
    GameObject* left = WallBox(s, "LeftBorder", nullptr, {-halfWidth - 0.5f, 0, 0}, {1, 12});
    // Each wall is 1 unit thick and centred 0.5 outside the view, so its inner face lies on the
    // view's edge. At 9 by 16 this one is centred at 3.3125 with its face at 2.8125; the top and
    // bottom walls at 5.5 have theirs at 5.
    GameObject* right = WallBox(s, "RightBorder", nullptr, {halfWidth + 0.5f, 0, 0}, {1, 12});
    WallBox(s, "TopBorder", nullptr, {0, 5.5f, 0}, {12, 1});
    WallBox(s, "BottomBorder", nullptr, {0, -5.5f, 0}, {12, 1});
    auto* fit = s.Object("MummyAttack_FitBorder")->AddComponent<MummyAttack_FitBorder>();
    fit->LeftBorder = left;
    fit->RightBorder = right;

    // The navigation mesh over the visible arena, from the obstacles' colliders.
    GameObject* surfaceGo = s.Object("NavSurface");
    auto* surface = surfaceGo->AddComponent<engine::NavMeshSurface2D>();
    surface->Size = {2 * halfWidth, 10};
    surface->CellSize = 0.2f;
    surface->AgentRadius = 0.25f;
    surface->GeometryFromColliders = true;
    auto* bake = s.Object("MummyAttack_AutoBake")->AddComponent<MummyAttack_AutoBake>();
    bake->Surface2D = surface;

    auto* level = s.Object("MummyAttack_SpawnLevel")->AddComponent<MummyAttack_SpawnLevel>();
    level->BoxPrefab = BoxPrefab();

    // Each side's stick picture in a bottom corner of its half, as its player sees it,
    // clear of the shell's exit button (top right) and score line (left edge).
    auto* redStick = WorldStick<MummyAttack_JoyStickRed>(
        s, "RedJoystick", {-halfWidth + 0.8f, -4.25f, 0}, kRed, "", 0, kControl);
    auto* blueStick = WorldStick<MummyAttack_JoyStickBlue>(
        s, "BlueJoystick", {-halfWidth + 0.8f, 4.25f, 0}, kBlue, "", 180, kControl);

    auto* red = Soldier<MummyAttack_Red>(s, true, redStick);
    auto* blue = Soldier<MummyAttack_Blue>(s, false, blueStick);

    auto* spawner = s.Object("MummyAttack_SpawnMummy")->AddComponent<MummyAttack_SpawnMummy>();
    spawner->MummyPrefab = MummyPrefab();
    spawner->LimitMummy = 8;
    spawner->SpawnTimeInit = 3;
    spawner->SpawnLevel = level;
    spawner->Red = red;
    spawner->Blue = blue;
    spawner->SpawnSound = engine::AudioClip::Load("MummyAttack_Spawn", 0.4f);
    spawner->WarningSpawnMummyPrefab = WarningPrefab();
    // The spawner and the soldiers need each other, so this link can only be set once all three
    // exist. Without it a soldier has no list of mummies and CheckShootMummy returns at once.
    red->SpawnMummy = blue->SpawnMummy = spawner;

    // The bot's legs and its wandering point.
    auto* agent = blue->gameObject()->AddComponent<engine::NavMeshAgent>();
    agent->Speed = 3.5f;
    agent->Acceleration = 12;
    agent->Radius = 0.25f;
    // Walking already drives this body from the stick; a second mover on the same object would
    // fight with it.
    agent->SetEnabled(false);  // walks only against the bot
    GameObject* pointGo = s.Object("MummyAttack_RandomPoint", nullptr, {0, 3.5f, 0});
    pointGo->AddComponent<MummyAttack_RandomPoint>()->Speed = 3.2f;
    blue->Agent = agent;
    blue->SelfCollider = blue->gameObject()->GetComponent<engine::Collider2D>();
    blue->Red = red->transform();
    blue->Point = pointGo->transform();

    // The game's labels: the marker's countdown and the second timer's in each half.
    Ui labels = s.Canvas("MummyAttackLabels", 50);
    // Made once and given to both bomb timers, so they share the pictures and the sound.
    Prefab bomb = BombPrefab();
    Ui marker =
        s.Image(labels, "BgCoolDown",
                Sprite::Named("MummyAttack_BgCoolDown", {110, 110}, SpriteShape::Circle,
                              Color::white()),
                {110, 110}, Color::Hex("#FF8F00").WithAlpha(0.55f));
    // The marker and the labels lie over the halves where players drag, so they let touches
    // through.
    marker.Raycast(false);
    Ui markerText = s.Text(marker, "TextCoolDown", "10", 56, Color::Hex("#1E2233"));
    markerText.Stretch().Raycast(false);
    auto* bombs = s.Object("MummyAttack_SpawnBombs")->AddComponent<MummyAttack_SpawnBombs>();
    bombs->Red = red;
    bombs->Blue = blue;
    bombs->SpawnMummy = spawner;
    bombs->BombPrefab = bomb;
    bombs->BgCoolDown = marker;
    bombs->TextCoolDown = markerText.Get<engine::Text>();
    blue->SpawnBombs = bombs;

    const Color ink = Color::Hex("#1E2233");
    Ui redLabel = Label(s, labels, "TextCoolDownRed", {halfWidth - 0.8f, -4.3f}, 64, ink);
    // Turned by 180 for the player at the top. It sits near the middle instead of in a corner
    // because blue's stick is on the left and the exit button at the top right.
    Ui blueLabel = Label(s, labels, "TextCoolDownBlue", {0.6f, 4.3f}, 64, ink, 180);
    auto* hidden = s.Object("MummyAttack_SpawnPlayer")->AddComponent<MummyAttack_SpawnPlayer>();
    hidden->Red = red;
    hidden->Blue = blue;
    hidden->SpawnMummy = spawner;
    hidden->BombPrefab = bomb;
    hidden->TextCoolDownRed = redLabel.Get<engine::Text>();
    hidden->TextCoolDownBlue = blueLabel.Get<engine::Text>();
}

}  // namespace games
