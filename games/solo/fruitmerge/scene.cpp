/*
 * Builds the merge puzzle's scene in code and registers the builder under the scene's name. The
 * shell comes first, then the manager, then one canvas with the header, the game's panel and the
 * booster bar. References are wired by hand as the pieces are made, so the order counts: the
 * header supplies the spot BuildBoard gives the controller, and the controller's sprite list must
 * be full before the tutorial takes its pictures from it.
 */
#include "games/solo/fruitmerge/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/texture.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/pooling_system.h"
#include "framework/scene_utils.h"
#include "framework/touch_controller.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/solo/fruitmerge/board.h"
#include "games/solo/fruitmerge/boosters.h"
#include "games/solo/fruitmerge/displays.h"
#include "games/solo/fruitmerge/layout.h"
#include "games/solo/fruitmerge/mid_line.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;

// Scene values, in canvas units (1080 x 1920) and board units (the play zone, 800 x 1000,
// never scaled up).
constexpr float kHeader = 330;   // the game's panel's top offset: restart, score, next fruits
constexpr float kFooter = 260;   // its bottom offset: the boosters
constexpr float kInner = 380;    // half the board's inner width
constexpr float kFloorY = -480;  // the top of the floor
constexpr float kLineY = 380;    // the line that ends the game
// This is 30 above the line, so the fruit in hand always reaches over it; the line's check passes
// it by only because it isn't dropped yet.
constexpr float kHandY = 410;    // the fruit in hand rests its bottom here (under the top
                                 // of the touch area, 2.25 world units, on a 1080 x 1920 screen)
constexpr float kWallTop = 420;
constexpr float kWall = 40;

const Color kBoard = Color::Hex("#F3E6C8");
const Color kWood = Color::Hex("#8A5A36");
const Color kLine = Color::Hex("#E84B5A");

// Entry i fills entry i of the controller's sprite, effect scale and line colour lists. Size is
// the picture's width and height in board units; Colour serves both the fruit and its aim line.
struct Tier {
    float Size;
    const char* Colour;
};
// From a cherry-sized 64 to a 400 across; eleven tiers, the last one repeats.
const Tier kTiers[] = {{64, "#E84B5A"},  {86, "#F08A3C"},  {110, "#F5C542"}, {132, "#8BC34A"},
                       {160, "#2EB8A6"}, {192, "#4A90E2"}, {226, "#8E6BD6"}, {262, "#E86BB8"},
                       {300, "#B5835A"}, {344, "#F2D16B"}, {400, "#3E9B4F"}};

// One material shared by the colliders of all fruits; the walls and the floor aren't given it.
const engine::PhysicsMaterial2D kFruitSurface{"Fruit", 0.3f, 0.05f};

// The lambda builds one fruit under the parent it is given and wires the component to its own
// parts. Board and Line stay null here, since they come with SetFruit, as does the real tier: the
// images start with no sprite, at the smallest tier's size.
Prefab FruitPrefab() {
    return Prefab{
        "Fruit", [](Transform* parent) {
            engine::SceneMaker s;
            Ui fruit = s.Empty(parent, "Fruit").Size(kTiers[0].Size, kTiers[0].Size);
            Ui image = Picture(s, fruit, "FruitImage", nullptr, {kTiers[0].Size, kTiers[0].Size});
            Ui ghost =
                Picture(s, fruit, "GhostingImage", nullptr, {kTiers[0].Size, kTiers[0].Size});
            ghost.Active(false);
            Ui aim = s.Empty(fruit, "TrajectoryPosition_1");
            auto* body = fruit.Add<engine::Rigidbody2D>();
            auto* collider = fruit.Add<engine::CircleCollider2D>();
            collider->SetSharedMaterial(kFruitSurface);
            auto* f = fruit.Add<FruitMerge_Fruit>();
            f->FruitImage = image.Get<engine::Image>();
            f->GhostingImage = ghost.Get<engine::Image>();
            f->Body = body;
            f->Collider = collider;
            f->TrajectoryPosition_1 = aim;
            return fruit.Go();
        }};
}

