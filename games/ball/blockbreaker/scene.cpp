/*
 * Assembles the duel's scene in code: small helpers make brick and ball prefabs, walls and
 * paddles, and one builder creates the objects and links them through their public fields. A
 * prefab here is a recipe that runs later, each time a brick or ball is made, so it carries its
 * sprites and sounds with it. Creation order matters, because an object must exist before another
 * can point to it. The ball spawner needs both paddles and the blue paddle needs the spawner, so
 * that last link is set once all three exist.
 */
#include "games/ball/blockbreaker/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/ball/blockbreaker/balls.h"
#include "games/ball/blockbreaker/bricks.h"
#include "games/ball/blockbreaker/game_manager.h"
#include "games/ball/blockbreaker/paddles.h"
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
constexpr float kBallRadius = 0.13f;
// Looks are drawn at 100 to the world unit: a brick's is 64 by 50, and a ball's is 200 × 0.13 = 26
// across. Paddles and balls take their collider from the same constants, so image and contact
// shape change together.
const Vector2 kBrickSize{0.64f, 0.5f};
const Vector2 kPaddleSize{1.3f, 0.22f};
// The gaps are in use: the middle dashes sit at 1, above the table halves, and the brick numbers
// at 3, above their bricks but under the paddles.
constexpr int kOrderTable = 0, kOrderBrick = 2, kOrderPaddle = 4, kOrderBall = 5;
// Balls lose nothing: every bounce keeps their speed.
const engine::PhysicsMaterial2D kLossless{"BlockBreakerLossless", 0.0f, 1.0f};
// Keeps a pointer to kLossless, so the material must outlive every ball; both are constants at
// namespace scope.
const FloatingCircleOptions kBallBody{.Radius = kBallRadius, .Material = &kLossless};

Prefab BrickPrefab(bool blue) {
    const std::string side = blue ? "Blue" : "Red";
    // The looks for 1 to 4 hits left, darker with every hit still needed.
    const char* shades[2][4] = {{"#F0684B", "#D4533A", "#B3402B", "#8A2E1E"},
                                {"#8C91D6", "#6A70BD", "#4F559E", "#363B78"}};
    // Index h holds the look for h + 1 hits left, and the look's name carries h + 1 as well: blue
    // with three hits left is index 2, "BlockBreaker_BlueBrick3", #4F559E.
    std::vector<SpritePtr> looks;
    for (int h = 0; h < 4; ++h)
        looks.push_back(Look("BlockBreaker_" + side + "Brick" + std::to_string(h + 1),
                             kBrickSize * 100, SpriteShape::Rounded, shades[blue ? 1 : 0][h]));
    // The recipe runs after this function has returned, so it captures by value; a reference to
    // `looks` or `side` would dangle.
    return Prefab{"BlockBreaker_" + side + "Breaker", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go =
                          s.Sprite(side + "Breaker", looks[0], {}, parent, kOrderBrick);
                      // The number is a child of the brick, so it moves and hides with it, and
                      // blue's half turn affects the text alone.
                      GameObject* label = s.Object("TextScore", go->transform());
                      // Blue's numbers read from the top end.
                      if (blue) label->transform()->SetLocalEulerAngles({0, 0, 180});
                      auto* text = label->AddComponent<engine::TextRenderer>();
                      text->CharacterSize = 0.26f;
                      text->SortingOrder = kOrderBrick + 1;
                      auto* brick = go->AddComponent<BlockBreaker_Breaker>();
                      brick->SpriteBreaker = go->GetComponent<engine::SpriteRenderer>();
                      brick->SpriteList = looks;
                      brick->TextScore = text;
                      return go;
                  }};
}

// The look and the three sounds are loaded once, outside the recipe, and shared by every ball made
// from it.
Prefab BallPrefab() {
    SpritePtr look = Look("BlockBreaker_Ball", 200 * kBallRadius, SpriteShape::Circle, "#FFFFFF");
    engine::AudioClip* wall = engine::AudioClip::Load("BlockBreaker_Wall", 0.1f);
    engine::AudioClip* brick = engine::AudioClip::Load("BlockBreaker_Brick", 0.1f);
    engine::AudioClip* paddle = engine::AudioClip::Load("BlockBreaker_Paddle", 0.1f);
    return Prefab{"BlockBreaker_Ball", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("Ball", look, {}, parent, kOrderBall);
                      auto* rb = AddFloatingCircle(go, kBallBody).Body;
                      auto* ball = go->AddComponent<BlockBreaker_Ball>();
                      ball->Rb2D = rb;
                      ball->SpriteRendererBall = go->GetComponent<engine::SpriteRenderer>();
                      ball->TiengBongChamBoder = wall;
                      ball->TiengBongChamBreaker = brick;
                      ball->TiengBongChamPlayer = paddle;
                      return go;
                  }};
}

