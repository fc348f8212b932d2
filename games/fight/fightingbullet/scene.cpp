/*
 * Assembles a two-player match in which chickens are sent along five lanes towards each other. The
 * builder makes the shell and tutorial first, then the manager, the canvas, the lanes, both
 * spawners, the standoff displays, the buttons and each side's end. Parts are joined by plain
 * pointers: one loop fills the list of lanes, two later loops finish them, and BuildEnd writes the
 * queue images into the spawners. Chickens, corn and popups are only described, as prefabs whose
 * lambdas build the object when called. Red sits at negative y and blue at positive y throughout.
 */
#include "games/fight/fightingbullet/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/fight/fightingbullet/chickens.h"
#include "games/fight/fightingbullet/game_manager.h"
#include "games/fight/fightingbullet/lanes.h"
#include "games/fight/fightingbullet/spawners.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using framework::SideEnum;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Scene values, in canvas units (1080 x 1920, the origin at the centre).
constexpr int kLanes = 5;
// Narrower than the 200 between centres, which leaves a 10 unit gap. The five lanes together reach
// from -495 to 495, inside the canvas's 540 on either side.
constexpr float kLaneWidth = 190;
constexpr float kLaneGap = 200;   // between lane centres
constexpr float kFieldEnd = 620;  // the lanes run from -620 to 620
// Ten units inside the lane's edge at 620, and 80 beyond the spawn points at 530.
constexpr float kLeaveAt = 610;   // a lane's two end points
constexpr float kSpawnAt = 530;   // where a side's chickens are put down
// The buttons are 100 high, so they cover 655 to 755: clear of the lanes' end at 620 and of the
// 140 wide ring, which starts at 830 - 70 = 760. Moving any of these rows means checking the
// others.
constexpr float kButtonAt = 705;
constexpr float kQueueRow = 830;
// The queue and the bar along each end. The corner on the player's left stays empty: on
// blue's end, turned half a turn, it is the screen's top right, where the shared exit
// button is.
constexpr float kSlotX = -320;
// The bar covers -40 to 340 along its end, so it starts to the right of the third queue slot,
// centred at -320 + 215 = -105.
constexpr float kBarX = 150, kBarWidth = 380;
constexpr float kStartingCorn = 20;

// The middle lane, 3, falls on x = 0; lane 1 gives 200 * (1 - 3) = -400 and lane 5 gives 400.
// Indices count from 1, as IndexLine does.
float LaneX(int index) {  // lanes 1 to 5 from left to right
    return kLaneGap * static_cast<float>(index - 3);
}

// ---- templates ----

struct Kind {
    // Name goes into the picture and prefab names, Power is also printed on the picture, and Size
    // is both width and height in canvas units.
    ChickenEnum Enum;
    const char* Name;
    int Power, Dame;
    float Size;
};
// The pickup test expects a fed Small chicken to end with Power 20 and Dame 3, the numbers of
// kNormal, and a Big one to keep 40 and 5. Changes here have to stay in step with that.
constexpr Kind kSmall{ChickenEnum::Small, "Small", 10, 1, 76};
constexpr Kind kNormal{ChickenEnum::Normal, "Normal", 20, 3, 94};
constexpr Kind kBig{ChickenEnum::Big, "Big", 40, 5, 112};

// The picture's name is put together from side and kind, for example "FightingBullet_RedSmall", so
// renaming a Kind also changes which picture is asked for.
SpritePtr ChickenLook(SideEnum side, const Kind& k) {
    // A side that is neither Red nor Blue gets the White name and the pale colour; the calls in
    // this scene pass Red or Blue.
    const std::string s = side == SideEnum::Red ? "Red" : side == SideEnum::Blue ? "Blue" : "White";
    const Color c = side == SideEnum::Red    ? kRed
                    : side == SideEnum::Blue ? kBlue
                                             : Color::Hex("#F4F1E8");
    return Look("FightingBullet_" + s + k.Name, k.Size, SpriteShape::Circle, c,
                std::to_string(k.Power));
}

