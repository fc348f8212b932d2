/*
 * Builds the object tree of a two-sided fruit-merging match and wires its components together; the
 * play itself runs in the player, fruit and line components attached here. Small helpers make tier
 * pictures and prefabs, a template function makes a board for either side, and the scene builder
 * puts them under a fitted play zone. Both boards share one set of local coordinates, blue's being
 * turned by 180 degrees, so a layout constant changes both sides at once. The builder must finish
 * each player after its board is made, since the thrown-fruit container and the fruit template are
 * set only there.
 */
#include "games/board/fruitbattle/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/texture.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/board/fruitbattle/boards.h"
#include "games/board/fruitbattle/fruits.h"
#include "games/board/fruitbattle/game_manager.h"
#include "games/board/fruitbattle/layout.h"
#include "games/common/board_layout.h"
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
using engine::Ui;
using engine::Vector2;

// Scene values, canvas units (1920 to the screen's height).
constexpr float kInnerHalfWidth = 400;  // fruits move between the walls' inner faces
// Each wall is 56 wide, so its inner face is at 428 - 28 = 400, which must stay equal to
// kInnerHalfWidth, and its outer face is at 456.
constexpr float kWallAt = 428;          // the walls' centres; BorderRight's x + 28 is -400
constexpr float kWallWidth = 56;
constexpr float kBoardHalfHeight = 400;  // each board, from its floor's outer face up
// The floor spans -400 to -360: its lower face meets the board's edge at -kBoardHalfHeight, and
// fruits rest at -360.
constexpr float kFloorAt = -380, kFloorHeight = 40;
constexpr float kLineAt = 200;     // the overflow line, across the board's top part
// Only 15 units below the board's upper edge at 400, and 185 above the overflow line.
constexpr float kSpawnAt = 385;    // the held fruit hangs from here
// With boards 400 to each side of their centres, red covers -850 to -50 and blue 50 to 850 in the
// zone, which leaves a gap of 100 in the middle.
constexpr float kBoardAt = 450;    // the boards' centres from the zone's
constexpr float kZoneShift = 30;   // the zone moved over, clear of the score line
constexpr float kOffsetTop = 110;  // the play area keeps below the exit button
constexpr float kOffsetBottom = 10;

// The tiers: a picture's width (its collider's size) and colour.
const std::vector<float> kTierSize = {72, 92, 116, 140, 168, 198, 230, 264, 300, 340};
// One entry for each entry of kTierSize, in the same order: the board's loop runs over the sizes
// and indexes this list with the same number, so a new tier needs both.
const std::vector<std::string> kTierColour = {"#E23B4A", "#F06A8C", "#8E5BD6", "#F7A23B",
                                              "#7BC043", "#D8D24A", "#F6A9A0", "#F2C94B",
                                              "#9BD07A", "#3DAA5B"};

// Physics: fruits settle quickly and roll a little.
const engine::PhysicsMaterial2D kFruitMaterial{"Fruit", 0.35f, 0.1f};
// Holds a pointer to kFruitMaterial, which lives as long as the program. Rotation is left free so
// that fruits can roll off each other.
const FloatingCircleOptions kFruitBody{.Material = &kFruitMaterial, .FreezeRotation = false};

// Makes the picture of one tier under a name built from kind and tier, such as FruitBattle_Juice0.
// The width is the tier's size times scale: tier 0 as juice is 72 * 1.5 = 108. The tier must be 0
// to 9, as the table is indexed without a check.
SpritePtr Tier(const std::string& kind, int tier, float scale, const std::string& hex,
               SpriteShape shape) {
    const float size = kTierSize[static_cast<size_t>(tier)] * scale;
    return Look("FruitBattle_" + kind + std::to_string(tier), size, shape, hex);
}

