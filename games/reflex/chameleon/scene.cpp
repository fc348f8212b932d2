/*
 * Builds the whole Chameleon scene in code and registers it by name. The builder lays the shared
 * game shell first, then adds the match manager, the turning disc with its beetles, a tongue and a
 * chameleon for each side, and the canvas for the floating scores. Small helpers make one piece
 * each, and the builder joins the pieces by setting their public fields, so speeds, beetle lists
 * and tongues are handed out here. Disc and tongues are sized from the screen's aspect. Blue gets
 * the same parts as red, placed at the top and turned by 180 degrees.
 */
#include "games/reflex/chameleon/scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/common/scene_looks.h"
#include "games/reflex/chameleon/chameleons.h"
#include "games/reflex/chameleon/game_manager.h"
#include "games/reflex/chameleon/turntable.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;

// Scene values (world units).
constexpr float kDiscRadius = 2.25f;
constexpr float kRingRadius = 1.8f;  // where the beetles ride
constexpr float kBeetleRadius = 0.32f;
constexpr float kStartSpeed = 0.22f;  // turns a second, 0.354 after the speed-ups
constexpr float kTongueSpeed = 0.2f;
constexpr float kTongueWidth = 0.24f;
constexpr float kTongueArtLength = 1.68f;  // the tongue's length on a 9:16 screen
constexpr float kChameleonY = 4.4f;
constexpr int kWinScore = 10;
// The score line's band along the left edge is 98 of the 1080 canvas units across.
constexpr float kScoreBand = 98.0f / 1080.0f;
// Higher orders draw on top: a tongue covers the beetles it meets, and the chameleon covers the
// tongue's root.
constexpr int kOrderDisc = 1, kOrderBeetle = 2, kOrderTongue = 3, kOrderChameleon = 4;

// Name completes the picture's name (Chameleon_Toxic). Score has to agree with the tutorial's
// wording and with Chameleon_OniKabuto::ScoreText, since both spell the points out.
struct BeetleKind {
    OniKabutoEnum Kind;
    int Score;
    const char* Name;
    const char* Colour;
};
constexpr BeetleKind kNormal{OniKabutoEnum::Normal, 1, "Normal", "#3D5A3A"};
constexpr BeetleKind kToxic{OniKabutoEnum::Toxic, -1, "Toxic", "#7B4FB8"};
constexpr BeetleKind kLuxury{OniKabutoEnum::Luxury, 3, "Luxury", "#C5B221"};

// The beetle is a child of the disc, so it turns and shrinks with it. Angles are degrees
// counter-clockwise from the right: 90 gives (0, 1.8), 180 gives (-1.8, 0).
Chameleon_OniKabuto* Beetle(engine::SceneMaker& s, Transform* disc, const std::string& name,
                            const BeetleKind& k, float angle) {
    const float a = angle * 3.14159265f / 180;
    GameObject* go =
        s.Sprite(name,
                 Look("Chameleon_" + std::string(k.Name), 2 * kBeetleRadius * 100,
                      SpriteShape::Circle, k.Colour),
                 {kRingRadius * std::cos(a), kRingRadius * std::sin(a), 0}, disc, kOrderBeetle);
    // Turns the beetle's own up axis away from the hub: at 90 degrees it stays unturned, at 0 it
    // turns by -90.
    go->transform()->SetLocalEulerAngles({0, 0, angle - 90});
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(kBeetleRadius);
    auto* b = go->AddComponent<Chameleon_OniKabuto>();
    b->OniKabutoEnum = k.Kind;
    b->Score = k.Score;
    return b;
}

// A side's tongue (a strip from its resting place towards the disc, its whole length
// the catching part) under its chameleon.
GameObject* Tongue(engine::SceneMaker& s, bool red, float length) {
    // The names matter: a beetle finds out who eats it by looking for TougeRed or TougeBlue in the
    // name of what touches it.
    GameObject* go = s.Object(red ? "TougeRed" : "TougeBlue", nullptr, {0, red ? -5.0f : 5.0f, 0});
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->SetSize({kTongueWidth, length});
    // The box is centred on its offset, so half the length makes it start at the root and end at
    // the tip. Blue's half turn lets the same offset serve both sides.
    area->SetOffset({0, length / 2});
    area->SetIsTrigger(true);
    // The picture is drawn at the length a 9:16 screen gives and stretched to this one's.
    GameObject* strip =
        s.Sprite("Strip",
                 Look("Chameleon_Tongue", {kTongueWidth * 100, kTongueArtLength * 100},
                      SpriteShape::Rounded, "#F27EA9"),
                 {0, length / 2, 0}, go->transform(), kOrderTongue);
    // Only the picture is scaled; the collider on the parent already has the true length. A length
    // of 1.26 gives 0.75.
    strip->transform()->SetLocalScale({1, length / kTongueArtLength, 1});
    return go;
}

