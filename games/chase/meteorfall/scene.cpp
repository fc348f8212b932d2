/*
 * Builds the scene's object tree in code and joins its parts by pointer; the match itself runs in
 * the components created here. The builder makes the shell first, because the tutorial pictures
 * hang on its stage, then the manager, walls, sticks, dinosaurs and spawner. Sticks come before
 * dinosaurs because each dinosaur is handed its own stick, and red comes before blue because blue
 * also keeps a pointer to red. Object names matter as much as pointers, since zones, dinosaurs and
 * tests find things by them.
 */
#include "games/chase/meteorfall/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/tutorial_elements.h"
#include "games/chase/meteorfall/dinosaurs.h"
#include "games/chase/meteorfall/game_manager.h"
#include "games/chase/meteorfall/zones.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"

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
using engine::Vector3;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Turns world sizes into sprite pixels: the 0.7 unit meteor becomes a picture 70 pixels wide.
constexpr float kPx = 100;  // sprite pixels a world unit
// Drawing order: ground, zone markings, shadows, dinosaurs, meteors.
enum Order { kGround = 0, kZone = 1, kShadow = 2, kDino = 5, kMeteor = 8 };

// The diameter is in world units, so a look can be given the same measure as the collider it
// covers.
SpritePtr WorldLook(const std::string& name, float diameter, SpriteShape shape, Color colour,
                    const std::string& label = "") {
    return Sprite::Named(name, {diameter * kPx, diameter * kPx}, shape, colour, label);
}

engine::SpriteRenderer* Renderer(GameObject* go) {
    return go->GetComponent<engine::SpriteRenderer>();
}

// ---- the warning zone ----

Prefab WarningZonePrefab() {
    // The picture takes its size from the lethal radius, 2 * 0.85 = 1.7 units or 170 pixels, so
    // the red circle shows the collider's true extent. Change the radius and both follow.
    const float d = 2 * kMeteorFallZoneRadius;
    std::vector<SpritePtr> frames{WorldLook("MeteorFall_Warning", d, SpriteShape::Circle,
                                            Color::Hex("#FF4A3D").WithAlpha(0.35f)),
                                  WorldLook("MeteorFall_Impact1", d, SpriteShape::Circle,
                                            Color::Hex("#FFB02E").WithAlpha(0.9f)),
                                  WorldLook("MeteorFall_Impact2", d, SpriteShape::Circle,
                                            Color::Hex("#FF7A1F").WithAlpha(0.75f)),
                                  WorldLook("MeteorFall_Impact3", d, SpriteShape::Circle,
                                            Color::Hex("#8A5A3C").WithAlpha(0.55f))};
    SpritePtr rock =
        WorldLook("MeteorFall_Meteor", 0.7f, SpriteShape::Circle, Color::Hex("#7A4B2E"));
    SpritePtr shadow =
        WorldLook("MeteorFall_Shadow", 0.6f, SpriteShape::Circle, Color(0, 0, 0, 0.35f));
    engine::AudioClip* ready = engine::AudioClip::Load("MeteorFall_ReadyForFall", 0.5f);
    engine::AudioClip* land = engine::AudioClip::Load("MeteorFall_Landing", 0.4f);
    engine::AudioClip* hit = engine::AudioClip::Load("MeteorFall_HitDinosaur", 0.4f);
    // The lambda copies the sprites and clips because it runs after this function has returned.
    // Zones made from the template share those assets, while each gets its own objects and
    // collider.
    return Prefab{
        "MeteorFall_WarningZone", [=](Transform* parent) {
            engine::SceneMaker s;
            // The name carries "WarningZone": the dinosaurs know the zone by it.
            GameObject* zone = s.Sprite("WarningZone", frames[0], {}, parent, kZone);
            auto* circle = zone->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(kMeteorFallZoneRadius);
            // As a trigger it reports overlaps without pushing the dinosaurs. It starts disabled,
            // so a zone that has only just appeared strikes nobody.
            circle->SetIsTrigger(true);
            circle->SetEnabled(false);
            // Both are children of the zone, so the offsets count from its centre: the meteor
            // waits up and to the right at (2, 2), its shadow level with the centre at (2, 0).
            // They stay hidden at first.
            GameObject* meteor = s.Sprite("Meteor", rock, {2, 2, 0}, zone->transform(), kMeteor);
            GameObject* shade =
                s.Sprite("MeteorShadow", shadow, {2, 0, 0}, zone->transform(), kShadow);
            meteor->SetActive(false);
            shade->SetActive(false);
            auto* z = zone->AddComponent<MeteorFall_WarningZone>();
            z->WarningZoneCircleCollider2D = circle;
            z->Meteor = meteor;
            z->MeteorShadow = shade;
            // The whole list goes in, so index 0 is the warning look already on show and the
            // impact looks are 1 to 3.
            z->DestroyMeteorAnimationList = frames;
            z->MeteroSpriteRenderer = Renderer(zone);
            z->ReadyForFall = ready;
            z->CollisionWithoutDinosaur = land;
            z->CollisionWithDinosaur = hit;
            return zone;
        }};
}