// A dashed line picture: short white dashes that repeat along the line.
SpritePtr Dashes() {
    // One period of the line: of 32 columns the first 20 are white and the last 12 clear. Repeat
    // wrapping is what lets the overflow line tile it across its width; white lets the image's
    // tint give the colour.
    auto tex = std::make_shared<engine::Texture2D>(32, 4);
    tex->Wrap = engine::TextureWrapMode::Repeat;
    tex->Filter = engine::FilterMode::Point;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 4; ++y)
            tex->SetPixel(x, y, x < 20 ? Color::white() : Color(1, 1, 1, 0));
    // Comes after the last SetPixel, so that the sprite is made from the finished texture.
    tex->Apply();
    return engine::Sprite::Create(tex, engine::Rect(0, 0, 32, 4));
}

// Template of the burst shown for a crushed fruit: a juice picture, a fruit picture and a score
// text under a root of no size. The pictures carry no sprite and the text is empty here, because
// the look depends on the tier, which is known only in play. The lambda copies the name, so it can
// run long after this function has returned.
Prefab CrushedPrefab(const std::string& name) {
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui root = s.Empty(parent, name).Size(0, 0);
                      Ui water = Picture(s, root, "WaterImage", nullptr, {100, 100});
                      Ui fruit = Picture(s, root, "FruitImage", nullptr, {100, 100});
                      Ui score = s.Text(root, "Score", "", 72, Color::white());
                      score.Size(300, 100);
                      score.Get<engine::Text>()->Style = engine::FontStyle::Bold;
                      // Legible over any fruit's juice.
                      auto* outline = score.Add<engine::Outline>();
                      outline->EffectColor = Color::white();
                      outline->EffectDistance = {4, -4};
                      // The effect reaches its children through these pointers, not by name, so
                      // each child made above has to be assigned here. Both side colours are given
                      // because the two players share one crushed template.
                      auto* e = root.Add<FruitBattle_CrushedFruitEffect>();
                      e->FruitImage = fruit.Get<engine::Image>();
                      e->WaterImage = water.Get<engine::Image>();
                      e->Score = score.Get<engine::Text>();
                      e->Red = framework::kRedSide;
                      e->Blue = framework::kBlueSide;
                      return root.Go();
                  }};
}

template <class T>
Prefab FruitPrefab(const std::string& name, Prefab crushed) {
    // Captures the name and the crushed template by value, so each fruit template carries its own
    // copy. T is the side's fruit component; all else is alike for both sides.
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui fruit = Picture(s, parent, name, nullptr, {100, 100});
                      auto [rb, c] = AddFloatingCircle(fruit.Go(), kFruitBody);
                      // The collider starts off, so a newly made fruit hanging over the board
                      // neither pushes nor is pushed; it has to be switched on when the fruit is
                      // dropped.
                      c->SetEnabled(false);
                      Ui marker = s.Empty(fruit, "TrajectoryPosition_1").Size(0, 0);
                      auto* f = fruit.Add<T>();
                      f->FruitImage = fruit.Get<engine::Image>();
                      f->TrajectoryPosition_1 = marker;
                      // Body and collider come from the same AddFloatingCircle call and are handed
                      // over together, so the fruit can switch gravity and contact separately.
                      f->Rigid = rb;
                      f->Collider = c;
                      f->CrushedFruitEffect = crushed;
                      return fruit.Go();
                  }};
}

Prefab MergeEffectPrefab(const std::string& name) {
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui root = s.Empty(parent, name).Size(0, 0);
                      auto* ps = root.Add<engine::ParticleSystem>();
                      // With an emission rate of 0 the burst of 14 is the only source of
                      // particles, so each play gives one puff. At speed 2.2 for 0.45 seconds a
                      // particle covers about 1 unit.
                      ps->Burst = 14;
                      ps->EmissionRate = 0;
                      ps->StartLifetime = 0.45f;
                      ps->StartSpeed = 2.2f;
                      ps->StartSize = 0.12f;
                      ps->StartColor = framework::kAmber;
                      ps->ShapeRadius = 0.2f;
                      return root.Go();
                  }};
}

