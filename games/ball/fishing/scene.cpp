/*
 * Builds the fishing match in code: the shell with its tutorial, the manager, the lake, the
 * canvas, the spawner and then two mirrored hooks. BuildFishingScene goes in order of need, since
 * the popup needs the canvas and the hooks need both. Fish and popups are not placed here but
 * wrapped as prefabs, handed to the spawner and the hooks. The constants at the top tie the pieces
 * together, so the lake, lane and rope values have to be changed with an eye on each other.
 */
#include "games/ball/fishing/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/ball/fishing/fish.h"
#include "games/ball/fishing/game_manager.h"
#include "games/ball/fishing/hooks.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;

// Scene values, world units.
constexpr int kWinScore = 15;
constexpr float kLakeHalf = 1.9f;    // the lake from y = −1.9 to 1.9
constexpr float kSpawnerY = 0.2f;    // the lanes run from −1.2 to 1.2
constexpr float kHookHome = 4.3f;    // the hooks hang at y = ±4.3
constexpr float kRopeLength = 1.7f;  // and turn back past the far lane (red at 1.7, blue at −1.7)
constexpr float kHookSpeed = 5.5f;
// Higher orders draw over lower ones: a hook and its rope pass over the fish, and the fish over
// the water. The shore strips take the ground's order plus one.
constexpr int kOrderGround = 0, kOrderFish = 3, kOrderRope = 4, kOrderHook = 5;

// One row for each sort of fish; FishPrefab copies its values onto the fish component. Exactly one
// of the three flags is true in each row, and a negative Score costs points.
struct Kind {
    const char* Name;
    const char* Hex;
    int Score;
    float Speed;
    bool Normal, Gold, Toxic;
};
// The scores 1, 4 and -2 are written out again in the tutorial text of BuildFishingScene, so a
// change here needs one there.
const Kind kNormal{"Normal", "#9FD3E6", 1, 1.3f, true, false, false};
const Kind kGold{"Gold", "#F2C230", 4, 2.2f, false, true, false};
const Kind kToxic{"Toxic", "#9B6FD6", -2, 1.1f, false, false, true};

// A fish of `kind`, its nose up (the spawner turns it to face its way), swimming right
// when `right`.
Prefab FishPrefab(const Kind& kind, bool right) {
    // For the gold kind swimming right this gives "Fishing_RightFishGold".
    const std::string name =
        std::string("Fishing_") + (right ? "Right" : "Left") + "Fish" + kind.Name;
    // Body and tail names carry the kind because their colour changes with it; the eye looks the
    // same on every fish and keeps one name.
    SpritePtr body =
        Look("Fishing_Fish" + std::string(kind.Name), {42, 74}, SpriteShape::Rounded, kind.Hex);
    SpritePtr tail =
        Look("Fishing_Tail" + std::string(kind.Name), 30, SpriteShape::Circle, kind.Hex);
    SpritePtr eye = Look("Fishing_Eye", 10, SpriteShape::Circle, "#1B1E27");
    engine::AudioClip* caught = engine::AudioClip::Load("Fishing_Catch", 0.3f);
    // Captures by value, which copies the Kind behind the reference too, so the prefab stays
    // usable after this function returns. The sprites and the sound are looked up once per prefab,
    // not once per fish.
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite(name, body, {}, parent, kOrderFish);
                      // At 100 pixels to a unit the body is 0.74 tall and ends at -0.37, so the
                      // tail's centre lies just past its lower end.
                      s.Sprite("Tail", tail, {0, -0.4f, 0}, go->transform(), kOrderFish);
                      s.Sprite("Eye", eye, {0.08f, 0.2f, 0}, go->transform(), kOrderFish + 1);
                      auto* c = go->AddComponent<engine::CircleCollider2D>();
                      c->SetRadius(0.25f);
                      c->SetIsTrigger(true);
                      auto* f = go->AddComponent<Fishing_Fish>();
                      f->Collider = c;
                      f->CatchGoldFishAudio = caught;
                      f->ScoreFish = kind.Score;
                      f->Dir = right ? -1 : 1;
                      f->MoveSpeed = kind.Speed;
                      f->IsNormalFish = kind.Normal;
                      f->IsGoldFish = kind.Gold;
                      f->IsToxicFish = kind.Toxic;
                      return go;
                  }};
}

// The score popup: a text on the game's canvas.
Prefab PopupPrefab(Transform* canvas) {
    // The canvas is the fallback for a popup made without a parent. The lambda holds a plain
    // pointer to it, so the canvas has to exist whenever a popup is built.
    return Prefab{"Fishing_AddScore", [=](Transform* parent) {
                      engine::SceneMaker s;
                      engine::Ui text =
                          s.Text(parent ? parent : canvas, "AddScore", "", 72, Color::white());
                      text.Size(240, 100);
                      if (auto* t = text.Get<engine::Text>()) t->Style = engine::FontStyle::Bold;
                      return text.Go();
                  }};
}

