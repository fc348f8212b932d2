/*
 * Assembles the match in code and wires its parts together by pointer. BuildSlingPuckScene lays
 * the shell first, then the game manager, table, outer walls, slings, coin spawner and tutorial
 * display. Sling and CoinPrefab build either side from one body, the bool choosing names, colours
 * and signs, so their type argument and bool must name the same side. No playing coin is placed
 * here: the spawner receives two prefabs, whose builders run later, along with both slings.
 */
#include "games/ball/slingpuck/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/ball/slingpuck/coins.h"
#include "games/ball/slingpuck/game_manager.h"
#include "games/ball/slingpuck/slings.h"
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
using engine::Vector2;

// Scene values, world units.
constexpr float kCoinRadius = 0.38f;
constexpr float kSlingY = 3.2f;       // the bands at ±3.2
constexpr float kOpening = 1.3f;      // the gap in the middle wall
constexpr float kMiddleWall = 0.2f;   // its thickness
constexpr float kBandBehind = 0.38f;  // the band's middle sits this far behind a coin
constexpr float kBandReach = 4.9f;    // how far back the band stretches
constexpr int kOrderTable = 0, kOrderWall = 1, kOrderSling = 3, kOrderCoin = 5;
// Drawn over the shell's panels, for the how-to-play display.
constexpr int kOrderTutorial = framework::kShellSortingOrder + 10;
const engine::PhysicsMaterial2D kCoinMaterial{"SlingPuckCoin", 0.0f, 0.8f};
const engine::PhysicsMaterial2D kWallMaterial{"SlingPuckWall", 0.0f, 0.8f};
const FloatingCircleOptions kCoinBody{.Radius = kCoinRadius, .Material = &kCoinMaterial};
// Coins carry this list in Border, so its entries have to match the names passed to Wall; the one
// MiddleWall entry stands for both halves.
const std::vector<std::string> kBorderNames{"LeftBorder", "RightBorder", "TopBorder",
                                            "BottomBorder", "MiddleWall"};

// The look and clips are loaded once here, while the returned lambda builds a coin per call. It
// captures by value because it outlives these locals. Looks are sized in pixels at 100 to the
// unit, so 200 times the 0.38 radius gives 76 pixels, a disc 0.76 units across.
template <class T>
Prefab CoinPrefab(bool red) {
    const std::string name = red ? "RedCoin" : "BlueCoin";
    SpritePtr look = Look("SlingPuck_" + name, 200 * kCoinRadius, SpriteShape::Circle,
                          red ? "#F0684B" : "#6A70BD");
    engine::AudioClip* score = engine::AudioClip::Load("SlingPuck_Score", 0.6f);
    engine::AudioClip* shot = engine::AudioClip::Load("SlingPuck_Shot", 0.2f);
    engine::AudioClip* coin = engine::AudioClip::Load("SlingPuck_CoinHit", 0.1f);
    engine::AudioClip* wall = engine::AudioClip::Load("SlingPuck_WallHit", 0.1f);
    // Named after its side: contacts and sounds read it (pooled copies keep the word).
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite(name, look, {}, parent, kOrderCoin);
                      // One order above the coin, or the disc could cover it; 120 against 200
                      // makes the ring 0.6 of the coin's width.
                      s.Sprite("Ring",
                               Look("SlingPuck_CoinRing", 120 * kCoinRadius, SpriteShape::Circle,
                                    Color(1, 1, 1, 0.35f)),
                               {}, go->transform(), kOrderCoin + 1);
                      auto* rb = AddFloatingCircle(go, kCoinBody).Body;
                      auto* coinC = go->AddComponent<T>();
                      coinC->SelfRigidbody2D = rb;
                      coinC->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
                      coinC->Score = score;
                      coinC->Shot = shot;
                      coinC->CollisionWithCoin = coin;
                      coinC->CollisionWithBorder = wall;
                      coinC->Border = kBorderNames;
                      return go;
                  }};
}