// A picture that fades out and goes back to its pool. `pixels`: the size its art is drawn
// at, the size it is shown at once the effect has grown.
Prefab EffectPrefab(const std::string& name, float size, Color colour, float pixels) {
    // Made once, outside the lambda, so the copies share one sprite. Its pixels follow the grown
    // size: the bomb's flash is 3.5 wide and grows forty times, so it is drawn at 140.
    SpritePtr look = Sprite::Named(name, {pixels, pixels}, SpriteShape::Circle, colour);
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui effect = Picture(s, parent, name, look, {size, size});
                      effect.Add<framework::AutoDespawn>();
                      return effect.Go();
                  }};
}

Prefab BubblePrefab() {
    return Prefab{"BubbleNext", [](Transform* parent) {
                      engine::SceneMaker s;
                      Ui bubble = Picture(s, parent, "BubbleNext", nullptr, {84, 84});
                      // The 84 x 84 box is fixed, so a picture of another shape is fitted into it
                      // and not stretched.
                      bubble.Get<engine::Image>()->PreserveAspect = true;
                      return bubble.Go();
                  }};
}

// A dashed strip that repeats along the line.
SpritePtr DashTexture() {
    auto tex = std::make_shared<engine::Texture2D>(32, 4);
    // Columns 0 to 19 are opaque and 20 to 31 clear, so one repeat is a dash and its gap.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x)
            tex->SetPixel(x, y, x < 20 ? Color::white() : Color(1, 1, 1, 0));
    // Needed because the line shows the strip many times over and its offset keeps moving; without
    // repeat there would be no row of dashes.
    tex->Wrap = engine::TextureWrapMode::Repeat;
    tex->Filter = engine::FilterMode::Point;
    tex->Apply();
    return Sprite::Create(tex, engine::Rect(0, 0, 32, 4));
}

// `at` is the wall's centre. Picture and collider share one object and one size, so fruits stop
// where the wood is drawn.
void Wall(engine::SceneMaker& s, Ui board, const std::string& name, Vector2 at, Vector2 size) {
    Ui wall = s.Image(board, name, nullptr, size, kWood).Pos(at.x, at.y).Raycast(false);
    wall.Add<engine::BoxCollider2D>()->SetSize(size);
}

// What BuildBoard hands back: the controller, which the tutorial needs for its pictures, and the
// play zone.
struct Board {
    FruitMerge_GameController* Controller;
    Ui Zone;
};

