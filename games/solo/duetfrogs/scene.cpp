#include "games/solo/duetfrogs/scene.h"

#include <cmath>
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
#include "games/common/scene_looks.h"
#include "games/solo/duetfrogs/flies.h"
#include "games/solo/duetfrogs/frogs.h"
#include "games/solo/duetfrogs/game_manager.h"
#include "games/solo/duetfrogs/scenery.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Texture2D;
using engine::Transform;
using engine::Ui;
using engine::Vector2;

// Sorting orders, back to front.
constexpr int kOrderWater = 0, kOrderLeaf = 1, kOrderFly = 3, kOrderFrog = 4, kOrderLine = 5;
// The progress line sits at the top, in the middle (clear of the exit button).
constexpr float kLineY = 4.3f;

const Color kPond = Color::Hex("#1F4E5A");

// A small painted picture: filled ellipses, later ones over earlier ones.
struct Blob {
    float Cx, Cy, Rx, Ry;  // fractions of the picture
    Color Colour;
};
SpritePtr Painted(const std::string& name, int w, int h, float pixelsPerUnit,
                  const std::vector<Blob>& blobs) {
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->Name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c(0, 0, 0, 0);
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            for (const Blob& b : blobs) {
                const float dx = (u - b.Cx) / b.Rx, dy = (v - b.Cy) / b.Ry;
                if (dx * dx + dy * dy <= 1) c = b.Colour;
            }
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    auto sprite = Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                 {0.5f, 0.5f}, pixelsPerUnit);
    sprite->Name = name;
    return sprite;
}

// A frog seen from above, its eyes and mouth on the right: unmirrored it faces right.
SpritePtr FrogLook(const std::string& name, Color skin) {
    const Color eye = Color::white(), pupil = Color::Hex("#1B1B1B"), belly = skin.WithAlpha(1);
    const Color dark(skin.r * 0.7f, skin.g * 0.7f, skin.b * 0.7f, 1);
    return Painted(name, 96, 76, 96,
                   {{0.18f, 0.22f, 0.16f, 0.14f, dark},   // back legs
                    {0.18f, 0.78f, 0.16f, 0.14f, dark},
                    {0.48f, 0.5f, 0.36f, 0.42f, belly},  // body
                    {0.74f, 0.5f, 0.2f, 0.3f, belly},    // head
                    {0.8f, 0.76f, 0.1f, 0.14f, eye},
                    {0.8f, 0.24f, 0.1f, 0.14f, eye},
                    {0.84f, 0.76f, 0.05f, 0.07f, pupil},
                    {0.84f, 0.24f, 0.05f, 0.07f, pupil},
                    {0.93f, 0.5f, 0.03f, 0.16f, Color::Hex("#E86B6B")}});  // mouth
}

// Two frames of a fly, wings up and down (drawn head up; flies fall turned over).
std::vector<SpritePtr> FlyFrames(const std::string& name, Color body) {
    const Color wing(0.9f, 0.95f, 1, 0.85f);
    std::vector<SpritePtr> frames;
    frames.push_back(Painted(name + "_0", 40, 40, 80,
                             {{0.28f, 0.62f, 0.22f, 0.3f, wing},
                              {0.72f, 0.62f, 0.22f, 0.3f, wing},
                              {0.5f, 0.45f, 0.2f, 0.32f, body},
                              {0.5f, 0.8f, 0.14f, 0.12f, body}}));
    frames.push_back(Painted(name + "_1", 40, 40, 80,
                             {{0.22f, 0.42f, 0.24f, 0.18f, wing},
                              {0.78f, 0.42f, 0.24f, 0.18f, wing},
                              {0.5f, 0.45f, 0.2f, 0.32f, body},
                              {0.5f, 0.8f, 0.14f, 0.12f, body}}));
    return frames;
}

template <class FlyT>
Prefab FlyPrefab(const std::string& name, std::vector<SpritePtr> frames) {
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite(name, frames[0], {}, parent, kOrderFly);
                      auto* body = go->AddComponent<engine::Rigidbody2D>();
                      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                      body->SetGravityScale(0);
                      auto* fly = go->AddComponent<FlyT>();
                      fly->SelfRigidbody2D = body;
                      fly->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
                      fly->SpriteAnimationList = frames;
                      return go;
                  }};
}

Prefab WaterPrefab() {
    const SpritePtr look =
        Sprite::Named("DuetFrogs_Water", {26, 26}, SpriteShape::Circle, Color(0.75f, 0.9f, 0.95f, 0.25f));
    return Prefab{"Water", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite("Water", look, {}, parent, kOrderWater);
                      auto* body = go->AddComponent<engine::Rigidbody2D>();
                      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                      body->SetGravityScale(0);
                      go->AddComponent<DuetFrogs_Water>()->SelfRigidbody2D = body;
                      return go;
                  }};
}