// One board in its own coordinates: the back, the walls and floor the fruits rest on, the
// overflow line, the markers and the aim line.
template <class T>
T* BuildBoard(engine::SceneMaker& s, Transform* zone, bool isRed) {
    const std::string side = isRed ? "Red" : "Blue";
    const Color tint = isRed ? framework::kRedSide : framework::kBlueSide;
    Ui board =
        s.Empty(zone, side + "Board").Size(2 * (kWallAt + kWallWidth / 2), 2 * kBoardHalfHeight);
    // Turning blue's board puts its floor at the far end: red's floor centre is at -450 - 380 =
    // -830 in the zone, blue's at 450 + 380 = 830. The overflow lines land at -250 and 250, and
    // both spawn points lie near the middle.
    board.Pos(0, isRed ? -kBoardAt : kBoardAt);
    if (!isRed) board.Rotate(180);
    const Vector2 backSize{2 * kInnerHalfWidth, 2 * kBoardHalfHeight};
    Picture(s, board, "Back",
            Look("FruitBattle_" + side + "Back", backSize, SpriteShape::Rect,
                 isRed ? "#FCE9E2" : "#E6E7F7"),
            backSize)
        .Pos(0, 0);
    // The walls and the floor are wooden planks.
    auto solid = [&](const std::string& name, Vector2 at, Vector2 size) {
        // Both walls share one picture name and the floor has its own, since the size is part of
        // the picture and differs between them.
        const std::string art = name == "Floor" ? "FruitBattle_Floor" : "FruitBattle_Wall";
        Ui u = Picture(s, board, name, Look(art, size, SpriteShape::Rect, "#B9814C"), size)
                   .Pos(at.x, at.y);
        // The collider has the size of the picture, so fruits rest exactly on the edge the player
        // sees.
        u.Add<engine::BoxCollider2D>()->SetSize(size);
        return u;
    };
    // The wall at the board's negative x is the marker the held fruit keeps from.
    Ui borderRight = solid("BorderRight", {-kWallAt, 0}, {kWallWidth, 2 * kBoardHalfHeight});
    solid("BorderLeft", {kWallAt, 0}, {kWallWidth, 2 * kBoardHalfHeight});
    solid("Floor", {0, kFloorAt}, {2 * (kWallAt + kWallWidth / 2), kFloorHeight});

    Ui line = Picture(s, board, side + "MidLine", Dashes(), {2 * kInnerHalfWidth, 10}, tint);
    line.Pos(0, kLineAt);
    auto* trigger = line.Add<engine::BoxCollider2D>();
    trigger->SetSize({2 * kInnerHalfWidth, 16});
    // A trigger reports fruits without stopping them; as a solid collider the line would hold up
    // every fruit dropped from above it. It covers 192 to 208 in the board, slightly more than the
    // 10-unit picture.
    trigger->SetIsTrigger(true);
    auto* mid = line.Add<FruiBattle_MidLine>();
    mid->IsRed = isRed;
    // Gives RedFruit or BlueFruit, the same strings that name the fruit templates in
    // BuildFruitBattleScene; change them together.
    mid->NamePlayer = side + "Fruit";
    mid->LineImage = line.Get<engine::Image>();
    auto* moving = line.Add<FruiBattle_MovingLine>();
    // Points into the line's own image, so it is valid only while that image exists.
    moving->LineMaterial = &line.Get<engine::Image>()->material();
    // 800 units over a 32-unit period gives 25 repeats, so each dash is 20 units long with a gap
    // of 12, unstretched.
    moving->LineMaterial->MainTextureScale = {2 * kInnerHalfWidth / 32, 1};

    Ui spawn = s.Empty(board, "SpawnFruitPosition").Size(0, 0).Pos(0, kSpawnAt);
    Ui touch = s.Empty(board, "TouchTempTransform").Size(0, 0);
    Ui aim = s.Empty(board, side + "AimLine").Size(0, 0);
    auto* lr = aim.Add<engine::LineRenderer>();
    lr->SetWidth(0.05f, 0.05f);
    // No points at first, so no aim line is drawn until the player component sets some.
    lr->SetPositionCount(0);

    auto* player = board.Add<T>();
    player->IsRed = isRed;
    // Fills the per-tier lists in step, one entry each per pass, so a tier number is a valid index
    // into every one of them. The effect scale grows with the tier, from 0.6 for tier 0 to 0.6 +
    // 0.15 * 9 = 1.95 for tier 9.
    for (int t = 0; t < static_cast<int>(kTierSize.size()); ++t) {
        const std::string& hex = kTierColour[static_cast<size_t>(t)];
        player->FruitSpriteList.push_back(Tier("Fruit", t, 1, hex, SpriteShape::Circle));
        player->OffSetColliderList.push_back(0);
        player->ScaleEffectList.push_back(0.6f + 0.15f * static_cast<float>(t));
        player->ColorLineList.push_back(Color::Hex(hex).WithAlpha(0.7f));
        // The juice: a pale splash of the fruit's colour.
        const std::string juice = "#" + Color::Lerp(Color::Hex(hex), Color::white(), 0.55f).ToHex();
        // The juice is 1.5 times the fruit's width, so it shows around the crushed picture, which
        // is only 0.8 of it.
        player->WaterFruitSpriteList.push_back(Tier("Juice", t, 1.5f, juice, SpriteShape::Circle));
        player->CrushedFruitSpriteList.push_back(
            Tier("Crushed", t, 0.8f, hex, SpriteShape::Rounded));
    }
    player->SpawnFruitPosition = spawn;
    player->AimLine = lr;
    player->BorderRight = borderRight;
    player->TouchTempTransform = touch;
    player->MergeEffect = MergeEffectPrefab(side + "MergeEffect");
    player->DropSound = engine::AudioClip::Load("FruitBattle_Drop", 0.2f);
    player->ColliderSound = engine::AudioClip::Load("FruitBattle_Collider", 0.1f);
    player->WarningSound = engine::AudioClip::Load("FruitBattle_Warning", 0.5f);
    player->MergeSound = engine::AudioClip::Load("FruitBattle_Merge", 0.3f);
    player->ThrowSound = engine::AudioClip::Load("FruitBattle_Throw", 0.3f);
    // The player is returned without ParentFruit and FruitTemplate; the caller must set both.
    return player;
}