// An empty hex gives a bare object with a collider and nothing drawn, as for the four outer
// borders. The collider takes its size in units and the sprite in pixels, so {10, 0.2} is drawn
// 1000 by 20 and the two cover the same area.
GameObject* Wall(engine::SceneMaker& s, const std::string& name, Vector2 at, Vector2 size,
                 const std::string& hex = "") {
    GameObject* go =
        hex.empty() ? s.Object(name, nullptr, {at.x, at.y, 0})
                    : s.Sprite(name, Look("SlingPuck_" + name, size * 100, SpriteShape::Rect, hex),
                               {at.x, at.y, 0}, nullptr, kOrderWall);
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    c->SetSharedMaterial(kWallMaterial);
    return go;
}

// The band's middle may move only away from the middle wall: from -3.2 down to -4.9 for red, from
// 3.2 up to 4.9 for blue. A red coin at y -4 puts it at -4.38; one at -4.7 asks for -5.08 and is
// held at -4.9; one at -2 asks for -2.38 and leaves it at -3.2.
template <class T>
T* Sling(engine::SceneMaker& s, bool red, Color colour) {
    const float y = red ? -kSlingY : kSlingY;
    GameObject* go = s.Object(red ? "RedSling" : "BlueSling");
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->SetWidth(0.09f, 0.09f);
    line->SetColors(colour, colour);
    line->SortingOrder = kOrderSling;
    GameObject* centre = s.Object("LineCenter", go->transform(), {0, y, 0});
    auto* sling = go->AddComponent<T>();
    sling->SelfLineRenderer = line;
    sling->LineCenter = centre->transform();
    sling->SlingPosY = y;
    sling->Temp = red ? -kBandBehind : kBandBehind;
    // The rest height is red's upper limit but blue's lower one, because the clamp needs the
    // smaller bound as its minimum.
    sling->MinLineCenterPosY = red ? -kBandReach : y;
    sling->MaxLineCenterPosY = red ? y : kBandReach;
    return sling;
}

void BuildTable(engine::SceneMaker& s) {
    s.Sprite("RedHalf", Look("SlingPuck_RedHalf", {1200, 520}, SpriteShape::Rect, "#3A2A2A"),
             {0, -2.6f, 0}, nullptr, kOrderTable);
    s.Sprite("BlueHalf", Look("SlingPuck_BlueHalf", {1200, 520}, SpriteShape::Rect, "#262B45"),
             {0, 2.6f, 0}, nullptr, kOrderTable);
    // The middle wall and its opening.
    const float half = kOpening / 2;
    // Each half is 10 long, so its centre lies 5 beyond the gap's edge: the left spans -10.65 to
    // -0.65, the right 0.65 to 10.65. The gap leaves a 0.76 wide coin 0.54 to spare.
    Wall(s, "MiddleWall", {-half - 5, 0}, {10, kMiddleWall}, "#C9B28A");
    Wall(s, "MiddleWall", {half + 5, 0}, {10, kMiddleWall}, "#C9B28A");
    // Where a coin scores: past these lines on the other side.
    for (float y : {0.5f, -0.5f})
        s.Sprite("CrossLine", Look("SlingPuck_CrossLine", {1200, 3}, SpriteShape::Rect, "#55596B"),
                 {0, y, 0}, nullptr, kOrderTable + 1);
}