template <class FrogT>
FrogT* Frog(engine::SceneMaker& s, const std::string& name, Color skin, bool mirrored) {
    GameObject* go = s.Sprite(name, FrogLook("DuetFrogs_" + name, skin), {0, -2, 0}, nullptr, kOrderFrog);
    auto* frog = go->AddComponent<FrogT>();
    frog->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    frog->SelfSpriteRenderer->FlipX = mirrored;
    return frog;
}

void BuildProgress(engine::SceneMaker& s) {
    // The track the line fills, and the line itself growing to the right from its left end.
    auto track = Sprite::Placeholder("DuetFrogs_LineTrack", {100, 100}, SpriteShape::Rounded,
                                     Color(1, 1, 1, 0.18f));
    GameObject* back = s.Sprite("ScoreLineTrack", track, {0, kLineY, 0}, nullptr, kOrderLine);
    auto* backRenderer = back->GetComponent<engine::SpriteRenderer>();
    backRenderer->DrawMode = engine::SpriteDrawMode::Sliced;
    backRenderer->Size = {DuetFrogs_SpawnFly::kMaxWidth + 0.08f, DuetFrogs_ScoreLine::kHeight + 0.08f};

    auto fill = Sprite::Placeholder("DuetFrogs_Line", {100, 100}, SpriteShape::Rounded,
                                    Color::Hex("#F0684B"));
    fill->Pivot = {0, 0.5f};
    GameObject* line = s.Sprite("ScoreLine", fill, {-DuetFrogs_SpawnFly::kMaxWidth / 2, kLineY, 0},
                                nullptr, kOrderLine + 1);
    auto* renderer = line->GetComponent<engine::SpriteRenderer>();
    renderer->DrawMode = engine::SpriteDrawMode::Sliced;
    renderer->Size = {0, DuetFrogs_ScoreLine::kHeight};
    line->AddComponent<DuetFrogs_ScoreLine>()->SelfSpriteRenderer = renderer;
}
}  // namespace

void BuildDuetFrogsScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::SinglePlayer;
    o.Title = "Duet Frogs";
    o.Background = kPond;
    o.TutorialSteps = {
        {"Two frogs, two fingers: slide in the bottom left to steer the left frog, in the "
         "bottom right for the right one",
         3},
        {"Flies fall in time with the music: be under each one as it reaches your frog", 3},
        {"Catch every fly to fill the line at the top. A fly that gets past stops the song: "
         "one revive a turn",
         3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    s.Object("DuetFrogs_GameManager")->AddComponent<DuetFrogs_GameManager>();

    // The pond: drifting ripples and the two leaves.
    s.Object("DuetFrogs_SpawnWater")->AddComponent<DuetFrogs_SpawnWater>()->Water = WaterPrefab();
    const SpritePtr pad = Sprite::Named("DuetFrogs_Leaf", {170, 150}, SpriteShape::Circle,
                                        Color::Hex("#4E9A4B"));
    auto* leaves = s.Object("DuetFrogs_Leaf")->AddComponent<DuetFrogs_Leaf>();
    leaves->LeftLeaf = s.Sprite("LeftLeaf", pad, {-1.4f, -2.5f, 0}, nullptr, kOrderLeaf);
    leaves->RightLeaf = s.Sprite("RightLeaf", pad, {1.4f, -2.5f, 0}, nullptr, kOrderLeaf);

    // The frogs face the middle at first.
    Frog<DuetFrogs_LeftFrog>(s, "LeftFrog", Color::Hex("#7BC043"), false);
    Frog<DuetFrogs_RightFrog>(s, "RightFrog", Color::Hex("#43B8C0"), true);

    auto* spawner = s.Object("DuetFrogs_SpawnFly")->AddComponent<DuetFrogs_SpawnFly>();
    spawner->LeftFly =
        FlyPrefab<DuetFrogs_LeftFly>("LeftFly", FlyFrames("DuetFrogs_LeftFly", Color::Hex("#2E2A24")));
    spawner->RightFly =
        FlyPrefab<DuetFrogs_RightFly>("RightFly", FlyFrames("DuetFrogs_RightFly", Color::Hex("#2A2440")));
    spawner->AudioClipTemp = engine::AudioClip::Silent("DuetFrogs_Temp", 0.1f);

    BuildProgress(s);
    Ui canvas = s.Canvas("DuetFrogsCanvas", 0);
    Ui score = s.Text(canvas, "ScoreText", "<color=#F0684B>0</color>", 96, Color::white());
    score.Anchor({0.5f, 1}).Pos(0, -250).Size(400, 120);
    score.Raycast(false);
    s.Object("DuetFrogs_ScoreText")->AddComponent<DuetFrogs_ScoreText>()->ScoreText =
        score.Get<engine::Text>();
    s.Object("DuetFrogs_RevivePopup")->AddComponent<DuetFrogs_RevivePopup>();
}

void RegisterDuetFrogsScene() {
    engine::SceneManager::Register(kDuetFrogsScene, BuildDuetFrogsScene);
}

}  // namespace games