// A solid wall returns a ball at full speed through the lossless material; a trigger lets it pass
// and only reports the contact.
GameObject* Wall(engine::SceneMaker& s, const std::string& name, Vector2 at, Vector2 size,
                 bool trigger) {
    return WallBox(s, name, nullptr, {at.x, at.y, 0}, size,
                   {.Material = &kLossless, .IsTrigger = trigger});
}

// `T` picks the behaviour while `red` picks the name, colour and end of the table, so the two
// arguments must agree. Both lines come from the one kLineY, which keeps the ends symmetric.
template <class T>
T* Paddle(engine::SceneMaker& s, bool red) {
    const std::string name = red ? "RedPlayer" : "BluePlayer";
    GameObject* go =
        s.Sprite(name,
                 Look("BlockBreaker_" + name, kPaddleSize * 100, SpriteShape::Rounded,
                      red ? "#F0684B" : "#6A70BD"),
                 {0, red ? -BlockBreaker_RedPlayer::kLineY : BlockBreaker_RedPlayer::kLineY, 0},
                 nullptr, kOrderPaddle);
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    // Kinematic, so a ball's hit cannot push the paddle off its line; only code moves it.
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->SetSize(kPaddleSize);
    c->SetSharedMaterial(kLossless);
    return go->AddComponent<T>();
}

void BuildTable(engine::SceneMaker& s) {
    s.Sprite("RedHalf", Look("BlockBreaker_RedHalf", {1200, 500}, SpriteShape::Rect, "#2A2130"),
             {0, -2.5f, 0}, nullptr, kOrderTable);
    s.Sprite("BlueHalf", Look("BlockBreaker_BlueHalf", {1200, 500}, SpriteShape::Rect, "#20243A"),
             {0, 2.5f, 0}, nullptr, kOrderTable);
    // Fifteen dashes centred from -2.8 to 2.8, each 0.24 long and 0.4 apart, which leaves gaps of
    // 0.16.
    for (int i = -7; i <= 7; ++i)
        s.Sprite("MidLine", Look("BlockBreaker_Dash", {24, 5}, SpriteShape::Rect, "#5A6078"),
                 {0.4f * static_cast<float>(i), 0, 0}, nullptr, kOrderTable + 1);
}
}  // namespace

void BuildBlockBreakerScene() {
    framework::GameShellOptions o;
    o.Title = "Block Breaker";
    o.Background = Color::Hex("#1C1F2B");
    o.TutorialSteps = {{"Slide your finger to move your paddle", 3},
                       {"Bounce your ball into your own wall of bricks", 3},
                       {"The number on a brick tells how many hits it still takes", 3},
                       {"Break your whole wall first to win!", 3}};
    framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    s.Object("BlockBreaker_GameManager")->AddComponent<BlockBreaker_GameManager>();
    BuildTable(s);

    // Each side wall is 1 wide, so with its centre at 3.3 its inner face stands at 2.8. The height
    // of 12 runs past both ends of the table halves, which stop at 5.
    GameObject* left = Wall(s, "BorderLeft", {-3.3f, 0}, {1, 12}, false);
    GameObject* right = Wall(s, "BorderRight", {3.3f, 0}, {1, 12}, false);
    auto* fit = s.Object("BlockBreaker_FitBorder")->AddComponent<BlockBreaker_FitBorder>();
    fit->LeftBorder = left;
    fit->RightBorder = right;
    // A ball past a paddle is lost once it is out of sight.
    Wall(s, "BorderTop", {0, 5.6f}, {20, 1}, true);
    // Like the top one, its near face is at 5.6 - 0.5 = 5.1, well behind the paddle line at 4.25;
    // a ball of radius 0.13 touches it once its centre passes 4.97.
    Wall(s, "BorderDown", {0, -5.6f}, {20, 1}, true);

    auto* walls = s.Object("BlockBreaker_SpawnBreaker")->AddComponent<BlockBreaker_SpawnBreaker>();
    walls->BreakerPrefabs = BrickPrefab(false);
    walls->BlueBreakerPrefabs = BrickPrefab(true);

    auto* red = Paddle<BlockBreaker_RedPlayer>(s, true);
    auto* blue = Paddle<BlockBreaker_BluePlayer>(s, false);
    auto* balls = s.Object("BlockBreaker_SpawnBall")->AddComponent<BlockBreaker_SpawnBall>();
    balls->BallPrefab = BallPrefab();
    balls->SpawnBreaker = walls;
    balls->RedPlayer = red->transform();
    balls->BluePlayer = blue->transform();
    // Same diameter as the white look in the prefab, so changing a ball's sprite to its side's
    // colour keeps the image matched to the collider.
    balls->SpriteRedBall =
        Look("BlockBreaker_RedBall", 200 * kBallRadius, SpriteShape::Circle, "#FFB3A3");
    balls->SpriteBlueBall =
        Look("BlockBreaker_BlueBall", 200 * kBallRadius, SpriteShape::Circle, "#BFC3F5");
    blue->SpawnBall = balls;
}

void RegisterBlockBreakerScene() {
    engine::SceneManager::Register(kBlockBreakerScene, BuildBlockBreakerScene);
}

}  // namespace games