// Pictures and sound are fetched once here, outside the lambda, so the chickens built from one
// template share them. The queue icon is the same sprite as the chicken's own picture.
FightingBullet_ChickenTemplate ChickenTemplate(SideEnum side, const Kind& k) {
    const bool red = side == SideEnum::Red;
    const SpritePtr picture = ChickenLook(side, k);
    // Both larger pictures go to every kind, in the chicken's own side, because the component has
    // a field for each.
    const SpritePtr normal = ChickenLook(side, kNormal), big = ChickenLook(side, kBig);
    std::vector<SpritePtr> dust;
    // The frames grow and fade: sizes 30, 38 and 46 with alpha 0.9, 0.7 and 0.5.
    for (int i = 0; i < 3; ++i)
        dust.push_back(Look("FightingBullet_Dust" + std::to_string(i),
                            30.0f + 8.0f * static_cast<float>(i), SpriteShape::Circle,
                            Color(0.92f, 0.88f, 0.78f, 0.9f - 0.2f * static_cast<float>(i))));
    engine::AudioClip* place = engine::AudioClip::Load("FightingBullet_PlaceChicken", 0.3f);
    FightingBullet_ChickenTemplate t;
    t.ImageChickenIcon = picture;
    t.Prefab = Prefab{std::string("FightingBullet_") + (red ? "Red" : "Blue") + k.Name,
                      [=](Transform* parent) {
                          // This runs long after ChickenTemplate has returned. The [=] capture
                          // copies the Kind behind the reference k as well, so nothing here
                          // depends on the caller's variables.
                          engine::SceneMaker s;
                          Ui root = s.Empty(parent, "Chicken").Size(k.Size, k.Size);
                          auto* c = root.Add<FightingBullet_Chicken>();
                          // The picture faces the way its side walks.
                          Ui image = Picture(s, root, "Picture", picture, {k.Size, k.Size});
                          // Only the picture is turned. The root stays upright, so positions under
                          // it keep the canvas's directions for both sides.
                          if (!red) image.Rotate(180);
                          Ui fx = s.Empty(root, "PushFx").Size(k.Size, k.Size);
                          // Since the effect is not turned with the picture, the sign has to place
                          // it: a Small red chicken has its dust at y = +38, a Small blue one at
                          // -38.
                          const float front = (red ? 1 : -1) * k.Size * 0.5f;
                          Ui fx1 = Picture(s, fx, "FxPush_1", dust[0], {36, 36});
                          fx1.Pos(-k.Size * 0.35f, front);
                          Ui fx2 = Picture(s, fx, "FxPush_2", dust[0], {36, 36});
                          fx2.Pos(k.Size * 0.35f, front);
                          fx.Active(false);
                          c->Power = k.Power;
                          c->Dame = k.Dame;
                          c->Side = side;
                          c->ChickenEnum = k.Enum;
                          c->ImageChickenIcon = picture;
                          c->ImageChicken = image.Get<engine::Image>();
                          c->ImageChikenNormal = normal;
                          c->ImageChikenBig = big;
                          c->PushFx = fx;
                          c->PushAnimationList = dust;
                          c->FxPush_1 = fx1.Get<engine::Image>();
                          c->FxPush_2 = fx2.Get<engine::Image>();
                          c->PlaceChickenSound = place;
                          return root.Go();
                      }};
    return t;
}

Prefab CornPrefab() {
    const SpritePtr look =
        Look("FightingBullet_Corn", 70, SpriteShape::Rounded, Color::Hex("#F5C542"), "+");
    engine::AudioClip* eat = engine::AudioClip::Load("FightingBullet_EatCorn", 0.3f);
    return Prefab{"FightingBullet_Corn", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui corn = Picture(s, parent, "Corn", look, {70, 70});
                      // The lane is left unset here; the pickup does nothing until
                      // FightingBullet_PlaceCorn gives it one.
                      corn.Add<FightingBullet_Corn>()->EatCornSound = eat;
                      return corn.Go();
                  }};
}

Prefab PopupPrefab() {
    return Prefab{"FightingBullet_AddScore", [](Transform* parent) {
                      engine::SceneMaker s;
                      Ui label = s.Text(parent, "AddScore", "", 72, Color::Hex("#FFE08A"));
                      // Without this, a popup lying over a button could catch the tap meant for
                      // it.
                      label.Size(240, 110).Raycast(false);
                      return label.Go();
                  }};
}