// ---- the dinosaurs ----

MeteorFall_Red* Dinosaur(engine::SceneMaker& s, bool red, MeteorFall_JoyStick* stick) {
    // The side name also goes into the sprite names, which keeps the two dinosaurs' pictures
    // apart.
    const std::string side = red ? "Red" : "Blue";
    const Color body = red ? kRed : kBlue;
    const Color light = red ? Color::Hex("#FF9A80") : Color::Hex("#9AA0E6");
    const float d = 2 * MeteorFall_Red::kBodyRadius;
    std::vector<SpritePtr> walk{
        WorldLook("MeteorFall_" + side + "Walk1", d, SpriteShape::Circle, body),
        WorldLook("MeteorFall_" + side + "Walk2", d * 0.96f, SpriteShape::Circle, body)};
    SpritePtr head = WorldLook("MeteorFall_" + side + "Head", 0.42f, SpriteShape::Circle, light);
    SpritePtr dead = WorldLook("MeteorFall_" + side + "Dead", d, SpriteShape::Circle,
                               Color::Hex("#5A5F6E"));
    // Named exactly "Red" and "Blue": the zones and the other dinosaur know them by it.
    GameObject* go = s.Sprite(
        side, walk[0], {0, red ? kMeteorFallRedStartY : -kMeteorFallRedStartY, 0}, nullptr, kDino);
    // Blue is turned half round to face down the field. Its head, 0.36 up in local space,
    // therefore appears at world y 3.5 - 0.36 = 3.14.
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    // Drawn one step above the body, at 6, which is still below the meteors at 8.
    GameObject* headGo = s.Sprite("Head", head, {0, 0.36f, 0}, go->transform(), kDino + 1);
    auto [rb, circle] = AddFloatingCircle(go, {.Radius = MeteorFall_Red::kBodyRadius, .Mass = 1});
    // Blue's class derives from red's, so one set of assignments below serves both and the result
    // is returned as the base type.
    MeteorFall_Red* dino =
        red ? go->AddComponent<MeteorFall_Red>() : go->AddComponent<MeteorFall_Blue>();
    dino->SelfRigidbody2D = rb;
    dino->SelfCircleCollider2D = circle;
    dino->MoveRedAnimationList = walk;
    dino->BodySpriteRenderer = Renderer(go);
    dino->HeadSpriteRenderer = Renderer(headGo);
    // The living looks are kept apart from the renderers, whose sprites change on a hit, so that
    // the return can put them back.
    dino->InitHead = head;
    dino->InitBody = walk[0];
    dino->DeadSprite = dead;
    dino->JoyStick = stick;
    // Only red gets the bump clip, so one collision between the two sounds once and not twice.
    if (red) dino->CollisionWithDinosaur = engine::AudioClip::Load("MeteorFall_Bump", 0.2f);
    return dino;
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    AddTutorialHand(
        s, shell.TutorialStage, "MeteorFall_TutorialHand", "drag", {-200, -520}, 0,
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {200, -380, 0}, 1.6f, 0});
    Ui zone =
        Picture(s, shell.TutorialStage, "Zone",
                Sprite::Named("MeteorFall_TutorialZone", {220, 220}, SpriteShape::Circle,
                              Color::Hex("#FF4A3D").WithAlpha(0.45f)),
                {220, 220});
    zone.Pos(0, 120);
    auto* pulse = zone.Add<framework::TutorialElement_Transform>();
    // Step numbers count from 0 and follow the order of the texts in TutorialSteps: the hand
    // belongs to the drag text, this circle to the red circle text. Reordering the texts means
    // renumbering these.
    pulse->TutorialStep = 1;
    // Scales the circle by 1.3, from 220 to 286 pixels across.
    pulse->ListTweenData = {
        {framework::AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.6f, 0}};
}

}  // namespace