// The how-to-play stage (canvas units): a fruit slid over and dropped, two equal fruits
// merging, the other one thrown across, and the line to keep below.
void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    Transform* stage = shell.TutorialStage;
    Ui board = Picture(s, stage, "TutorialBoard", nullptr, {600, 640}, Color::Hex("#FCE9E2"));
    board.Pos(0, 60);
    Picture(s, board, "TutorialLine", nullptr, {600, 8}, framework::kRedSide).Pos(0, 170);
    Ui held = Picture(s, board, "TutorialHeld",
                      Tier("Fruit", 1, 1, kTierColour[1], SpriteShape::Circle), {92, 92});
    // Turned half round as the boards hang their fruits, so they stand the same way up.
    held.Pos(-180, 260).Rotate(180);
    // One element plays at one tutorial step, so the held fruit carries two: this one for step 0
    // and the growing one for step 1. The steps count from 0 in the order of TutorialSteps. The
    // first move keeps y at 260, so the fruit slides sideways before it falls.
    auto* drop = held.Add<framework::TutorialElement_Transform>();
    drop->TutorialStep = 0;
    drop->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::InOutSine, {60, 260, 0}, 0.8f, 0.2f},
        {AnimationType::LocalMove, engine::Ease::InQuad, {60, -214, 0}, 0.5f, 0.3f}};
    auto* grow = held.Add<framework::TutorialElement_Transform>();
    grow->TutorialStep = 1;
    grow->ListTweenData = {
        {AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.4f, 0.3f}};
    // The fruit resting below, thrown across once the two have merged.
    Ui thrown = Picture(s, board, "TutorialThrown",
                        Tier("Fruit", 1, 1, kTierColour[1], SpriteShape::Circle), {92, 92});
    // The fruit is 92 wide, so its lowest point is at -274 - 46 = -320, the lower edge of the
    // 640-high board.
    thrown.Pos(-30, -274).Rotate(180);
    auto* fly = thrown.Add<framework::TutorialElement_Transform>();
    fly->TutorialStep = 2;
    // The target y of 600 is far past the board's upper edge at 320, so the fruit visibly leaves
    // it before it shrinks to nothing.
    fly->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::Linear, {80, 600, 0}, 0.6f, 0.2f},
        {AnimationType::Scale, engine::Ease::InBack, {0, 0, 1}, 0.2f, 0}};
}
}  // namespace