// ---- one side's end: queue slots, cooldown and corn bar (laid out for red; blue's is
// the same turned half a turn) ----

void BuildEnd(engine::SceneMaker& s, Ui canvas, bool red, FightingBullet_SpawnChicken* spawner,
              const Prefab& popup) {
    const Color colour = red ? kRed : kBlue;
    const std::string side = red ? "Red" : "Blue";
    Ui end = s.Empty(canvas, side + "End").Size(1080, 1920);
    // The holder is as large as the canvas and centred on it, so turning it moves each child to
    // the opposite point: the first slot goes from (-320, -830) to (320, 830). The code below can
    // therefore use red's coordinates for both sides.
    if (!red) end.Rotate(180);
    // The queue: the next chicken in the ring that fills up as the cooldown runs out.
    Ui ring = Picture(s, end, side + "CooldownBack",
                      Look("FightingBullet_Ring", 140, SpriteShape::Circle, Color::white()),
                      {140, 140}, Color(1, 1, 1, 0.12f));
    ring.Pos(kSlotX, -kQueueRow);
    Ui cooldown = Picture(s, end, side + "Cooldown",
                          Look("FightingBullet_Ring", 140, SpriteShape::Circle, Color::white()),
                          {140, 140}, colour.WithAlpha(0.55f));
    cooldown.Pos(kSlotX, -kQueueRow);
    auto* fill = cooldown.Get<engine::Image>();
    fill->Type = engine::ImageType::Filled;
    fill->Fill = engine::FillMethod::Radial360;
    fill->FillOrigin = 2;
    // Empty until play starts; from then on the spawner's Update sets it to the elapsed share of
    // the cooldown.
    fill->FillAmount = 0;
    Ui slot1 = Picture(s, end, side + "Slot1", nullptr, {90, 90});
    slot1.Pos(kSlotX, -kQueueRow);
    Ui slot2 = Picture(s, end, side + "Slot2", nullptr, {80, 80});
    // The waiting chickens are shrunk by scale, not by size, because SetImageSlot calls
    // SetNativeSize whenever it sets a picture, and that replaces the size given here.
    slot2.Pos(kSlotX + 130, -kQueueRow).Scale(0.7f);
    Ui slot3 = Picture(s, end, side + "Slot3", nullptr, {80, 80});
    slot3.Pos(kSlotX + 215, -kQueueRow).Scale(0.7f);
    spawner->ImageIconSlot1 = slot1.Get<engine::Image>();
    spawner->ImageIconSlot2 = slot2.Get<engine::Image>();
    spawner->ImageIconSlot3 = slot3.Get<engine::Image>();
    spawner->CooldownLayer = fill;

    // The corn bar and its number.
    Ui bar = s.Empty(end, side + "Corn").Size(kBarWidth, 40);
    bar.Pos(kBarX, -kQueueRow);
    auto* corn = bar.Add<FightingBullet_LineCorn>();
    Picture(s, bar, "BarBack", nullptr, {kBarWidth, 40}, Color(1, 1, 1, 0.15f));
    Ui filled = Picture(s, bar, "CornLineBar",
                        Look("FightingBullet_Bar", {kBarWidth, 40}, SpriteShape::Rect, "#FFFFFF"),
                        {kBarWidth, 40}, framework::kAmber);
    auto* image = filled.Get<engine::Image>();
    image->Type = engine::ImageType::Filled;
    image->Fill = engine::FillMethod::Horizontal;
    image->FillAmount = 1;
    // This text is a literal and does not follow kStartingCorn, so change the two together.
    Ui number = s.Text(bar, "CornNumberTex", "20", 64, Color::white());
    // The centre is 190 + 80 = 270 from the bar's, which puts the number's left edge 5 units past
    // the bar's end.
    number.Pos(kBarWidth / 2 + 80, 0).Size(150, 90).Raycast(false);
    corn->SideEnum = red ? SideEnum::Red : SideEnum::Blue;
    corn->TotalCornInput = kStartingCorn;
    corn->CornLineBar = image;
    corn->CornNumberTex = number.Get<engine::Text>();
    corn->Canvas = canvas;
    corn->AddScore = popup;
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    Ui tap = Picture(s, shell.TutorialStage, "Tap",
                     Look("FightingBullet_TutorialTap", 130, SpriteShape::Circle,
                          Color::white(), "tap"),
                     {130, 130});
    // The numbers follow the field: -200 is the centre of lane 2, and -700 is close to the red
    // buttons' row at -705.
    tap.Pos(-200, -700);
    auto* press = tap.Add<framework::TutorialElement_Transform>();
    press->TutorialStep = 0;
    press->ListTweenData = {
        {framework::AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.4f, 0}};
    Ui chicken =
        Picture(s, shell.TutorialStage, "Chicken", ChickenLook(SideEnum::Red, kNormal), {94, 94});
    chicken.Pos(0, -560);
    auto* walk = chicken.Add<framework::TutorialElement_Transform>();
    walk->TutorialStep = 1;
    walk->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::Linear, {0, -260, 0}, 2.5f, 0}};
}

}  // namespace

