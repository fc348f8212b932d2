// Gromax level 2's template: the track with its lane marks, start and finish lines and the
// bots' places, the main runner's place, the runner, warning zone and hazard templates, the
// joystick, the hazard spawner and the texts. Canvas units of the play area (1080 wide).
#include <string>
#include <vector>

#include "challenges/gromax/level_2.h"
#include "challenges/gromax/runner_look.h"
#include "engine/scene_builder.h"
#include "framework/palette.h"
#include "games/common/scene_looks.h"

namespace challenges {

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Ui;
using games::Look;
using games::Picture;

// Canvas units. The same height places the first row of bots on the track and the main runner's
// place outside it, so moving it shifts both together.
constexpr float kStartY = -600;             // the main runner's place
// Works out at -600 + 2000 = 1400. Lengthening the run also needs more lane marks, as their loop
// has a fixed count.
constexpr float kFinishY = kStartY + 2000;  // the finish line on the track

// Takes the look of a runner from the shared template and adds what this level needs for touches.
// The inner prefab is captured by value, because the returned prefab builds runners long after
// this function has ended.
engine::Prefab RunnerWithBody() {
    const engine::Prefab look = RunnerTemplate<Player_GromaxChallenge_Level_2>();
    return engine::Prefab{"Player", [=](engine::Transform* parent) {
                              engine::GameObject* go = look.Build(parent);
                              auto* r = go->GetComponent<Player_GromaxChallenge_Level_2>();
                              // Only the frame is turned to face the heading; the runner's own
                              // transform, which carries the position, stays unturned.
                              r->Root = r->FrameObject->transform();
                              // Kinematic, so gravity and collisions do not push the runner about;
                              // its scripts set where it is. The trigger circle below then only
                              // reports touches.
                              go->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                                  engine::RigidbodyType2D::Kinematic);
                              auto* circle = go->AddComponent<engine::CircleCollider2D>();
                              circle->SetRadius(34);
                              circle->SetIsTrigger(true);
                              r->CircleCollider2D = circle;
                              return go;
                          }};
}

// The band and its arrow are separate pictures, so the arrow can be turned half round for a
// fireball from the right without touching the band. Unturned, the arrow points right.
engine::Prefab WarningTemplate() {
    const engine::SpritePtr band =
        Look("GromaxWarning_Band", {1080, 150}, SpriteShape::Rect, "#FF3B3055");
    const engine::SpritePtr arrow =
        Look("GromaxWarning_Arrow", {120, 90}, SpriteShape::Rounded, "#FF3B30", ">>");
    return engine::Prefab{"WarningZone", [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              // At 1400 wide in a 1080 wide play area, a centred band reaches 160
                              // units past each side.
                              Ui zone = Picture(s, parent, "WarningZone", band, {1400, 150});
                              // The band must not take raycasts, or it could catch a press meant
                              // for the joystick.
                              zone.Get<engine::Image>()->RaycastTarget = false;
                              Ui dir = Picture(s, zone, "Direction", arrow, {120, 90});
                              zone.Add<Warning_GromaxChallenge_Level_2>()->DirectionImage =
                                  dir.Get<engine::Image>();
                              return zone.Go();
                          }};
}

// One template serves both hazards: it carries both picture lists, and SetData later tells the
// copy which one it is. The fire pictures are drawn facing left, so a fireball flying right needs
// half a turn.
engine::Prefab HazardTemplate() {
    const std::vector<engine::SpritePtr> fire = {
        Look("GromaxFire_0", {200, 140}, SpriteShape::Circle, "#FF6B1A", "<"),
        Look("GromaxFire_1", {200, 140}, SpriteShape::Circle, "#FFB703", "<")};
    const std::vector<engine::SpritePtr> rock = {
        Look("GromaxRock_0", {180, 180}, SpriteShape::Circle, "#6D597A"),
        Look("GromaxRock_1", {180, 180}, SpriteShape::Circle, "#5A4A66")};
    return engine::Prefab{
        "FireBall", [=](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui ball = s.Empty(parent, "FireBall").Size(200, 200);
            // The picture is a child of the ball, so it can be turned alone while the root keeps
            // the position and the collider.
            Ui picture = Picture(s, ball, "Picture", fire[0], {200, 180});
            ball.Add<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* circle = ball.Add<engine::CircleCollider2D>();
            // At equal scale, a runner is touched once the centres are closer than 120 + 34 = 154
            // units.
            circle->SetRadius(120);
            circle->SetIsTrigger(true);
            auto* f = ball.Add<Fire_GromaxChallenge_Level_2>();
            f->SelfImage = picture.Get<engine::Image>();
            f->FireStateSpriteList = fire;
            f->RockStateSpriteList = rock;
            f->Collider = circle;
            return ball.Go();
        }};
}

