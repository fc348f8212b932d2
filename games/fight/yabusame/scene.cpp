/*
 * Builds the Yabusame scene in code, using the same helpers for both sides: a bool picks red or
 * blue, and blue's places are red's with the signs turned. The shell comes first, because the
 * tutorial hand hangs from the stage it returns; the arena, the game manager, the riders and the
 * buttons follow. No arrow is placed here: each rider gets a prefab whose function makes one when
 * it is run.
 */
#include "games/fight/yabusame/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/fight/yabusame/arrows.h"
#include "games/fight/yabusame/game_manager.h"
#include "games/fight/yabusame/riders.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;
constexpr float kTrackX = 1.95f;  // each track's distance from the middle (clear of the score line)
constexpr float kTrackEnd = 2.7f;  // each track's ends, above and below the middle
// Red's button is at (1.4, -4.15) and blue's at (-1.4, 4.15). The test support keeps the same
// numbers for its taps, so change both together.
constexpr float kButtonX = 1.4f, kButtonY = 4.15f;

// A trigger reports overlaps without blocking; the arrows use one, while the teams, posts and
// bounds are solid.
engine::BoxCollider2D* Box(GameObject* go, Vector2 size, bool trigger) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

engine::Prefab ArrowPrefab(bool red) {
    const std::string name = red ? "RedArrow" : "BlueArrow";
    SpritePtr look = Sprite::Named("Yabusame_" + name, {12, 72}, SpriteShape::Rounded,
                                   red ? Color::Hex("#FFD2C4") : Color::Hex("#D4D8FF"));
    engine::AudioClip* hit = engine::AudioClip::Load("Yabusame_Hit", 0.4f);
    // The lambda copies the name, look, sound and side, so it can still make arrows after this
    // function has returned.
    return engine::Prefab{name, [=](Transform* parent) {
                              engine::SceneMaker s;
                              GameObject* go = s.Sprite(name, look, {}, parent, 8);
                              go->SetLayer(kYabusameArrowLayer);
                              auto* body = go->AddComponent<engine::Rigidbody2D>();
                              // Kinematic: gravity and collisions don't push the arrow, so it
                              // moves only as code tells it.
                              body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                              Box(go, {0.12f, 0.72f}, true);
                              Yabusame_RedArrow* arrow =
                                  red ? go->AddComponent<Yabusame_RedArrow>()
                                      : go->AddComponent<Yabusame_BlueArrow>();
                              arrow->SetSpeed = 10;
                              arrow->HitPlayerSound = hit;
                              return go;
                          }};
}

// A rider: its horse along the track, the archer (turned to aim) with the bow on it,
// its aim point at its middle and its body collider named after its team.
Yabusame_Red* Rider(engine::SceneMaker& s, Transform* parent, bool red) {
    const std::string side = red ? "Red" : "Blue";
    // Red starts at the bottom of the left track, (-1.95, -2.7), and blue at the top of the right
    // one, (1.95, 2.7). EndPos below is the other end of the same track, so the two must keep the
    // same x.
    const Vector3 start = red ? Vector3(-kTrackX, -kTrackEnd, 0) : Vector3(kTrackX, kTrackEnd, 0);
    GameObject* go = s.Object(side + "Rider", parent, start);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The horse faces the way it first rides: up for red, down for blue.
    GameObject* horse =
        s.Sprite("Horse",
                 Sprite::Named("Yabusame_" + side + "Horse", {64, 128}, SpriteShape::Rounded,
                               red ? Color::Hex("#8A5A3C") : Color::Hex("#5C4A3A")),
                 {}, go->transform(), 4);
    (void)horse;
    // The collider sits on a child with its own layer, so it rides along while the root object
    // stays off the rider layer.
    GameObject* team = s.Object(side + "Team", go->transform());
    team->SetLayer(kYabusameRiderLayer);
    Box(team, {0.62f, 1.2f}, false);
    GameObject* target = s.Object("Target", go->transform());
    GameObject* archer = s.Sprite("Player",
                                  Sprite::Named("Yabusame_" + side + "Archer", {60, 60},
                                                SpriteShape::Circle, red ? kRed : kBlue),
                                  {}, go->transform(), 5);
    // The bow faces the other rider: along the archer's up for red, its down for blue.
    const float toward = red ? 0.32f : -0.32f;
    GameObject* bowLook = s.Sprite(
        "BowLook",
        Sprite::Named("Yabusame_Bow", {70, 14}, SpriteShape::Rounded, Color::Hex("#3B2A1E")),
        {0, toward, 0}, archer->transform(), 6);
    // The bow bends away from its archer: blue's is drawn upside down.
    bowLook->GetComponent<engine::SpriteRenderer>()->FlipY = !red;
    // The rider gets this bare transform and not the picture, so a change to the picture's look
    // leaves it alone; as the archer's child it turns with the archer.
    GameObject* bow = s.Object("Bow", archer->transform(), {0, toward, 0});

    Yabusame_Red* rider =
        red ? go->AddComponent<Yabusame_Red>() : go->AddComponent<Yabusame_Blue>();
    rider->Side = red ? SideEnum::Red : SideEnum::Blue;
    rider->EndPos = red ? Vector2(-kTrackX, kTrackEnd) : Vector2(kTrackX, -kTrackEnd);
    rider->Player = archer->transform();
    rider->Target = target->transform();
    rider->Bow = bow->transform();
    rider->ShootSound = engine::AudioClip::Load("Yabusame_Shoot", 0.3f);
    auto* steps = go->AddComponent<engine::AudioSource>();
    steps->Clip = engine::AudioClip::Load("Yabusame_FootStep", 0.5f);
    steps->Loop = true;
    steps->PlayOnAwake = false;
    rider->FootStepSound = steps;
    if (red) {
        rider->RedArrow = ArrowPrefab(true);
    } else {
        // The cast holds because the same flag chose Yabusame_Blue above; the shared fields were
        // set through its base, Yabusame_Red.
        auto* blue = static_cast<Yabusame_Blue*>(rider);
        blue->BlueArrow = ArrowPrefab(false);
        // A mask has one bit per layer: 1 << 8 is 256, so a ray using it meets the posts and
        // ignores riders, arrows and bounds.
        blue->RayLayerMask = 1 << kYabusameWoodLayer;
    }
    return rider;
}