void RegisterFightingBulletScene() {
    engine::SceneManager::Register(kFightingBulletScene, BuildFightingBulletScene);
}

void BuildFightingBulletScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Fighting Bullet";
    o.ScoreLine = false;  // the corn bars show the match
    o.Background = Color::Hex("#2A3322");
    o.TutorialSteps = {
        {"Tap a lane's button at your end to send your next chicken", 3},
        {"Chickens that meet push: the side with more power drives the whole group back", 3},
        {"Reach the far end to eat the other side's corn; corn in a lane makes a chicken stronger",
         3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // The spawners and the bot look the manager up in Start and skip their subscriptions to it
    // when there is none, so it has to exist by then.
    s.Object("FightingBullet_GameManager")->AddComponent<FightingBullet_GameManager>();

    Ui canvas = s.Canvas("FightingBullet", 0);
    canvas.Add<framework::AutoCanvas>();
    // Centred at -790 and 340 high, the band fills -960 to -620, from the canvas's bottom edge to
    // the lanes. Its 1400 width overhangs the canvas by 160 on each side.
    Picture(s, canvas, "RedEndBack", nullptr, {1400, 340}, kRed.WithAlpha(0.16f))
        .Pos(0, -kFieldEnd - 170);
    Picture(s, canvas, "BlueEndBack", nullptr, {1400, 340}, kBlue.WithAlpha(0.16f))
        .Pos(0, kFieldEnd + 170);

    // The lanes, with their points, previews, corn and buttons.
    const Prefab corn = CornPrefab();
    const SpritePtr preview =
        Look("FightingBullet_Preview", 80, SpriteShape::Circle, Color(1, 1, 1, 0.25f), "+");
    // These pointers own nothing; they let the later loops finish lanes whose objects already
    // belong to the canvas.
    std::vector<FightingBuller_StadiumLine*> lanes;
    for (int i = 1; i <= kLanes; ++i) {
        Ui lane = Picture(s, canvas, "Lane" + std::to_string(i), nullptr,
                          {kLaneWidth, 2 * kFieldEnd}, Color(1, 1, 1, 0.07f));
        lane.Pos(LaneX(i), 0);
        auto* l = lane.Add<FightingBuller_StadiumLine>();
        l->IndexLine = i;
        // Makes an empty child of the current lane and returns its transform, so that others can
        // read the world position from it. It captures the loop's lane by reference and must not
        // outlive this pass.
        auto point = [&](const char* name, float y) {
            Ui p = s.Empty(lane, name).Size(0, 0);
            p.Pos(0, y);
            return p.Go()->transform();
        };
        // One side's goal is the other side's starting end: InitRedPos and DestinationBlue share y
        // = -610, DestinationRed and InitBluePos share 610.
        l->InitRedPos = point("InitRedPos", -kLeaveAt);
        l->DestinationBlue = point("DestinationBlue", -kLeaveAt);
        l->PositionSpawnRed = point("PositionSpawnRed", -kSpawnAt);
        l->DestinationRed = point("DestinationRed", kLeaveAt);
        l->InitBluePos = point("InitBluePos", kLeaveAt);
        l->PositionSpawnBlue = point("PositionSpawnBlue", kSpawnAt);
        // The middle of the lane, 530 from either spawn point, so corn put here favours neither
        // side.
        l->PositionSpawn = point("PositionSpawn", 0);
        l->Corn = corn;
        Ui redPreview = Picture(s, lane, "ImageFutureSpawnRed", preview, {80, 80});
        redPreview.Pos(0, -kSpawnAt);
        Ui bluePreview = Picture(s, lane, "ImageFutureSpawnBlue", preview, {80, 80});
        bluePreview.Pos(0, kSpawnAt).Rotate(180);
        l->ImageFutureSpawnRed = redPreview.Get<engine::Image>();
        l->ImageFutureSpawnBlue = bluePreview.Get<engine::Image>();
        lanes.push_back(l);
    }

    // The chickens walk in the spawners' frame, which is the canvas's, unturned.
    Ui redSpawner = s.Empty(canvas, "SpawnRedChicken").Size(0, 0);
    auto* red = redSpawner.Add<FightingBullet_SpawnRedChicken>();
    // SmallRedChicken is a reference to the base class's Small, so this fills the very template
    // the shared queue points to. The same holds for the other five.
    red->SmallRedChicken = ChickenTemplate(SideEnum::Red, kSmall);
    red->NormalRedChicken = ChickenTemplate(SideEnum::Red, kNormal);
    red->BigRedChicken = ChickenTemplate(SideEnum::Red, kBig);
    red->SpawnChickenSound = engine::AudioClip::Load("FightingBullet_SpawnChicken", 0.3f);
    Ui blueSpawner = s.Empty(canvas, "SpawnBlueChicken").Size(0, 0);
    auto* blue = blueSpawner.Add<FightingBullet_SpawnBlueChicken>();
    blue->SmallBlueChicken = ChickenTemplate(SideEnum::Blue, kSmall);
    blue->NormalBlueChicken = ChickenTemplate(SideEnum::Blue, kNormal);
    blue->BigBlueChicken = ChickenTemplate(SideEnum::Blue, kBig);
    blue->SpawnChickenSound = red->SpawnChickenSound;

    // Over the chickens: each lane's standoff display.
    Ui overlay = s.Empty(canvas, "Standoffs").Size(0, 0);
    for (FightingBuller_StadiumLine* l : lanes) {
        Ui ratio = Picture(s, overlay, "RatioPower" + std::to_string(l->IndexLine), nullptr,
                           {170, 60}, Color(0.1f, 0.1f, 0.12f, 0.85f));
        Ui r = s.Text(ratio, "PowerRedText", "0", 40, kRed);
        r.Pos(-45, 0).Size(80, 60).Raycast(false);
        s.Text(ratio, "Colon", "=", 40, Color::white()).Size(30, 60).Raycast(false);
        Ui b = s.Text(ratio, "PowerBlueText", "0", 40, kBlue);
        b.Pos(45, 0).Size(80, 60).Raycast(false);
        ratio.Active(false);
        l->RatioPower = ratio;
        l->PowerRedText = r.Get<engine::Text>();
        l->PowerBlueText = b.Get<engine::Text>();
    }

    // Each side's end: its lane buttons, queue and corn.
    for (FightingBuller_StadiumLine* l : lanes) {
        const float x = LaneX(l->IndexLine);
        Ui rb = s.Button(canvas, "ButtonRedLine" + std::to_string(l->IndexLine), "\u25B2",
                         {180, 100}, kRed);
        rb.Pos(x, -kButtonAt);
        Ui bb = s.Button(canvas, "ButtonBlueLine" + std::to_string(l->IndexLine), "\u25B2",
                         {180, 100}, kBlue);
        // Turned so that its arrow points down the field, the way blue's chickens go, and looks
        // upright to the player at the top.
        bb.Pos(x, kButtonAt).Rotate(180);
        l->ButtonRedLine = rb.Get<engine::Button>();
        l->ButtonBlueLine = bb.Get<engine::Button>();
    }
    // Both bars take their popups from one pool.
    const Prefab popup = PopupPrefab();
    // Runs after both spawners exist, since BuildEnd stores the slot images and the cooldown ring
    // in them.
    BuildEnd(s, canvas, true, red, popup);
    BuildEnd(s, canvas, false, blue, popup);

    // Added in every mode; in a two-player match its OnNewGame returns before starting the
    // routine.
    s.Object("FinghtingBullet_Bot")->AddComponent<FinghtingBullet_Bot>();
}

}  // namespace games
