/*
 * Builds the playable scene and its tutorial demonstration in code. BuildFishingCasinoScene makes
 * the shared game shell first, because the demonstration is parented to the stage that shell
 * returns; then it adds the manager, the water canvas, the fish spawner and a net at each edge.
 * Fish and score popups are not created while building: they are handed over as prefabs, closures
 * that build an object when they are run. The demonstration uses separate step-numbered elements,
 * so a step's timing comes from matching their delays and stays, not from the order in which they
 * are created.
 */
#include "games/ball/fishingcasino/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/ball/fishingcasino/fish.h"
#include "games/ball/fishingcasino/game_manager.h"
#include "games/ball/fishingcasino/nets.h"
#include "games/ball/fishingcasino/tutorial.h"
#include "games/common/board_layout.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using framework::AnimationType;

// Scene values (canvas units unless said otherwise).
constexpr float kLineWidth = 10;
constexpr float kLineRest = 130;  // the line's length at rest
constexpr float kNet = 150;       // the net at its end
constexpr float kSpawnerX = 720;  // off the right edge: fish come in from there
constexpr float kFishSpeed = 260;
constexpr float kNetReach = 4.2f;  // world units from the net's own edge
// Also the length of each net move in the tutorial. The delays and stays of the spawned tutorial
// pieces are separate numbers and must be matched by hand when this changes.
constexpr float kNetSeconds = 0.45f;
// The last tutorial caption spells this number out as text, so the two must change together.
constexpr int kScoreToWin = 20;
constexpr int kFishOrder = 5;

// The looks are made once here and shared by all fish built from the prefab. Building a fish only
// creates the object and wires its component.
Prefab FishPrefab(const std::string& name, const std::string& hex, const std::string& darker,
                  engine::AudioClip* good, engine::AudioClip* bad) {
    // Two swimming frames; the fish faces the way it swims (0 degrees: up).
    const std::vector<SpritePtr> frames = {
        Look("FishingCasino_" + name + "0", {56, 96}, SpriteShape::Circle, hex),
        Look("FishingCasino_" + name + "1", {60, 92}, SpriteShape::Circle, darker)};
    // Captures by value: the closure runs after this function has returned, so a reference to the
    // frames or the name would dangle.
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite(name, frames[0], {}, parent, kFishOrder);
                      auto* f = go->AddComponent<FishingCasino_Fish>();
                      f->SpriteList = frames;
                      f->CurrentImage = go->GetComponent<engine::SpriteRenderer>();
                      f->Speed = kFishSpeed;
                      f->TrueFishSound = good;
                      f->FalseFishSound = bad;
                      return go;
                  }};
}

// The text starts empty, so a popup shows nothing until its figure is set on the spawned copy.
Prefab PopupPrefab(const std::string& name) {
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui t = s.Text(parent, name, "", 72, Color::white());
                      t.Size(260, 110);
                      t.Get<engine::Text>()->Style = engine::FontStyle::Bold;
                      // Light round the coloured figures so they read on the water.
                      auto* outline = t.Add<engine::Outline>();
                      outline->EffectColor = Color(1, 1, 1, 0.9f);
                      outline->EffectDistance = {3, -3};
                      return t.Go();
                  }};
}

