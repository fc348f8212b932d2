/*
 * Assembles the two-player bomb game's scene in code: the tutorial hands, the grid with its
 * layers, the controls and the bombers. No play happens here; the builders create objects, set
 * fields on their components and wire them to one another. Tiles, bombs and monsters are not
 * placed but handed to their spawners as templates, functions that build a fresh object under a
 * given parent. Order matters: the shell comes before the tutorial that hangs on it, and the
 * sticks and the bomb spawner come before the bombers that keep pointers to them.
 */
#include "games/fight/bombman/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/fight/bombman/bombers.h"
#include "games/fight/bombman/bombs.h"
#include "games/fight/bombman/bot.h"
#include "games/fight/bombman/controls.h"
#include "games/fight/bombman/grid.h"
#include "games/fight/bombman/monsters.h"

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

// These two tint the side strips, sticks and bomb buttons. Bombers and bombs carry their own hex
// colours, so a palette change does not reach them.
const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Shared by bombers and monsters. A kinematic body is moved neither by gravity nor by collisions,
// so its position is up to code.
engine::Rigidbody2D* Body(Ui& u) {
    auto* body = u.Add<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetFreezeRotation(true);
    return body;
}

// ---- templates ----

Prefab TilePrefab() {
    std::vector<SpritePtr> broken{
        Look("BombMan_Broken1", 120, SpriteShape::Rounded, "#C08050", "//"),
        Look("BombMan_Broken2", 120, SpriteShape::Rounded, "#D9A877", "::"),
        Look("BombMan_Broken3", 120, SpriteShape::Rounded, "#EBCDA5", ".")};
    // The list is captured by value because the template is called after TilePrefab has returned,
    // when a reference would dangle. The pictures are made once and reused by each call.
    return Prefab{"BombMan_Tile", [broken](Transform* parent) {
                      engine::SceneMaker s;
                      // A cell is 1080 / 9 = 120 across, so 116 leaves a rim of 2 on each side. No
                      // picture is given yet: the obstacle pictures are set on the spawner in
                      // BuildBombManScene.
                      Ui cell = Picture(s, parent, "Tile", nullptr, {116, 116});
                      auto* image = cell.Get<engine::Image>();
                      image->SetEnabled(false);  // an empty cell shows the floor below
                      auto* tile = cell.Add<BombMan_Tile>();
                      tile->SelfImage = image;
                      tile->ListBrokenSprite = broken;
                      tile->SpriteChangeTime = 0.15f;
                      return cell.Go();
                  }};
}

Prefab BombPrefab(bool red) {
    const std::string side = red ? "Red" : "Blue";
    const std::string shell = red ? "#7A1F12" : "#1F2A6B";
    const std::string hot = red ? "#C0392B" : "#3F51B5";
    std::vector<SpritePtr> fuse;
    // The labels count down: i = 0 makes picture 1 marked "4" in the dark shell colour, i = 3
    // makes picture 4 marked "1" in the hot one.
    for (int i = 0; i < 4; ++i)
        fuse.push_back(Look("BombMan_" + side + "Bom" + std::to_string(i + 1), 90,
                            SpriteShape::Circle, i < 3 ? shell : hot, std::to_string(4 - i)));
    // The blast's arms stretch along their row or column: their flame is drawn in slices,
    // its rounded ends kept whole and its middle stretched to the arm's length.
    SpritePtr across = Look("BombMan_FireAcross", {180, 90}, SpriteShape::Rounded, "#FF9A1F");
    // Ends of 45 on the left and right leave 180 - 45 - 45 = 90 in the middle to stretch. The
    // upright picture has the same split from top to bottom.
    across->Border = {45, 0, 45, 0};
    SpritePtr along = Look("BombMan_FireAlong", {90, 180}, SpriteShape::Rounded, "#FF9A1F");
    along->Border = {0, 45, 0, 45};
    return Prefab{"BombMan_" + side + "Bom", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui bomb = Picture(s, parent, side + "Bom", fuse[0], {88, 88});
                      Ui effect = s.Empty(bomb, "Bom_Effect").Size(0, 0);
                      const Color fire = Color::white().WithAlpha(0.92f);
                      // The pivot is the arm's inner edge, placed at the bomb's centre, so a
                      // longer arm grows outward only. LeftFire has its pivot at x = 1, its right
                      // edge: widened from 60 to 180, its left edge goes from -60 to -180 while
                      // the right one stays at 0.
                      auto arm = [&](const char* name, Vector2 pivot, bool vertical) {
                          Ui a = Picture(s, effect, name, vertical ? along : across,
                                         vertical ? Vector2(90, 60) : Vector2(60, 90), fire);
                          a.Get<engine::Image>()->Type = engine::ImageType::Sliced;
                          a.Pivot(pivot).Pos(0, 0);
                          return a.Rect();
                      };
                      auto* b = bomb.Add<BombMan_Bom>();
                      b->LeftFire = arm("LeftFire", {1, 0.5f}, false);
                      b->RightFire = arm("RightFire", {0, 0.5f}, false);
                      b->TopFire = arm("TopFire", {0.5f, 0}, true);
                      b->BottomFire = arm("BottomFire", {0.5f, 1}, true);
                      Picture(s, effect, "Flash",
                              Look("BombMan_Flash", 110, SpriteShape::Circle, "#FFE066"),
                              {110, 110});
                      // The arms and the flash share this parent, so one switch shows or hides
                      // them together. Until it is turned on, a bomb shows just its fuse picture.
                      effect.Active(false);
                      b->SelfImage = bomb.Get<engine::Image>();
                      b->ListBomSprite = fuse;
                      b->Bom_Effect = effect;
                      // Equal to the size the horizontal arms are built with, 60 long and 90
                      // thick; the vertical arms have the two swapped. Keep this in step with the
                      // sizes in arm().
                      b->InitSize = {60, 90};
                      b->Offset = 120;
                      b->Scale = {0.18f, 0.18f};
                      b->TimeScale = 0.25f;
                      b->TimeExplosion = 2;
                      // Four fuse pictures at 0.5 each come to 2, the same as TimeExplosion. Weigh
                      // the three together when changing the number of pictures or either time.
                      b->SpriteChangeTime = 0.5f;
                      b->ExplosionRange = 3;
                      b->ExplosionSound = engine::AudioClip::Load("BombMan_Explosion", 0.6f);
                      return bomb.Go();
                  }};
}