void RegisterMeteorFallScene() {
    engine::SceneManager::Register(kMeteorFallScene, BuildMeteorFallScene);
}

void BuildMeteorFallScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Meteor Fall";
    o.Background = Color::Hex("#2E3A2A");
    o.TutorialSteps = {{"Drag anywhere on your half to walk your dinosaur over the whole field", 3},
                       {"A red circle marks where a meteor lands: be out of it when it strikes", 3},
                       {"Each hit costs a life; the side that loses all three loses the match", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // The ground: each side's half faintly in its colour.
    HalvesFloor(s, "MeteorFall_Field");

    auto* gm = s.Object("MeteorFall_GameManager")->AddComponent<MeteorFall_GameManager>();
    // Three hits take a side 3, 2, 1, 0, and 0 is the manager's LoseScores. The tutorial's last
    // text also says three, so change them together.
    gm->RedScores = gm->BlueScores = 3;

    auto* walls = s.Object("FitBorder")->AddComponent<MeteorFall_FitBorder>();
    // Positions are box centres. A wall 1 wide at x = -3.5 has its inner face at -3, and those at
    // y = 5.5 and -5.5 have theirs at 5 and -5, leaving a field of 6 by 10. Only the side walls
    // are handed to the border component.
    walls->LeftBorder = WallBox(s, "LeftBorder", nullptr, {-3.5f, 0, 0}, {1, 14});
    walls->RightBorder = WallBox(s, "RightBorder", nullptr, {3.5f, 0, 0}, {1, 14});
    WallBox(s, "TopBorder", nullptr, {0, 5.5f, 0}, {20, 1});
    WallBox(s, "BottomBorder", nullptr, {0, -5.5f, 0}, {20, 1});

    Ui sticks = FloatingStickCanvas(s, "MeteorFall_Sticks");
    auto* redStick = s.Object("RedJoyStick")->AddComponent<MeteorFall_RedJoyStick>();
    DressFloatingStick(s, sticks, redStick, "RedStick", kRed);
    auto* blueStick = s.Object("BlueJoyStick")->AddComponent<MeteorFall_BlueJoyStick>();
    DressFloatingStick(s, sticks, blueStick, "BlueStick", kBlue);

    auto* red = Dinosaur(s, true, redStick);
    // The cast holds because Dinosaur adds the blue class whenever its red argument is false.
    auto* blue = static_cast<MeteorFall_Blue*>(Dinosaur(s, false, blueStick));
    // The bot needs red's position to chase it.
    blue->Red = red;

    auto* spawner = s.Object("SpawnWarningZone")->AddComponent<MeteorFall_SpawnWarningZone>();
    spawner->WarningZone = WarningZonePrefab();
}

}  // namespace games