// Makes one end's hook and fills in Fishing_ShootFish last, once the parts it points to exist. The
// sides differ in colour, in the pivot's place and turn, and in the sign of the rope length.
// FishingApp finds the hooks by the object names made here.
Fishing_ShootFish* BuildHook(engine::SceneMaker& s, bool red, engine::Canvas* canvas,
                             const Prefab& popup) {
    const std::string side = red ? "Red" : "Blue";
    const Color colour = red ? framework::kRedSide : framework::kBlueSide;
    // The hanging point; red's is turned over, so running out (against the hook's up)
    // takes red's hook up the screen and blue's down, each into the lake.
    GameObject* pivot = s.Object(side + "HookPivot", nullptr, {0, red ? -kHookHome : kHookHome, 0});
    pivot->transform()->SetEulerAngles({0, 0, red ? 180.0f : 0.0f});
    s.Sprite("Reel", Look("Fishing_Reel" + side, 60, SpriteShape::Circle, colour), {},
             pivot->transform(), kOrderHook);
    GameObject* hook =
        s.Sprite(side + "Hook", Look("Fishing_Hook", {16, 56}, SpriteShape::Rounded, "#D7DCE6"), {},
                 pivot->transform(), kOrderHook);
    // The tip sits at the hook's local down, the end that leads when it runs out. Before any
    // swing, red's turned pivot puts it at y = -4.3 + 0.3 = -4.0, and blue's is at 4.3 - 0.3 =
    // 4.0.
    GameObject* tip =
        s.Sprite("HookTip", Look("Fishing_HookTip", 24, SpriteShape::Circle, "#D7DCE6"),
                 {0, -0.3f, 0}, hook->transform(), kOrderHook);
    auto* line = hook->AddComponent<engine::LineRenderer>();
    line->SetColors(Color(1, 1, 1, 0.85f), Color(1, 1, 1, 0.85f));
    line->SortingOrder = kOrderRope;
    auto* rope = hook->AddComponent<Fishing_RopeRenderder>();
    rope->LineRenderer = line;
    // The rope starts at the fixed pivot, while this component rides on the moving hook.
    rope->startPos = pivot->transform();
    rope->lineWithd = 0.05f;
    line->SetWidth(rope->lineWithd, rope->lineWithd);
    auto* c = hook->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.2f);
    c->SetIsTrigger(true);
    // Off from the start, so a hook that has not been shot yet takes no fish that touches it.
    c->SetEnabled(false);
    auto* h = hook->AddComponent<Fishing_ShootFish>();
    h->IsRedSide = red;
    h->HookTransform = tip->transform();
    h->Collider = c;
    h->MoveSpeed = kHookSpeed;
    h->LengthRope = red ? kRopeLength : -kRopeLength;
    h->ropeRenderder = rope;
    h->SoundShoot = engine::AudioClip::Load("Fishing_Shoot", 0.15f);
    h->Canvas = canvas;
    h->AddScore = popup;
    return h;
}

// Sizes are in pixels, 100 to a unit, and places in units. Each bank is 3.2 high around 3.5, so it
// runs from 1.9 to 5.1 and meets the lake's edge; a new kLakeHalf means moving the banks too.
void BuildLake(engine::SceneMaker& s) {
    s.Sprite("RedBank", Look("Fishing_RedBank", {1200, 320}, SpriteShape::Rect, "#4B3B2A"),
             {0, -3.5f, 0}, nullptr, kOrderGround);
    s.Sprite("BlueBank", Look("Fishing_BlueBank", {1200, 320}, SpriteShape::Rect, "#2F3A2A"),
             {0, 3.5f, 0}, nullptr, kOrderGround);
    s.Sprite("Lake", Look("Fishing_Lake", {1200, 200 * kLakeHalf}, SpriteShape::Rect, "#1F6E9E"),
             {}, nullptr, kOrderGround);
    for (float y : {kLakeHalf, -kLakeHalf})
        s.Sprite("Shore", Look("Fishing_Shore", {1200, 14}, SpriteShape::Rect, "#C9B28A"),
                 {0, y, 0}, nullptr, kOrderGround + 1);
}
}  // namespace

void BuildFishingScene() {
    framework::GameShellOptions o;
    o.Title = "Fishing";
    o.Background = Color::Hex("#1B2530");
    o.TutorialSteps = {{"Your hook swings at your end of the lake", 3},
                       {"Touch your half to shoot it out: it brings back the fish it meets", 3},
                       {"Blue fish +1, gold fish +4, purple fish -2", 3},
                       {"First to 15 points wins!", 3}};
    framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    s.Object("Fishing_GameManager")->AddComponent<Fishing_GameManager>()->WinScore = kWinScore;
    BuildLake(s);

    engine::Ui canvas = s.Canvas("FishingCanvas", 6);
    canvas.Add<Fishing_UIManager>();
    const Prefab popup = PopupPrefab(canvas);

    GameObject* spawner = s.Object("Fishing_CreateFish", nullptr, {0, kSpawnerY, 0});
    auto* create = spawner->AddComponent<Fishing_CreateFish>();
    // Offsets from the spawner's own height: 0.2 + 1 = 1.2 for the top lane and 0.2 - 1.4 = -1.2
    // for the bottom one. Moving kSpawnerY shifts both.
    create->MinWideLake = 1;
    create->MaxWideLake = -1.4f;
    create->CreateFishNormalTime = 1.2f;
    create->CreateFishGoldTime = 5;
    create->CreateFishToxicTime = 3.5f;
    create->RightFishNormal = FishPrefab(kNormal, true);
    create->RightFishGold = FishPrefab(kGold, true);
    create->RightFishToxic = FishPrefab(kToxic, true);
    create->LeftFishNormal = FishPrefab(kNormal, false);
    create->LeftFishGold = FishPrefab(kGold, false);
    create->LeftFishToxic = FishPrefab(kToxic, false);

    BuildHook(s, true, canvas.Get<engine::Canvas>(), popup);
    BuildHook(s, false, canvas.Get<engine::Canvas>(), popup);
}

void RegisterFishingScene() {
    engine::SceneManager::Register(kFishingScene, BuildFishingScene);
}

}  // namespace games