// Adds the play zone and all it holds to the panel. `nextFruitAt` lies in the header, outside the
// zone, and must exist before this is called.
Board BuildBoard(engine::SceneMaker& s, Ui panel, Transform* nextFruitAt) {
    auto* fit = panel.Add<FruitMerge_AutoFitPlayZone>();
    // The zone takes its size from the fitting component, so Fit's ratios are measured against the
    // size the zone really has.
    Ui zone = s.Empty(panel, "PlayZone").Size(fit->PlayZoneWidth, fit->PlayZoneHeight);
    fit->PlayZone = zone;
    Ui back = s.Image(zone, "Jar", nullptr, {2 * kInner, kWallTop - kFloorY}, kBoard);
    // With the pivot at the bottom centre, the position is the jar's lower edge: it stands on the
    // floor's top at -480 and, 900 high, ends at 420 with the walls.
    back.Pivot({0.5f, 0}).Pos(0, kFloorY).Raycast(false);

    Ui board =
        s.Empty(zone, "FruitMerge_GameController").Size(fit->PlayZoneWidth, fit->PlayZoneHeight);
    const float wallHeight = kWallTop - kFloorY;
    const float wallY = (kWallTop + kFloorY) / 2;
    // Half a wall's thickness is added so that the inner faces, not the centres, lie at -380 and
    // 380.
    Wall(s, board, "LeftWall", {-kInner - kWall / 2, wallY}, {kWall, wallHeight});
    Wall(s, board, "RightWall", {kInner + kWall / 2, wallY}, {kWall, wallHeight});
    // It runs under both walls, 760 + 80 = 840 wide, which closes the corners. Its centre is at
    // -500, so its top is at kFloorY.
    Wall(s, board, "Floor", {0, kFloorY - kWall / 2}, {2 * kInner + 2 * kWall, kWall});
    // x = 400, the middle of the right wall.
    Ui border = s.Empty(board, "BorderRight").Pos(kInner + 20, 0);
    Ui hand = s.Empty(board, "SpawnFruitPosition").Pos(0, kHandY);
    Ui touch = s.Empty(board, "TouchTempTransform");

    // The line: dashed, scrolling, blinking when the pile is above it. The aim ray passes
    // through it (its name holds "Mid").
    Ui line = s.Image(board, "MidLine", DashTexture(), {2 * kInner, 10}, kLine)
                  .Pos(0, kLineY)
                  .Raycast(false);
    auto* lineImage = line.Get<engine::Image>();
    // 760 / 48 is about 15.8 repeats, each 48 units long: 30 of dash and 18 of gap.
    lineImage->material().MainTextureScale = {2 * kInner / 48, 1};
    auto* sensor = line.Add<engine::BoxCollider2D>();
    sensor->SetSize({2 * kInner, 10});
    // A trigger, so fruits fall through the line and don't rest on it. The end of the game doesn't
    // depend on this contact; FruitMerge_MidLine compares heights.
    sensor->SetIsTrigger(true);
    auto* moving = line.Add<FruitMerge_MovingLine>();
    // The image's own material, the same one that was just given its scale, so the scrolling shows
    // on this line.
    moving->LineMaterial = &lineImage->material();

    Ui aim = s.Empty(board, "AimLine");
    auto* aimLine = aim.Add<engine::LineRenderer>();
    aimLine->SetWidth(0.025f, 0.025f);
    // Over the board's canvas (the jar and the fruits), under the shared panels.
    aimLine->SortingOrder = 1;
    // No points and disabled: nothing is drawn until the board shows an aim line.
    aimLine->SetPositionCount(0);
    aimLine->SetEnabled(false);

    auto* c = board.Add<FruitMerge_GameController>();
    // Each pass adds one entry to each of the four lists, which keeps them in step: one index
    // means the same tier in all.
    for (int i = 0; i < static_cast<int>(std::size(kTiers)); ++i) {
        const Tier& t = kTiers[i];
        // Fruits roll: a dot tells a 6 from a 9 whichever way up.
        std::string label = std::to_string(i + 1);
        if (label == "6" || label == "9") label += ".";
        // Names count from 0 and labels from 1: the sixth tier is FruitMerge_Fruit_5 and reads
        // "6."
        c->FruitSpriteList.push_back(Look("FruitMerge_Fruit_" + std::to_string(i), t.Size,
                                          SpriteShape::Circle, t.Colour, label));
        c->OffSetColliderList.push_back(0);
        // The merge effect is 100 wide, so this makes it 1.4 times the fruit: tier size 160 gives
        // 2.24, or 224 across.
        c->ScaleEffectList.push_back(t.Size / 100 * 1.4f);
        c->ColorLineList.push_back(Color::Hex(t.Colour).WithAlpha(0.6f));
    }
    c->SpawnFruitPosition = hand;
    c->SpawnNextFruitPosition = nextFruitAt;
    c->FruitPrefabs = FruitPrefab();
    c->BorderRight = border;
    c->TouchTempTransform = touch;
    c->MergeEffect_1 = EffectPrefab("FruitMerge_MergeEffect", 100, Color(1, 1, 1, 0.6f), 400);
    // The bomb's flash is tiny and grows forty times.
    c->BombEffect = EffectPrefab("FruitMerge_BombEffect", 3.5f, framework::kAmber, 140);
    c->AimLine = aimLine;
    for (int i = 1; i <= 3; ++i)
        c->FruitFallSoundList.push_back(
            engine::AudioClip::Load("FruitMerge_Drop" + std::to_string(i), 0.2f));
    c->MergeSound = engine::AudioClip::Load("FruitMerge_Merge", 0.3f);
    c->ColliderSound = engine::AudioClip::Load("FruitMerge_Bump", 0.1f);
    c->WarningSound = engine::AudioClip::Load("FruitMerge_Warning", 0.5f);

    // Added last because it needs the controller, though it sits on the line's object made
    // earlier.
    auto* mid = line.Add<FruitMerge_MidLine>();
    mid->LineImage = lineImage;
    mid->controller = c;
    return {c, zone};
}