Prefab MonsterPrefab() {
    std::vector<SpritePtr> walk{
        Look("BombMan_Monster1", 96, SpriteShape::Circle, "#8E44AD", "\u25B6"),
        Look("BombMan_Monster2", 96, SpriteShape::Circle, "#A569BD", "\u25B7")};
    SpritePtr dead = Look("BombMan_MonsterDead", 96, SpriteShape::Circle, "#7F8C8D", "x");
    return Prefab{"BombMan_Monster", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui monster = Picture(s, parent, "Enemy", walk[0], {92, 92});
                      // The template hands its monster back inactive, so whoever makes one from it
                      // must also activate it.
                      monster.Active(false);
                      auto* m = monster.Add<BombMan_Monster>();
                      m->SelfRigidbody = Body(monster);
                      m->SelfImage = monster.Get<engine::Image>();
                      m->MoveSpriteList = walk;
                      m->DeadSprite = dead;
                      m->SpriteChangeTime = 0.25f;
                      m->FadeTime = 0.6f;
                      m->DelayTime = 0.1f;
                      m->WaitTime = 0.3f;
                      m->MoveSpeed = 0.85f;
                      m->OffsetMove = 6;
                      m->OffsetReachTarget = 80;
                      m->Offset = 60;
                      m->DeadSound = engine::AudioClip::Load("BombMan_MonsterDead", 0.4f);
                      return monster.Go();
                  }};
}

// ---- the scene ----

BombMan_Red* Bomber(engine::SceneMaker& s, Transform* parent, bool red, BombMan_Joystick* joystick,
                    BombMan_SpawnBom* bombs) {
    // Also the object's name: BombManApp in test_util.h finds the bombers by paths ending in "Red"
    // and "Blue".
    const std::string side = red ? "Red" : "Blue";
    const std::string a = red ? "#F0684B" : "#6A70BD";
    const std::string b = red ? "#FF8A70" : "#8D92D6";
    std::vector<SpritePtr> walk{
        Look("BombMan_" + side + "1", 96, SpriteShape::Circle, a, "\u25B2"),
        Look("BombMan_" + side + "2", 96, SpriteShape::Circle, b, "\u25B2")};
    Ui u = Picture(s, parent, side, walk[0], {92, 92});
    // BombMan_Blue derives from BombMan_Red, so one pointer type serves both and the fields below
    // are set once for either side.
    BombMan_Red* bomber = red ? u.Add<BombMan_Red>() : u.Add<BombMan_Blue>();
    bomber->SelfRigidbody = Body(u);
    bomber->SelfImage = u.Get<engine::Image>();
    bomber->Side = red ? framework::SideEnum::Red : framework::SideEnum::Blue;
    bomber->PlaceBombSound = engine::AudioClip::Load("BombMan_PlaceBomb", 0.2f);
    bomber->DeadSound = engine::AudioClip::Load("BombMan_Dead", 0.8f);
    // Despite its name this field holds the stick of either side: the blue bomber gets the blue
    // one here.
    bomber->RedMoveJoystick = joystick;
    bomber->MoveSpriteList = walk;
    bomber->DeadSprite = Look("BombMan_" + side + "Dead", 96, SpriteShape::Circle, "#5A5F6E", "x");
    bomber->MoveSpeed = 2.0f;
    bomber->MaxOffset = 10;
    bomber->SpriteChangeTime = 0.15f;
    bomber->SpawnBom = bombs;
    // Opposite corners: red bottom left, blue top right.
    const float corner = BombMan_CellCentre(0);
    // The grid is centred on its parent's origin, so negating a cell's centre gives the opposite
    // cell. With nine cells of 120, the first centre is -540 + 60 = -480 and the last is 480.
    u.Go()->transform()->SetLocalPosition(red ? engine::Vector3(corner, corner, 0)
                                              : engine::Vector3(-corner, -corner, 0));
    // The pictures point up, so half a turn makes blue face down, away from its own edge of the
    // screen.
    if (!red) u.Go()->transform()->SetLocalEulerAngles({0, 0, 180});
    return bomber;
}