// T needs the Tongue and Speed fields set here. Returning the exact type lets the caller set the
// clip field, which is named differently on each side.
template <class T>
T* Chameleon(engine::SceneMaker& s, bool red, GameObject* tongue) {
    const std::string side = red ? "Red" : "Blue";
    GameObject* go = s.Sprite("Chameleon" + side,
                              Look("Chameleon_" + side, 160, SpriteShape::Circle,
                                   red ? framework::kRedSide : framework::kBlueSide),
                              {0, red ? -kChameleonY : kChameleonY, 0}, nullptr, kOrderChameleon);
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* c = go->AddComponent<T>();
    c->Tongue = tongue;
    c->Speed = kTongueSpeed;
    return c;
}

// The prefab holds a recipe, not an object: the lambda builds a label under whatever parent it is
// given. It captures nothing and makes its own SceneMaker, so it can run after this function has
// returned. The text stays blank until Chameleon_ScoreText fills it in.
Prefab ScoreLabel() {
    return Prefab{"Chameleon_AddScore", [](Transform* parent) {
                      engine::SceneMaker s;
                      Ui label = s.Text(parent, "AddScore", "", 80, Color::white());
                      label.Size(260, 120).Raycast(false);
                      label.Go()->AddComponent<engine::Outline>()->EffectDistance = {3, -3};
                      return label.Go();
                  }};
}
}  // namespace

void BuildChameleonScene() {
    framework::GameShellOptions o;
    o.Title = "Chameleon";
    o.Background = Color::Hex("#24382D");
    o.TutorialSteps = {
        {"Touch your half to shoot your tongue at the beetles on the turning disc", 3},
        {"A green beetle gives 1 point, a purple one takes 1 away, a golden one gives 3", 3},
        {"One shot a second; first to " + std::to_string(kWinScore) + " points wins", 3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    // The disc and the score texts look this manager up in their Start and subscribe only if it
    // exists.
    auto* gm = s.Object("Chameleon_GameManager")->AddComponent<Chameleon_GameManager>();
    gm->WinScore = kWinScore;
    gm->EatGood = engine::AudioClip::Load("Chameleon_EatGood", 0.3f);
    gm->EatBad = engine::AudioClip::Load("Chameleon_EatBad", 0.3f);

    // The disc keeps clear of the score line on narrow screens: it shrinks to fit, and
    // the tongues reach just past its ring of beetles.
    const float r = engine::Screen::Aspect();
    // 5 * r is half the screen's width in world units; the score band comes off each side and 0.1
    // is left as a gap. At 9:16 that is 2.8125 * 0.8185 - 0.1 = 2.202, so fit is about 0.979. From
    // an aspect of about 0.574 upwards the disc keeps its full size.
    const float fit = std::min(1.0f, (5 * r * (1 - 2 * kScoreBand) - 0.1f) / kDiscRadius);
    GameObject* disc = s.Sprite(
        "Turntable", Look("Chameleon_Disc", 2 * kDiscRadius * 100, SpriteShape::Circle, "#A9794B"),
        {}, nullptr, kOrderDisc);
    disc->transform()->SetLocalScale({fit, fit, 1});
    s.Sprite("Hub", Look("Chameleon_DiscHub", 120, SpriteShape::Circle, "#7A5634"), {},
             disc->transform(), kOrderDisc);
    auto* table = disc->AddComponent<Chameleon_Turntable>();
    table->Speed = kStartSpeed;
    // The order matters: a luxury wave hides entry 3 and then counts two normal beetles and one
    // toxic, so entry 3 has to be a toxic one.
    table->ListOniKabuto = {Beetle(s, disc->transform(), "Beetle0", kNormal, 0),
                            Beetle(s, disc->transform(), "Beetle1", kToxic, 90),
                            Beetle(s, disc->transform(), "Beetle2", kNormal, 180),
                            Beetle(s, disc->transform(), "Beetle3", kToxic, 270)};
    // The luxury beetle rides between entries 3 and 0: a refill brings entry 3 back
    // while it is still there.
    table->LuxuryOniKabuto = Beetle(s, disc->transform(), "LuxuryBeetle", kLuxury, 315);
    // These two have to match the kinds in the list, because a refill waits for the normal count
    // to reach zero.
    table->OniKabutoNumber = 2;
    table->ToxicOniKabutoNumber = 2;

    // At full size the tip is to stop 1.55 from the centre, between a beetle's centre at 1.8 and
    // its inner edge at 1.48. A smaller fit moves the ring inwards and makes the tongue longer.
    const float length = Chameleon_Tongue::kReachY - fit * (kRingRadius - 0.25f);
    auto* red = Chameleon<Chameleon_Red>(s, true, Tongue(s, true, length));
    red->CathAudio = engine::AudioClip::Load("Chameleon_Shot", 0.2f);
    auto* blue = Chameleon<Chameleon_Blue>(s, false, Tongue(s, false, length));
    blue->CatchAudio = red->CathAudio;

    Ui canvas = s.Canvas("Chameleon_Scores", 50);
    auto* texts = canvas.Add<Chameleon_ScoreText>();
    texts->Canvas = canvas.Get<engine::Canvas>();
    texts->AddScore = ScoreLabel();
}

void RegisterChameleonScene() {
    engine::SceneManager::Register(kChameleonScene, BuildChameleonScene);
}

}  // namespace games