void BuildFruitBattleScene() {
    framework::GameShellOptions o;
    o.Title = "Fruit Battle";
    o.TutorialSteps = {{"Slide your finger to move your fruit, lift it to drop", 3},
                       {"Two equal fruits that touch merge into a bigger one", 3},
                       {"The other one flies over and hurts the other side", 3},
                       {"Keep your fruits under your line: 8 seconds over it and you lose", 3}};
    // The shell comes first because BuildTutorial hangs its pictures on the stage the shell
    // provides.
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    s.Object("FruitBattle_GameManager")->AddComponent<FruitBattle_GameManager>();
    Ui canvas = s.Canvas("FruitBattleCanvas", 0, BoardCanvasMatch());
    Ui area = s.Empty(canvas, "PlayArea").Stretch();
    auto* fit = area.Add<FruitBattle_AutoFitPlayZone>();
    auto* banner = area.Add<FruitBattle_BottomFitBanner>();
    banner->Offset_Top = kOffsetTop;
    banner->Offset_Bottom = kOffsetBottom;
    banner->AutoScalePlayZone = fit;
    Ui zone = s.Empty(area, "PlayZone").Size(0, 0).Pos(kZoneShift, 0);
    fit->PlayZone = zone;
    // The shift counts on both sides because the zone is off centre: its right wall ends at 30 +
    // 456 = 486 from the area's middle, so a centred width has to be 972 to hold it.
    fit->PlayZoneWidth = 2 * (kWallAt + kWallWidth / 2 + kZoneShift);
    // From the far edge of one board to that of the other: 2 * (450 + 400) = 1700.
    fit->PlayZoneHeight = 2 * (kBoardAt + kBoardHalfHeight);

    auto* red = BuildBoard<FruitBattle_RedPlayer>(s, zone, true);
    auto* blue = BuildBoard<FruitBattle_BluePlayer>(s, zone, false);
    // The containers of thrown fruits and bursts: unturned at the zone's middle, so a throw
    // 600 units along +y (red's) or -y (blue's) lands on the other board.
    Ui redParent = s.Empty(zone, "RedParentFruit").Size(0, 0);
    Ui blueParent = s.Empty(zone, "BlueParentFruit").Size(0, 0);
    red->ParentFruit = redParent;
    blue->ParentFruit = blueParent;
    // One crushed template serves both sides, and each fruit template takes its own copy.
    Prefab crushed = CrushedPrefab("CrushedFruit");
    red->FruitTemplate = FruitPrefab<FruitBatlle_RedFruit>("RedFruit", crushed);
    blue->FruitTemplate = FruitPrefab<FruitBattle_FruitBlue>("BlueFruit", crushed);
}

void RegisterFruitBattleScene() {
    engine::SceneManager::Register(kFruitBattleScene, BuildFruitBattleScene);
}

}  // namespace games