// The component sits on the holder and only the child Display is switched, so hiding the picture
// does not switch off the component that must show it again.
void BuildTutorial(engine::SceneMaker& s) {
    GameObject* holder = s.Object("SlingPuck_SlingTutorial");
    auto* tutorial = holder->AddComponent<SlingPuck_SlingTutorial>();
    GameObject* display = s.Object("Display", holder->transform());
    auto line = [&](const char* name, Color colour) {
        GameObject* go = s.Object(name, display->transform());
        auto* l = go->AddComponent<engine::LineRenderer>();
        l->SetWidth(0.09f, 0.09f);
        l->SetColors(colour, colour);
        l->SortingOrder = kOrderTutorial;
        return l;
    };
    tutorial->RedLineRenderer = line("RedLine", framework::kRedSide);
    tutorial->BlueLineRenderer = line("BlueLine", framework::kBlueSide);
    // Red's coin, pulled back with the band's middle behind it, then let go.
    GameObject* coin =
        s.Sprite("TutorialCoin",
                 Look("SlingPuck_TutorialCoin", 200 * kCoinRadius, SpriteShape::Circle, "#F0684B"),
                 {0.6f, -3.6f, 0}, display->transform(), kOrderTutorial + 1);
    // The heights -4 and 4 repeat those at which SlingPuck_SlingTutorial::Start puts the bands'
    // ends; changing them here alone would leave the bands bent at rest.
    GameObject* centre = s.Object("RedLineCenter", display->transform(), {0.6f, -4, 0});
    GameObject* blueCentre = s.Object("BlueLineCenter", display->transform(), {0, 4, 0});
    using framework::AnimationType;
    auto* pull = centre->AddComponent<framework::TutorialElement_Transform>();
    pull->TutorialStep = 0;
    // The first move has the same ease and timings as the coin's below, so the two travel
    // together, 0.4 apart: -4 under -3.6 at the start, -4.7 under -4.3 when pulled.
    pull->ListTweenData = {
        {AnimationType::Move, engine::Ease::InOutSine, {0.3f, -4.7f, 0}, 0.8f, 0.3f},
        {AnimationType::Move, engine::Ease::OutQuad, {0.6f, -4, 0}, 0.15f, 0.4f}};
    auto* coinPull = coin->AddComponent<framework::TutorialElement_Transform>();
    coinPull->TutorialStep = 0;
    // The shot runs straight from (0.3, -4.3) to (-0.2, 1.5) and crosses y 0 near x -0.07, so the
    // coin's 0.38 radius still fits inside the gap's ±0.65. New end points need the same check.
    coinPull->ListTweenData = {
        {AnimationType::Move, engine::Ease::InOutSine, {0.3f, -4.3f, 0}, 0.8f, 0.3f},
        {AnimationType::Move, engine::Ease::OutQuad, {-0.2f, 1.5f, 0}, 0.6f, 0.4f}};
    tutorial->RedLineCenter = centre->transform();
    tutorial->BlueLineCenter = blueCentre->transform();
    tutorial->Display = display;
}
}  // namespace

void BuildSlingPuckScene() {
    framework::GameShellOptions o;
    o.Title = "Sling Puck";
    o.Background = Color::Hex("#1E2230");
    o.TutorialSteps = {{"Hold your puck, pull it back against your band and let go", 3},
                       {"Shoot it through the gap in the middle wall", 3},
                       {"Every puck that gets across scores; a new one comes to you", 3},
                       {"First to 5 wins!", 3}};
    framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    auto* gm = s.Object("SlingPuck_GameManager")->AddComponent<SlingPuck_GameManager>();
    // Keep this equal to the number in the last tutorial step.
    gm->WinScores = 5;
    BuildTable(s);

    auto* fit = s.Object("SlingPuck_FitBorder")->AddComponent<SlingPuck_FitBorder>();
    fit->LeftBorder = Wall(s, "LeftBorder", {-3.3f, 0}, {1, 12});
    fit->RightBorder = Wall(s, "RightBorder", {3.3f, 0}, {1, 12});
    fit->TopWall = Wall(s, "TopBorder", {0, 5.5f}, {12, 1});
    fit->BottomWall = Wall(s, "BottomBorder", {0, -5.5f}, {12, 1});

    auto* red = Sling<SlingPuck_RedSling>(s, true, framework::kRedSide);
    auto* blue = Sling<SlingPuck_BlueSling>(s, false, framework::kBlueSide);
    // Made after the slings, since it keeps pointers to both.
    auto* spawn = s.Object("SlingPuck_SpawnCoin")->AddComponent<SlingPuck_SpawnCoin>();
    spawn->RedCoin = CoinPrefab<SlingPuck_RedCoin>(true);
    spawn->BlueCoin = CoinPrefab<SlingPuck_BlueCoin>(false);
    spawn->RedSling = red;
    spawn->BlueSling = blue;
    BuildTutorial(s);
}

void RegisterSlingPuckScene() {
    engine::SceneManager::Register(kSlingPuckScene, BuildSlingPuckScene);
}

}  // namespace games