// A booster: its label, a badge with the free uses left, and the video mark over the
// badge once they are gone.
template <class Booster>
void BuildBooster(engine::SceneMaker& s, Ui bar, const std::string& name, const std::string& label,
                  float x, Color colour) {
    Ui button = s.Button(bar, name, label, {300, 150}, colour).Pos(x, 0);
    framework::MakeLabelLegible(button);
    Ui badge = Picture(s, button, "QtyBadge",
                       Sprite::Named("FruitMerge_Badge", {70, 70}, SpriteShape::Circle),
                       {70, 70}, framework::kAmber);
    // The badge straddles the button's top right corner: 70 wide at (130, 60), it passes the 300 x
    // 150 button's edges by 15 and 20.
    badge.Pos(130, 60);
    Ui qty = s.Text(badge, "QtyUse", "3", 42, framework::kInk);
    qty.Stretch();
    Ui ads = Picture(s, button, "AdsIcon",
                     Sprite::Named("FruitMerge_AdsIcon", {96, 64}, SpriteShape::Rounded,
                                         framework::kGoGreen, "AD"),
                     {104, 80});
    // At 104 x 80 on the same centre it covers the 70 x 70 badge entirely, so the badge needn't be
    // hidden.
    ads.Pos(130, 60);  // over the badge, which stays behind it
    ads.Active(false);
    // Booster can be any component with SelfButton, QtyUse and AdsIcon fields of these types.
    auto* b = button.Add<Booster>();
    b->SelfButton = button.Get<engine::Button>();
    b->QtyUse = qty.Get<engine::Text>();
    b->AdsIcon = ads.Get<engine::Image>();
}

// Steps 0 and 1 here go with the first two texts of TutorialSteps. Sprites and sizes are taken by
// the same tier index, so each picture keeps its proper size.
void BuildTutorial(engine::SceneMaker& s, Transform* stage, FruitMerge_GameController* board) {
    // A fruit slides along the top and drops.
    Ui fruit = Picture(s, stage, "TutorialFruit", board->FruitSpriteList[1],
                       {kTiers[1].Size, kTiers[1].Size});
    fruit.Pos(-200, 160);
    auto* slide = fruit.Add<framework::TutorialElement_Transform>();
    slide->TutorialStep = 0;
    slide->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {200, 160, 0}, 1.0f, 0.3f},
        {framework::AnimationType::LocalMove, engine::Ease::InQuad, {200, -300, 0}, 0.6f, 0.4f}};
    // Two fruits of one size roll together and a bigger one stands where they met.
    for (int i = 0; i < 2; ++i) {
        Ui small = Picture(s, stage, "TutorialPair" + std::to_string(i), board->FruitSpriteList[2],
                           {kTiers[2].Size, kTiers[2].Size});
        small.Pos(i == 0 ? -160.0f : 160.0f, -80);
        auto* meet = small.Add<framework::TutorialElement_Transform>();
        meet->TutorialStep = 1;
        // Both move to the same point, x = 0, and then shrink to nothing there, leaving the place
        // to the bigger fruit.
        meet->ListTweenData = {
            {framework::AnimationType::LocalMove, engine::Ease::InQuad, {0, -80, 0}, 0.6f, 0.3f},
            {framework::AnimationType::Scale, engine::Ease::Linear, {0, 0, 1}, 0.1f, 0}};
    }
    Ui big = Picture(s, stage, "TutorialMerged", board->FruitSpriteList[3],
                     {kTiers[3].Size, kTiers[3].Size}, Color(1, 1, 1, 0));
    big.Pos(0, -80);
    auto* appear = big.Add<framework::TutorialElement_Fade_Image>();
    appear->TutorialStep = 1;
    // 0.9 matches the pair's 0.6 + 0.3, so the bigger fruit, clear until then, shows as the two
    // have met.
    appear->ListTweenData = {
        {framework::AnimationType::Fade, engine::Ease::OutQuad, {}, 0.2f, 0.9f}};
    appear->SelfImage = big.Get<engine::Image>();
    appear->EndValueAlpha = 1;
    appear->InitAlphaAtStartTutorial = 0;
}
}  // namespace

void BuildFruitMergeScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::SinglePlayer;
    o.Title = "Fruit Merge";
    o.Revive = false;
    o.Background = Color::Hex("#2A2438");
    // Only the first two steps get moving pictures from BuildTutorial; the last two are text
    // alone.
    o.TutorialSteps = {{"Slide on the board to aim the fruit, lift your finger to drop it", 3},
                       {"Two fruits of one size merge into a bigger one", 3},
                       {"Keep the pile under the red line: 8 seconds above it ends the game", 3},
                       {"Undo takes back a drop; Clear takes away the two smallest sizes", 2}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    // Made before the canvas, so the manager is there for the components that reach it through
    // Instance().
    s.Object("FruitMerge_GameManager")->AddComponent<FruitMerge_GameManager>();
    Ui canvas = s.Canvas("FruitMergeCanvas", 0);
    canvas.Add<framework::AutoCanvas>();

    // The header. The next display hears a restart before the board refills the queue.
    Ui header = s.Empty(canvas, "Header")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Size(0, kHeader)
                    .Pos(0, 0);
    header.Add<framework::GameTouchShield>();
    Ui restart = s.Button(header, "RestartButton", "RESTART", {210, 96}, framework::kQuietGrey);
    // The position is the button's centre: half of 210 x 96 is 105 and 48, which leaves a margin
    // of 12 to the screen's left and top.
    restart.Anchor({0, 1}).Pos(12 + 105, -12 - 48);
    restart.Add<FruitMerge_Restart>()->SelfButton = restart.Get<engine::Button>();

    Ui score = s.Text(header, "ScoreText", "0", 120, Color::white());
    score.Anchor({0.5f, 1}).Pos(0, -110).Size(500, 150);
    Ui best =
        s.Text(header, "HightText", "0", 44, framework::kAmber, engine::TextAnchor::MiddleLeft);
    best.Anchor({0.5f, 1}).Pos(110, -215).Size(200, 60);
    s.Text(header, "BestLabel", "BEST", 44, framework::kAmber, engine::TextAnchor::MiddleRight)
        .Anchor({0.5f, 1})
        .Pos(-90, -215)
        .Size(160, 60);
    Ui mode = s.Text(header, "ModeText", "", 36, Color(1, 1, 1, 0.6f));
    mode.Anchor({0.5f, 1}).Pos(0, -275).Size(400, 50);
    auto* scoreDisplay = header.Add<FruitMerge_ScoreDisplay>();
    scoreDisplay->ScoreText = score.Get<engine::Text>();
    scoreDisplay->HightText = best.Get<engine::Text>();
    scoreDisplay->ModeText = mode.Get<engine::Text>();

    Ui next = s.Empty(header, "NextDisplay").Anchor({1, 1}).Pos(-190, -200).Size(300, 100);
    s.Text(next, "NextLabel", "NEXT", 36, Color(1, 1, 1, 0.7f)).Pos(0, 72).Size(300, 50);
    auto* nextDisplay = next.Add<FruitMerge_NextDisplay>();
    nextDisplay->BubbleNextPrefabs = BubblePrefab();
    // Bubbles are 84 wide and 95 apart, so 11 units stay free between them.
    nextDisplay->BubblePosXList = {-95, 0, 95};
    // The same place as the first bubble, at x = -95; the controller gets it as
    // SpawnNextFruitPosition.
    Ui nextFruitAt = s.Empty(next, "SpawnNextFruitPosition").Pos(-95, 0);

    // The game's panel between the header and the boosters, holding the play zone.
    Ui panel = s.Empty(canvas, "GamePanel").Stretch(0, kFooter, 0, kHeader);
    Board board = BuildBoard(s, panel, nextFruitAt);
    auto* fitBanner = panel.Add<FruitMerge_BottomFitBanner>();
    fitBanner->Offset_Top = kHeader;
    fitBanner->Offset_Bottom = kFooter;
    // Found only because BuildBoard has already added the fitting component to this panel; without
    // it the banner would have nothing to call after setting the offsets.
    fitBanner->AutoScalePlayZone = panel.Get<FruitMerge_AutoFitPlayZone>();

    // The boosters; a tap on them never reaches the board.
    Ui bar = s.Empty(canvas, "Boosters")
                 .Anchors({0, 0}, {1, 0})
                 .Pivot({0.5f, 0})
                 .Size(0, kFooter)
                 .Pos(0, 0);
    bar.Add<framework::GameTouchShield>();
    BuildBooster<FruitMerge_Undo>(s, bar, "UndoButton", "UNDO", -190, framework::kBlueSide);
    BuildBooster<FruitMerge_Clear>(s, bar, "ClearButton", "CLEAR", 190, framework::kRedSide);

    // Comes after BuildBoard, as it reads entries 1 to 3 of the controller's sprite list.
    BuildTutorial(s, shell.TutorialStage, board.Controller);
}

// Passes the builder as a function; the scene isn't built by this call itself.
void RegisterFruitMergeScene() {
    engine::SceneManager::Register(kFruitMergeScene, BuildFruitMergeScene);
}

}  // namespace games