// Gives one colour per bot and then the main runner's, so the list is one longer than the number
// of bots. With 8 bots the main runner's colour is entry 8.
std::vector<Color> RunnerColours(size_t bots) {
    const char* hex[] = {"#3F8EFC", "#2EC4B6", "#9B5DE5", "#00A6A6", "#F15BB5", "#FEE440",
                         "#00BBF9", "#8AC926", "#6A4C93", "#1982C4", "#FF924C", "#52B788"};
    std::vector<Color> c;
    // The remainder wraps round the 12 colours: bot 12 would share the colour of bot 0 instead of
    // reading past the array.
    for (size_t i = 0; i < bots; ++i) c.push_back(Color::Hex(hex[i % std::size(hex)]));
    c.push_back(framework::kRedSide);
    return c;
}
}  // namespace

// The clips are loaded once, when this function is called, and the build function keeps the
// pointers. All the wiring between the parts happens inside the build function, so every copy of
// the level refers to its own objects.
engine::Prefab GromaxChallengeLevel2Template() {
    engine::AudioClip* arrived = engine::AudioClip::Load("GromaxChallenge_PlayerInWinzone", 0.4f);
    engine::AudioClip* out = engine::AudioClip::Load("GromaxChallenge_PlayerDead", 0.5f);
    engine::AudioClip* warn = engine::AudioClip::Load("GromaxChallenge_Warning", 0.4f);
    engine::AudioClip* fireSound = engine::AudioClip::Load("GromaxChallenge_FireBall", 0.5f);
    engine::AudioClip* rockSound = engine::AudioClip::Load("GromaxChallenge_RockBall", 0.5f);
    return engine::Prefab{
        "GromaxChallenge_Level_2", [=](engine::Transform* parent) {
            // The pictures, hazards' too, are drawn as the level is built.
            const engine::Prefab runner = RunnerWithBody();
            const engine::Prefab warning = WarningTemplate();
            const engine::Prefab hazard = HazardTemplate();
            const TrackLooks lines = MakeTrackLooks();
            const engine::SpritePtr base =
                Look("GromaxJoystick_Base", {160, 160}, SpriteShape::Circle, "#00000033");
            const engine::SpritePtr knob =
                Look("GromaxJoystick_Knob", {70, 70}, SpriteShape::Circle, "#FFFFFFCC");
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "GromaxChallenge_Level_2");
            root.Add<GameManager_GromaxChallenge_Level_2>();
            s.Panel(root, "Ground", Color::Hex("#E8D9B5")).Raycast(false);

            Ui game = s.Empty(root, "GameController").Stretch();
            // Whatever is a child of the track moves with it when it scrolls: the marks, both
            // lines, the bots' places and the parent for runners that are out.
            Ui track = s.Empty(game, "Track").Stretch();
            Ui dead = s.Empty(track, "DeadRunners").Stretch();
            // Nine marks 300 units apart, at -680 + 300k: the first at -980, below the start, and
            // the last at 1420, just past the finish at 1400.
            for (int k = -1; k < 8; ++k)
                Picture(s, track, "Mark" + std::to_string(k + 1), lines.Mark, {1080, 6})
                    .Pos(0, kStartY - 80 + 300.0f * k);
            Picture(s, track, "StartLine", lines.Start, {1080, 14}).Pos(0, kStartY - 70);
            // The finish is part of the track, so its world height drops as the track scrolls and
            // has to be read afresh, not kept from the start.
            Ui winZone = Picture(s, track, "WinZone", lines.Finish, {1080, 70});
            winZone.Pos(0, kFinishY);
            std::vector<engine::Transform*> spawns;
            // Two rows of four, at -600 and -400, filled from left to right. The gap between -200
            // and 200 leaves the middle column free for the main runner. The names count from
            // BotSpawn0 to BotSpawn7, since the size is read before the push.
            for (float y : {kStartY, kStartY + 200})
                for (float x : {-400.0f, -200.0f, 200.0f, 400.0f}) {
                    Ui at = s.Empty(track, "BotSpawn" + std::to_string(spawns.size())).Size(10, 10);
                    at.Pos(x, y);
                    spawns.push_back(at.Go()->transform());
                }
            // A child of the controller's object, not of the track, so scrolling does not carry
            // this place along.
            Ui playerSpawn = s.Empty(game, "PlayerSpawn").Size(10, 10);
            playerSpawn.Pos(0, kStartY);
            // Warning rows and fireballs cross the screen, not the track: they do not scroll.
            Ui hazards = s.Empty(root, "Obstacles").Stretch();
            Ui spawner = s.Empty(root, "ObstacleController").Stretch();

            const Color ink = framework::kInk;
            // The starting text has to agree with the controller's Target, which is 10.
            Ui target =
                s.Text(root, "TargetText", "0/10", 60, ink, engine::TextAnchor::MiddleRight);
            // Pinned to the top right corner: the right edge stays 36 units in and the middle 60
            // units down, whatever the screen's height.
            target.Anchor({1, 1}).Pivot({1, 0.5f}).Pos(-36, -60).Size(300, 90);
            Ui law = s.Text(root, "LawText",
                            "Drag to steer up to the finish.\nDodge the fireballs and rocks!\n\n"
                            "Touch to start",
                            58, ink);
            law.Pos(0, 360).Size(1000, 420);
            for (Ui text : {target, law}) {
                auto* rim = text.Add<engine::Outline>();
                rim->EffectColor = Color::Hex("#F7EEDC");
                rim->EffectDistance = {3, -3};
            }

            Ui stick = s.Empty(root, "JoyStick").Stretch();
            Ui stickBase = Picture(s, stick, "JoyStickBG", base, {160, 160});
            // The knob is a child of the base, so wherever the base is put the knob comes along,
            // and the knob's own position is its offset from the base.
            Ui stickKnob = Picture(s, stickBase, "JoyStickConsole", knob, {70, 70});
            for (Ui u : {stickBase, stickKnob}) u.Get<engine::Image>()->RaycastTarget = false;
            auto* joy = stick.Add<JoyStick_GromaxChallenge_Level_2>();
            joy->JoyStickBG = stickBase.Go();
            joy->JoyStickBGRect = stickBase.Rect();
            joy->JoyStickConsole = stickKnob.Rect();

            // Everything the controller uses is set here by hand. A field added to the class has
            // to be filled here too, or it keeps its default, which for the pointers is null.
            auto* controller = game.Add<GameController_GromaxChallenge_Level_2>();
            controller->JoyStick = joy;
            controller->PlayerPrefab = runner;
            controller->ObstaclesTransform = track.Rect();
            controller->WinZone = winZone.Go()->transform();
            controller->LawText = law.Get<engine::Text>();
            controller->SpawnPlayerTransform = playerSpawn.Go()->transform();
            controller->SpawnBotTransformList = spawns;
            controller->TargetText = target.Get<engine::Text>();
            controller->ParentPlayerDead = dead.Go()->transform();
            // Sized from the spawn list itself, so adding or removing a bot's place keeps the
            // colours in step with the bots.
            controller->ColorList = RunnerColours(spawns.size());
            controller->PlayerInWinzoneSound = arrived;
            controller->PlayerDeadSound = out;

            // Ratio is left at 0, which takes the screen's own, and CoolDownSapawn keeps its
            // default of 3.
            auto* o = spawner.Add<ObstacleController_GromaxChallenge_level_2>();
            o->WarningZonePrefab = warning;
            o->FireBallPrefab = hazard;
            // Hazards go under their own parent beside the controller's object, so the track's
            // scroll does not drag them.
            o->ObstaclesParent = hazards.Go()->transform();
            o->GameController = controller;
            o->WarningSound = warn;
            o->FireBallSound = fireSound;
            o->RockBallSound = rockSound;
            return root.Go();
        }};
}

}  // namespace challenges