// The 180 turns blue's button to face the player at the top.
Yabusame_AttackButton* ShootButton(engine::SceneMaker& s, bool red) {
    const Vector3 at = red ? Vector3(kButtonX, -kButtonY, 0) : Vector3(-kButtonX, kButtonY, 0);
    CooldownButtonLook look =
        MakeCooldownButtonLook(s, red ? "RedShootButton" : "BlueShootButton", at,
                               red ? kRed : kBlue, "SHOOT", red ? 0 : 180, 130);
    auto* b = look.Base->AddComponent<Yabusame_AttackButton>();
    b->Side = red ? SideEnum::Red : SideEnum::Blue;
    b->ButtonRadius = 0.65f;
    b->CooldownLayer = look.Wipe;
    return b;
}

void BuildArena(engine::SceneMaker& s) {
    for (bool red : {true, false}) {
        // One picture for both tracks, tinted with each side's colour.
        GameObject* track =
            s.Sprite(red ? "RedTrack" : "BlueTrack",
                     Sprite::Named("Yabusame_Track", {90, 680}, SpriteShape::Rounded,
                                   (red ? kRed : kBlue).WithAlpha(0.16f)),
                     {red ? -kTrackX : kTrackX, 0, 0}, nullptr, 1);
        track->GetComponent<engine::SpriteRenderer>()->SetColor(red ? kRed : kBlue);
    }
    // Posts between the tracks: arrows stick in them.
    for (float y : {-1.7f, 1.7f}) {
        // A post is 0.86 tall around y 1.7, so it covers 1.27 to 2.13, and its twin the same
        // below. The middle between -1.27 and 1.27 stays open for level shots.
        GameObject* wood = s.Sprite(
            "Wood",
            Sprite::Named("Yabusame_Wood", {46, 86}, SpriteShape::Rounded, Color::Hex("#A0703F")),
            {0, y, 0}, nullptr, 3);
        wood->SetLayer(kYabusameWoodLayer);
        Box(wood, {0.46f, 0.86f}, false);
    }
    // Beyond the screen's sides, tall enough for any arrow's line.
    for (float x : {-6.5f, 6.5f}) {
        // The inner edges are at x 6 and -6, and the boxes reach 30 up and down. A straight line
        // from red's start through blue's climbs 5.4 over 3.9, so it meets the right one at about
        // y 8.3, well inside.
        GameObject* bound = s.Object(x < 0 ? "BoundLeft" : "BoundRight", nullptr, {x, 0, 0});
        bound->SetLayer(kYabusameBoundLayer);
        Box(bound, {1, 60}, false);
    }
}

// Only one hand is placed, at the lower right like red's button. Its position is in the stage's
// units, so moving kButtonX or kButtonY doesn't move it.
void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    AddTutorialHand(
        s, shell.TutorialStage, "Tap", "tap", {270, -800}, 0,
        {framework::AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.4f, 0});
}

}  // namespace

void RegisterYabusameScene() {
    engine::SceneManager::Register(kYabusameScene, BuildYabusameScene);
}

void BuildYabusameScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Yabusame";
    o.Background = Color::Hex("#3D5A3A");
    o.TutorialSteps = {{"Your rider aims by itself: tap your button to shoot", 3},
                       {"The button rests while your rider turns", 3},
                       {"Five arrows in your rival win", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);
    BuildArena(s);

    auto* gm = s.Object("Yabusame_GameManager")->AddComponent<Yabusame_GameManager>();
    // The last tutorial step promises a win at five arrows; change the two together.
    gm->WinScore = 5;

    // At the world's origin: the riders' start places are read as local positions.
    GameObject* riders = s.Object("Riders");
    Rider(s, riders->transform(), true);
    Rider(s, riders->transform(), false);
    // No pointer joins a button to its rider here; each just carries its Side.
    ShootButton(s, true);
    ShootButton(s, false);
}

}  // namespace games
