/*
 * Assembles the DuetFrogs scene in code: pictures, objects, components and the references between
 * them. BuildDuetFrogsScene lays the shell first, then adds the manager, pond, frogs, fly spawner,
 * progress line and score. Frogs, leaves and the line are made at once, while flies and ripples
 * are only described as prefabs, which the spawners turn into objects during play. Components get
 * their renderer, body or prefab through public fields filled in here.
 */
#include "games/solo/duetfrogs/scene.h"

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
using engine::Transform;
using engine::Ui;
using engine::Vector2;

// Sorting orders, back to front.
constexpr int kOrderWater = 0, kOrderLeaf = 1, kOrderFly = 3, kOrderFrog = 4, kOrderLine = 5;
// The progress line sits at the top, in the middle (clear of the exit button).
constexpr float kLineY = 4.3f;

const Color kPond = Color::Hex("#1F4E5A");

// A picture drawn at `pixels`, `pixelsPerUnit` of them to a world unit.
SpritePtr Drawn(const std::string& name, Vector2 pixels, float pixelsPerUnit, Color colour) {
    // World size is pixels over pixelsPerUnit: a frog of 96 by 76 at 96 is 1 unit wide and about
    // 0.79 high, a fly of 40 by 40 at 80 is half a unit across.
    SpritePtr sprite = Sprite::Named(name, pixels, SpriteShape::Circle, colour);
    sprite->PixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// A frog seen from above, its eyes and mouth on the right: unmirrored it faces right.
SpritePtr FrogLook(const std::string& name, Color skin) { return Drawn(name, {96, 76}, 96, skin); }

// Two frames of a fly, wings up and down (drawn head up; flies fall turned over).
std::vector<SpritePtr> FlyFrames(const std::string& name, Color body) {
    return {Drawn(name + "_0", {40, 40}, 80, body), Drawn(name + "_1", {40, 40}, 80, body)};
}

template <class FlyT>
Prefab FlyPrefab(const std::string& name, std::vector<SpritePtr> frames) {
    // Captured by value, because the prefab outlives this call and still needs the name and frames
    // for flies made later. `frames` must hold at least one sprite: the first is what a new fly
    // shows.
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Sprite(name, frames[0], {}, parent, kOrderFly);
                      auto* body = go->AddComponent<engine::Rigidbody2D>();
                      // Kinematic with no gravity, so the fall keeps the steady speed its script
                      // sets and can stay in step with the music.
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

// FrogT decides the side; both frogs are made at the same point, x 0 and y -2. The object's name
// matters too, because the test support finds them as LeftFrog and RightFrog.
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
    // Both drawn sliced: their round ends keep their size at any length.
    auto track = Sprite::Named("DuetFrogs_LineTrack", {100, 100}, SpriteShape::Rounded,
                               Color(1, 1, 1, 0.18f));
    // Only a sprite with a texture gets a border. Its 10 pixels of the 100 on each side are what
    // sliced drawing leaves unstretched.
    if (track->HasTexture()) track->Border = {10, 10, 10, 10};
    GameObject* back = s.Sprite("ScoreLineTrack", track, {0, kLineY, 0}, nullptr, kOrderLine);
    auto* backRenderer = back->GetComponent<engine::SpriteRenderer>();
    backRenderer->DrawMode = engine::SpriteDrawMode::Sliced;
    // 0.08 more than a full line in both directions, which leaves a rim of 0.04 on every side.
    backRenderer->Size = {DuetFrogs_SpawnFly::kMaxWidth + 0.08f, DuetFrogs_ScoreLine::kHeight + 0.08f};

    auto fill = Sprite::Named("DuetFrogs_Line", {100, 100}, SpriteShape::Rounded, Color::Hex("#F0684B"));
    if (fill->HasTexture()) fill->Border = {10, 10, 10, 10};
    // With the pivot at the middle of the left end, a wider Size grows only to the right. Placed
    // at minus half of kMaxWidth, a full line ends at plus half, centred on the track.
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
    // Only starting places: DuetFrogs_Leaf moves both leaves in Start to 2.5 times the screen's
    // aspect, about 1.41 at 9 by 16.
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
    // A tenth of a second of silence that plays before the level's track. The timeline test counts
    // it by this name.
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
    // Hands over the builder, not a built scene, so this has to come before the scene is opened by
    // name, as DuetFrogsApp does.
    engine::SceneManager::Register(kDuetFrogsScene, BuildDuetFrogsScene);
}

}  // namespace games