template <class T>
T* Joystick(engine::SceneMaker& s, const std::string& name, engine::Vector3 at, Color colour) {
    GameObject* base = s.Sprite(name,
                                Look("BombMan_" + name, 150, SpriteShape::Circle,
                                     colour.WithAlpha(0.35f)),
                                at, nullptr, 10);
    GameObject* dot = s.Sprite(
        name + "Dot",
        Look("BombMan_" + name + "Dot", 70, SpriteShape::Circle, colour.WithAlpha(0.9f)), {},
        base->transform(), 11);
    // T is the side's own stick class. The dot is a child of the base and starts at its centre, so
    // placing the base places both.
    auto* j = base->AddComponent<T>();
    j->JoystickDotTranform = dot->transform();
    j->JoystickMaxRadius = 0.45f;
    return j;
}

template <class T>
T* BombButton(engine::SceneMaker& s, const std::string& name, engine::Vector3 at, Color colour,
              float turn) {
    GameObject* go = s.Sprite(
        name, Look("BombMan_" + name, 160, SpriteShape::Circle, colour.WithAlpha(0.85f), "BOMB"),
        at, nullptr, 10);
    // Turned by 180 for blue, so that the word on the button reads upright from the top edge.
    go->transform()->SetLocalEulerAngles({0, 0, turn});
    auto* button = go->AddComponent<T>();
    button->ButtonRadius = 0.8f;
    return button;
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    Ui hand = Picture(
        s, shell.TutorialStage, "Hand",
        Look("BombMan_TutorialHand", 140, SpriteShape::Circle, Color::white(), "drag"),
        {140, 140});
    hand.Pos(-300, -640);
    auto* move = hand.Add<framework::TutorialElement_Transform>();
    // Steps count from 0 and match the order of TutorialSteps in BuildBombManScene: this hand goes
    // with the text about dragging, the next with the one about holding the button. The third text
    // has no hand.
    move->TutorialStep = 0;
    // The hand starts at y = -640 and moves to -480, a drag of 160 straight up.
    move->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {-300, -480, 0}, 0.8f, 0}};
    Ui tap =
        Picture(s, shell.TutorialStage, "Tap",
                Look("BombMan_TutorialHand", 140, SpriteShape::Circle, Color::white(), "hold"),
                {140, 140});
    tap.Pos(300, -640);
    auto* press = tap.Add<framework::TutorialElement_Transform>();
    press->TutorialStep = 1;
    press->ListTweenData = {
        {framework::AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.4f, 0}};
}

}  // namespace

// Hands over the builder under the scene's name without calling it, so this must run before the
// scene is opened by that name.
void RegisterBombManScene() {
    engine::SceneManager::Register(kBombManScene, BuildBombManScene);
}

void BuildBombManScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Bomb Man";
    o.ScoreLine = false;  // the game reports no score
    o.Background = Color::Hex("#1B2A22");
    // Inserting or reordering a text here means renumbering TutorialStep in BuildTutorial.
    o.TutorialSteps = {{"Drag on your left to walk the grid", 3},
                       {"Hold your bomb button to drop bombs", 3},
                       {"Blasts and monsters kill: the last bomber standing wins", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // This name and those of Grid, Players, SpawnBom and SpawnEnemy form the paths by which
    // test_util.h finds objects, such as "BombMan/Grid/Players/Red". Renaming one breaks those
    // lookups.
    Ui canvas = s.Canvas("BombMan", 0);
    canvas.Add<framework::AutoCanvas>();

    auto* gm = s.Object("BombMan_GameManager")->AddComponent<BombMan_GameManager>();
    gm->Offset = 60;

    // Each side's control strip.
    Picture(s, canvas, "RedSide", nullptr, {1080, 420}, kRed.WithAlpha(0.18f)).Pos(0, -750);
    // The strip spans 750 - 210 = 540 to 750 + 210 = 960, so it begins exactly where the grid, 540
    // to each side of the centre, ends.
    Picture(s, canvas, "BlueSide", nullptr, {1080, 420}, kBlue.WithAlpha(0.18f)).Pos(0, 750);

    // The layers below have this same size and are not moved, so a cell's centre has the same
    // local coordinates in each of them.
    Ui grid = s.Empty(canvas, "Grid").Size(1080, 1080);
    grid.Add<BombMan_MatrixController>();
    grid.Add<engine::RectMask2D>();  // fire arms end at the grid's edge
    Ui floor = s.Empty(grid, "Floor").Size(1080, 1080);
    // The parity of x + y picks the shade, so squares that share an edge differ: (0, 0) is even
    // and light, (1, 0) odd and dark.
    for (int x = 0; x < BombMan_Constant::XMax; ++x)
        for (int y = 0; y < BombMan_Constant::YMax; ++y) {
            // A pixel of overlap each side: neighbours meet without a seam of background
            // wherever their shared edge falls between two pixels.
            Ui f = Picture(s, floor, "Floor", nullptr, {122, 122},
                           Color::Hex((x + y) % 2 ? "#3E7D4A" : "#468A53"));
            f.Pos(BombMan_CellCentre(x), BombMan_CellCentre(y));
        }

    Ui cells = s.Empty(grid, "SpawnObstacle").Size(1080, 1080);
    auto* obstacles = cells.Add<BombMan_SpawnObstacle>();
    obstacles->Tile = TilePrefab();
    obstacles->Destructible =
        Look("BombMan_Destructible", 120, SpriteShape::Rounded, "#A66A3A", "#");
    obstacles->Indestructible = Look("BombMan_Indestructible", 120, SpriteShape::Rect, "#5D6470");

    Ui bombs = s.Empty(grid, "SpawnBom").Size(1080, 1080);
    auto* spawnBom = bombs.Add<BombMan_SpawnBom>();
    spawnBom->RedBomPrefab = BombPrefab(true);
    spawnBom->BlueBomPrefab = BombPrefab(false);

    // Controls in each side's quarters: the joystick on the player's left, the bomb
    // button on the right (the blue player faces down, so theirs are mirrored).
    auto* redStick =
        Joystick<BombMan_Red_Move_Joystick>(s, "RedJoystick", {-1.45f, -3.9f, 0}, kRed);
    // The controls stand at world points, not canvas ones, and blue's are red's negated. The same
    // four points are repeated as constants in test_util.h, so move both together.
    auto* blueStick =
        Joystick<BombMan_Blue_Move_Joystick>(s, "BlueJoystick", {1.45f, 3.9f, 0}, kBlue);
    BombButton<BombMan_Red_Attack_Button>(s, "RedBombButton", {1.45f, -3.9f, 0}, kRed, 0);
    BombButton<BombMan_Blue_Attack_Button>(s, "BlueBombButton", {-1.45f, 3.9f, 0}, kBlue, 180);

    Ui players = s.Empty(grid, "Players").Size(1080, 1080);
    Bomber(s, players, true, redStick, spawnBom);
    // The cast holds because Bomber adds a BombMan_Blue whenever red is false; with true it would
    // be invalid.
    auto* blue = static_cast<BombMan_Blue*>(Bomber(s, players, false, blueStick, spawnBom));
    // The bot's starting state lives on the blue bomber and is set whatever the game mode, since
    // nothing in this builder looks at the mode.
    blue->AttackCoolDown1 = 4;
    blue->AttackCoolDown2 = 3;
    blue->Timer1 = 0;
    blue->Timer2 = 0;
    blue->Safe = false;
    blue->MoveToTileDone = true;

    Ui enemies = s.Empty(grid, "SpawnEnemy").Size(1080, 1080);
    auto* spawner = enemies.Add<BombMan_SpawnEnemy>();
    spawner->EnemyPrefab = MonsterPrefab();
    // The spawner's own delay, separate from the field of the same name that MonsterPrefab sets to
    // 0.1 on each monster.
    spawner->DelayTime = 5;
    spawner->SpawnTime = 12;
}

}  // namespace games