// A net at one edge: blue's is red's turned about the canvas's centre.
template <class T>
T* Net(engine::SceneMaker& s, Ui canvas, const std::string& name, bool red,
       const std::string& hex) {
    // The line is pivoted at its base and pinned to the canvas edge, so a change of its height
    // moves only the far end, and the pad with it.
    Ui line = s.Image(canvas, name, nullptr, {kLineWidth, kLineRest}, Color::Hex("#E9DDBE"));
    line.Raycast(false).Anchor({0.5f, red ? 0.0f : 1.0f}).Pivot({0.5f, 0}).Pos(0, 0);
    // Pinned to the top edge with its base as pivot, the line would stick out above the canvas.
    // The half turn points it down into the water.
    if (!red) line.Rotate(180);
    Ui pad = Picture(s, line, name + "Pad",
                     Look("FishingCasino_" + name + "Pad", kNet, SpriteShape::Circle, hex),
                     {kNet, kNet});
    // Anchored to the far end of the line, not to the canvas: at rest that puts the pad 130 units
    // from the edge.
    pad.Anchor({0.5f, 1}).Pos(0, 0);
    pad.Tint(Color(1, 1, 1, 0.85f));
    // Player and Bot share a controller base, so one set of assignments wires either; only the
    // component type and the side differ.
    T* net = line.Add<T>();
    net->Rect = line.Rect();
    net->Pad = pad.Rect();
    net->IsRedPad = red;
    // In world units, unlike the sizes above. At the tutorial's 192 canvas units to one, 4.2 comes
    // to about 806.
    net->EndY = kNetReach;
    net->TimeScale = kNetSeconds;
    net->Canvas = canvas.Get<engine::Canvas>();
    net->AddScore = PopupPrefab(red ? "RedAddScore" : "BlueAddScore");
    net->MovePadSound = engine::AudioClip::Load("FishingCasino_MovePad", 0.2f);
    return net;
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    Transform* stage = shell.TutorialStage;
    // The demonstration: the water, red's net shooting up and a fish caught on the way.
    Picture(s, stage, "TutorialWater", nullptr, {900, 760}, Color::Hex("#1F6F8B")).Pos(0, -330);
    Ui hand =
        Picture(s, stage, "TutorialTap",
                Look("FishingCasino_Tap", 140, SpriteShape::Circle, "#FFFFFF", "TAP"), {140, 140});
    hand.Pos(-250, -600);
    auto* tap = hand.Add<FishingCasino_TutorialElement_Fade_Image>();
    tap->SelfImage = hand.Get<engine::Image>();
    tap->TutorialStep = 0;
    tap->InitAlpha = 1;
    tap->EndValueAlpha = 0.2f;
    // Counted from the start of the first fade, so it should not be shorter than that fade's 0.4
    // s. With 0.5 the picture rests at its low alpha for about 0.1 s before it comes back.
    tap->DelayTimeBack = 0.5f;
    tap->InitAlphaAtStartTutorial = 1;
    tap->ListTweenData = {{AnimationType::Fade, Ease::InOutSine, {}, 0.4f, 0.2f}};

    // Red's net in the demonstration: out to the fish and back in each of the first steps.
    Ui net =
        Picture(s, stage, "TutorialNet",
                Look("FishingCasino_FishingCasino_PlayerPad", kNet, SpriteShape::Circle, "#F8C9BD"),
                {kNet, kNet});
    net.Pos(0, -640);
    for (int step = 0; step < 3; ++step) {
        // One component for each of steps 0 to 2 on the same picture. Both the first position and
        // the last move are at -640, so each step finds the net where the previous one left it.
        auto* shot = net.Add<framework::TutorialElement_Transform>();
        shot->TutorialStep = step;
        shot->ListTweenData = {
            {AnimationType::LocalMove, Ease::Linear, {0, -420, 0}, kNetSeconds, 0.2f},
            {AnimationType::LocalMove, Ease::Linear, {0, -640, 0}, kNetSeconds, 0}};
    }

    // What the spawn elements place, and what the step-state components clear: drawn
    // over the water and the net.
    Transform* spawned = s.Empty(stage, "TutorialSpawned").Stretch();
    // The spawned pieces are laid out in world units (they are placed at a scale of 192
    // canvas units to one), as interface pictures so they draw over the tutorial's panel.
    constexpr float kWorld = 1.0f / FishingCasino_TutorialElement_Spawn::kLocalScale;
    auto fishPicture = [](const std::string& name, const std::string& hex) {
        SpritePtr look = Look("FishingCasino_Tutorial" + name, {56, 96}, SpriteShape::Circle, hex);
        return Prefab{name, [=](Transform* parent) {
                          engine::SceneMaker m;
                          // World units: scaled by 192 when placed, this is about 108 by 184
                          // canvas units.
                          return Picture(m, parent, name, look, {0.56f, 0.96f}).Go();
                      }};
    };
    const Prefab popupText{"TutorialAddScore", [](Transform* parent) {
                               engine::SceneMaker m;
                               Ui root = m.Empty(parent, "TutorialAddScore").Size(1, 1);
                               Ui text = m.Text(root, "Text", "", 72, Color::white());
                               text.Size(260, 110);
                               text.Get<engine::Text>()->Style = engine::FontStyle::Bold;
                               // Placing a spawned object overwrites the scale of its root, so the
                               // inverse scale has to sit on a child. 192 times 1/192 leaves the
                               // 72-point text at its normal size.
                               text.Go()->transform()->SetLocalScale({kWorld, kWorld, 1});
                               auto* outline = text.Add<engine::Outline>();
                               outline->EffectColor = Color(1, 1, 1, 0.9f);
                               outline->EffectDistance = {3, -3};
                               return root.Go();
                           }};
    auto spawn = [&](const std::string& name, int step, const Prefab& prefab, engine::Vector3 at,
                     float delay, float stay) {
        auto* e = s.Object(name, stage)->AddComponent<FishingCasino_TutorialElement_Spawn>();
        e->TutorialStep = step;
        e->SpawnPrefab = prefab;
        e->HasParent = true;
        e->ParentTransform = spawned;
        e->LocalPosition = at;
        e->LocalRotate = {0, 0, 90};
        e->DeSpawnTime = stay;
        // This entry animates nothing; the spawn coroutine reads only its delay.
        e->ListTweenData = {{AnimationType::None, Ease::Linear, {}, 0, delay}};
    };
    auto spawnText = [&](const std::string& name, int step, const std::string& text,
                         engine::Vector3 at, float delay, float stay) {
        auto* e = s.Object(name, stage)->AddComponent<FishingCasino_TutorialElement_SpawnText>();
        e->TutorialStep = step;
        e->SpawnPrefab = popupText;
        e->HasParent = true;
        e->ParentTransform = spawned;
        e->LocalPosition = at;
        // No turn, unlike the fish, so the figures stay upright.
        e->LocalRotate = {};
        e->Text = text;
        e->DeSpawnTime = stay;
        e->ListTweenData = {{AnimationType::None, Ease::Linear, {}, 0, delay}};
    };
    // Step 0 shows no score, so this fish stays longer than the others, until about 2.6 s.
    spawn("TutorialRedFish", 0, fishPicture("TutorialRedFish", "#F0684B"), {0, -420, 0}, 0.1f,
          2.5f);
    spawn("TutorialRedFishAgain", 1, fishPicture("TutorialRedFish", "#F0684B"), {0, -420, 0}, 0.1f,
          1.0f);
    spawnText("TutorialPlusTwo", 1, FishingCasino_Fish::RedPlusText, {0, -300, 0}, 1.1f, 1.5f);
    spawn("TutorialBlueFish", 2, fishPicture("TutorialBlueFish", "#6A70BD"), {0, -420, 0}, 0.1f,
          1.0f);
    spawnText("TutorialMinusOne", 2, FishingCasino_Fish::BlueMinusText, {0, -300, 0}, 1.1f, 1.5f);
    // Step 3 spawns nothing but still needs a cleaner: a jump to it from step 2 can leave a fish
    // or a score text behind.
    for (int step = 0; step < 4; ++step) {
        auto* clear = s.Object("TutorialClear" + std::to_string(step), stage)
                          ->AddComponent<FishingCasino_TutorialElement_SetSpawnStepState>();
        clear->TutorialStep = step;
        clear->Parent = spawned;
    }
}
}  // namespace

void BuildFishingCasinoScene() {
    framework::GameShellOptions o;
    o.Title = "Fishing Casino";
    o.Background = Color::Hex("#17465A");
    // The position in this list is the TutorialStep number that BuildTutorial's elements use, so
    // inserting or reordering a caption means renumbering them.
    o.TutorialSteps = {{"Tap your half: your net shoots out and catches fish as it comes back", 3},
                       {"A fish of your own colour scores 2", 3},
                       {"A fish of the other colour takes 1 away", 3},
                       {"First to 20 wins", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    auto* gm = s.Object("FishingCasino_GameManager")->AddComponent<FishingCasino_GameManager>();
    gm->ScoreToWin = kScoreToWin;

    Ui canvas = s.Canvas("FishingCasinoCanvas", 0, BoardCanvasMatch());
    // The water, warmer on red's half and cooler on blue's.
    Picture(s, canvas, "WaterRed", nullptr, {100, 100}, Color::Hex("#1F6F8B"))
        .Anchors({0, 0}, {1, 0.5f})
        .Size(0, 0)
        .Pos(0, 0);
    // Zero size between stretched anchors makes each half fill its area exactly and meet the other
    // at mid-height; the {100, 100} passed in is overwritten.
    Picture(s, canvas, "WaterBlue", nullptr, {100, 100}, Color::Hex("#1A5E80"))
        .Anchors({0, 0.5f}, {1, 1})
        .Size(0, 0)
        .Pos(0, 0);

    // Both colours get both sounds, since the same fish is right for one net and wrong for the
    // other.
    engine::AudioClip* good = engine::AudioClip::Load("FishingCasino_TrueFish", 0.2f);
    engine::AudioClip* bad = engine::AudioClip::Load("FishingCasino_FalseFish", 0.3f);
    Ui spawner = s.Empty(canvas, "FishingCasino_SpawnFish");
    spawner.Pos(kSpawnerX, 0);
    auto* spawn = spawner.Add<FishingCasino_SpawnFish>();
    spawn->RedFishPrefab = FishPrefab("RedFish", "#F0684B", "#D9553A", good, bad);
    spawn->BlueFishPrefab = FishPrefab("BlueFish", "#8F95E0", "#6A70BD", good, bad);
    spawn->TimeToSpawn = 0.7f;
    // A fan of 20 degrees either side of 90. With 0 as up, 90 points left, from the spawner into
    // the water.
    spawn->StartAngle = 70;
    spawn->EndAngle = 110;

    // The nets in light tints of their sides, so they never pass for fish.
    Net<FishingCasino_Player>(s, canvas, "FishingCasino_Player", true, "#F8C9BD");
    Net<FishingCasino_Bot>(s, canvas, "FishingCasino_Bot", false, "#C9CCF2");

    BuildTutorial(s, shell);
}

void RegisterFishingCasinoScene() {
    engine::SceneManager::Register(kFishingCasinoScene, BuildFishingCasinoScene);
}

}  // namespace games
