/*
 * Builds the snowball match's scene in code: the shared shell first, since the tutorial stage, the
 * exit button and the camera used later come from it, then the ice, then the objects that run the
 * match. Snowballs and bursts are not placed here; they are handed over as templates, functions
 * that make one object under a given parent. Object names are part of the rules: a snowball
 * decides what it hit by comparing the other object's name with the lists filled in here, so a
 * renamed yeti or border must be renamed in those lists too.
 */
#include "games/fight/snowballfight/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/exit_revive.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"
#include "games/fight/snowballfight/match.h"
#include "games/fight/snowballfight/snowballs.h"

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

// Both side colours are kept at full strength and thinned where they are used: 0.9 for a
// snowball's ring, 0.2 for the tint over a half of the ice.
const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Draw order: the ice, the yetis, the snowballs, the bursts.
constexpr int kFieldOrder = -20;
constexpr int kYetiOrder = 5;
// A snowball's ring is drawn one below this, at 5, which is also the yetis' order. The ring is 62
// pixels wide and the snowball 50, so a rim of 6 pixels shows all round.
constexpr int kSnowOrder = 6;
constexpr int kBurstOrder = 7;

// In world units. The collider takes it as it is and the picture takes it times 200, the diameter
// at 100 pixels a unit: 0.25 gives 50 pixels, so the picture and the contact circle stay the same
// size.
constexpr float kSnowRadius = 0.25f;
// A yeti stands 0.5 wide and 0.8 tall: whole on screen, its centre 0.25 inside the side
// edge and 0.4 inside the top or bottom one.
const Vector2 kYetiSize{0.5f, 0.8f};

// ---- templates -------------------------------------------------------------------------

Prefab BurstPrefab(bool red) {
    const std::string name = red ? "SnowballFight_RedSnowballFX" : "SnowballFight_BlueSnowballFX";
    const std::string tint = red ? "#FFE3DC" : "#E0E3FF";
    // The three looks are made once per template, outside the function below, and the bursts made
    // from it share them.
    SpritePtr big = Look(name + "Big", 30, SpriteShape::Circle, tint);
    SpritePtr medium = Look(name + "Medium", 22, SpriteShape::Circle, tint);
    SpritePtr small = Look(name + "Small", 16, SpriteShape::Circle, tint);
    // Captured by value because the template outlives this call; references to name and the looks
    // would dangle by the time a burst is made.
    return Prefab{name, [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go = s.Object(name, parent);
                      auto piece = [&](const char* n, SpritePtr look) {
                          return s.Sprite(n, look, {}, go->transform(), kBurstOrder);
                      };
                      // Both branches end up as a pointer to the red class, which the blue one
                      // derives from, so the wiring below is written once for both sides.
                      SnowballFight_RedSnowballFX* fx =
                          red ? go->AddComponent<SnowballFight_RedSnowballFX>()
                              : go->AddComponent<SnowballFight_BlueSnowballFX>();
                      fx->BigSnowballFX = piece("BigSnowballFX", big);
                      fx->MediumSnowballFX = piece("MediumSnowballFX", medium);
                      fx->SmallSnowballFX = piece("SmallSnowballFX", small);
                      // The renderers are looked up on the pieces, so the three pieces must be
                      // made and assigned before this.
                      fx->BigSnowballSpriteRenderer =
                          fx->BigSnowballFX->GetComponent<engine::SpriteRenderer>();
                      fx->MediumSnowballSpriteRenderer =
                          fx->MediumSnowballFX->GetComponent<engine::SpriteRenderer>();
                      fx->SmallSnowballSpriteRenderer =
                          fx->SmallSnowballFX->GetComponent<engine::SpriteRenderer>();
                      fx->Alpha = 0.6f;
                      return go;
                  }};
}

Prefab SnowPrefab(bool red) {
    const std::string name = red ? "SnowballFight_RedSnow" : "SnowballFight_BlueSnow";
    // The look and the three clips are fetched once per side; what is inside the returned function
    // runs again for each new snowball.
    SpritePtr look =
        Look(name, kSnowRadius * 200, SpriteShape::Circle, red ? "#FFF1EC" : "#EEF0FF");
    engine::AudioClip* fly = engine::AudioClip::Load("SnowballFight_Fly", 0.25f);
    engine::AudioClip* yeti = engine::AudioClip::Load("SnowballFight_HitYeti", 0.3f);
    engine::AudioClip* snow = engine::AudioClip::Load("SnowballFight_HitSnowball", 0.25f);
    return Prefab{
        name, [=](Transform* parent) {
            engine::SceneMaker s;
            GameObject* go = s.Sprite(name, look, {}, parent, kSnowOrder);
            // The side's colour as a ring, so each player knows their snowball.
            s.Sprite("Ring",
                     Sprite::Named(name + "Ring", {62, 62}, SpriteShape::Circle,
                                   (red ? kRed : kBlue).WithAlpha(0.9f)),
                     {}, go->transform(), kSnowOrder - 1);
            // A trigger, because the snowball handles its contacts in OnTriggerEnter2D. When it
            // ends it destroys this collider, and OnEnable adds a new one, again a trigger, on
            // reuse.
            auto [body, collider] =
                AddFloatingCircle(go, {.Radius = kSnowRadius, .IsTrigger = true});
            SnowballFight_RedSnow* snowball = red ? go->AddComponent<SnowballFight_RedSnow>()
                                                  : go->AddComponent<SnowballFight_BlueSnow>();
            snowball->SelfRigidbody2D = body;
            snowball->SelfCircleCollider2D = collider;
            snowball->MinDragTime = 0.1f;
            // At 20 units a second a throw would cover the whole 20 unit length of the ice in one
            // second.
            snowball->Speed = 20;
            // Compared for equality with the names given to the yetis below. A side's own yetis
            // are in none of its lists, so a red snowball that touches LeftRed simply flies on.
            snowball->GoalList = red ? std::vector<std::string>{"LeftBlue", "RightBlue"}
                                     : std::vector<std::string>{"LeftRed", "RightRed"};
            snowball->BorderList = {"LeftBorder", "RightBorder", "TopBorder", "BottomBorder"};
            // Matched as a part of the name: BlueSnow is found in SnowballFight_BlueSnow. It is
            // also part of SnowballFight_BlueSnowballFX, so a collider added to the burst template
            // would make bursts count as snowballs.
            snowball->OpponentBall = red ? "BlueSnow" : "RedSnow";
            // Both flags start as true in the class the two sides share, so blue relies on these
            // lines: left true, its hits would score for red and its endings would ask for a red
            // snowball.
            snowball->IsRedSide = red;
            snowball->IsRedSnow = red;
            // Dropped: it slides back off its own edge.
            snowball->DeltaY = red ? -1.0f : 1.0f;
            snowball->SnowballFly = fly;
            snowball->CollisionWithYeti = yeti;
            snowball->CollisionWithSnowball = snow;
            return go;
        }};
}

// ---- the field -------------------------------------------------------------------------

GameObject* Yeti(engine::SceneMaker& s, Transform* parent, const std::string& name, bool red) {
    // 100 pixels to a world unit: 0.5 by 0.8 becomes 50 by 80.
    const Vector2 pixels = kYetiSize * 100;
    GameObject* go = s.Sprite(name,
                              Look(std::string("SnowballFight_") + (red ? "Red" : "Blue") + "Yeti",
                                   pixels, SpriteShape::Rounded, red ? "#F0684B" : "#6A70BD", "Y"),
                              {}, parent, kYetiOrder);
    // The blue yetis face their player at the far end.
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    // Sized in world units from the same constant as the picture, so the hit area follows it. The
    // half turn of a blue yeti leaves the box covering the same area.
    go->AddComponent<engine::BoxCollider2D>()->SetSize(kYetiSize);
    return go;
}

// ---- the tutorial's stage --------------------------------------------------------------

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    // Places a picture on the shell's tutorial stage, in the stage's own units. Red's things sit
    // at negative y and blue's at positive y, as on the field.
    auto picture = [&](const std::string& name, SpritePtr sprite, Vector2 size, Vector2 at) {
        return Picture(s, shell.TutorialStage, name, std::move(sprite), size).Pos(at.x, at.y);
    };
    // Step 0: the finger takes the snowball and drags it.
    Ui ball = picture("TutorialSnowball",
                      Look("SnowballFight_RedSnow", 50, SpriteShape::Circle, "#FFF1EC"), {60, 60},
                      {0, -560});
    auto* drag = ball.Add<framework::TutorialElement_Transform>();
    // Steps count from 0, in the order of the three texts in BuildSnowballFightScene; moving a
    // text means renumbering its pictures.
    drag->TutorialStep = 0;
    drag->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::InOutSine, {-120, -420, 0}, 0.8f, 0.3f}};
    Ui hand = picture("TutorialHand",
                      Look("SnowballFight_TutorialHand", 140, SpriteShape::Circle,
                           Color::white().WithAlpha(0.8f), "drag"),
                      {140, 140}, {0, -640});
    auto* follow = hand.Add<framework::TutorialElement_Transform>();
    follow->TutorialStep = 0;
    // The finger goes from (0, -640) to (-120, -500) and the snowball from (0, -560) to (-120,
    // -420): the same shift with the same timing, so the finger stays 80 below it.
    follow->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::InOutSine, {-120, -500, 0}, 0.8f, 0.3f}};
    // Step 1: a flick sends it straight at a yeti of the other side.
    Ui yeti =
        picture("TutorialYeti",
                Look("SnowballFight_BlueYeti", {50, 80}, SpriteShape::Rounded, "#6A70BD", "Y"),
                {100, 160}, {-300, 420});
    auto* hit = yeti.Add<framework::TutorialElement_Transform>();
    hit->TutorialStep = 1;
    hit->ListTweenData = {
        {AnimationType::Scale, engine::Ease::OutBack, {1.25f, 1.25f, 1}, 0.25f, 0.7f}};
    // Starts at (-120, -420), where step 0 left its snowball, so the two steps read as one throw.
    // It flies to y 360, 60 below the yeti's centre and so inside its 160 tall picture.
    Ui thrown =
        picture("TutorialThrow", Look("SnowballFight_RedSnow", 50, SpriteShape::Circle, "#FFF1EC"),
                {60, 60}, {-120, -420});
    auto* fly = thrown.Add<framework::TutorialElement_Transform>();
    fly->TutorialStep = 1;
    fly->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::Linear, {-300, 360, 0}, 0.7f, 0.1f},
        {AnimationType::Scale, engine::Ease::InBack, {0, 0, 1}, 0.2f, 0}};
    // Step 2: two snowballs that meet both burst.
    for (int side : {-1, 1}) {
        // The loop value is both the side and the sign of y: -1 is red, moving from -420 to -40,
        // and 1 is blue, from 420 to 40. They stop 80 apart, which leaves a gap of 20 between two
        // 60 wide balls.
        Ui b = picture(side < 0 ? "TutorialRedBall" : "TutorialBlueBall",
                       Look(side < 0 ? "SnowballFight_RedSnow" : "SnowballFight_BlueSnow", 50,
                            SpriteShape::Circle, side < 0 ? "#FFF1EC" : "#EEF0FF"),
                       {60, 60}, {240, side * 420.0f});
        auto* meet = b.Add<framework::TutorialElement_Transform>();
        meet->TutorialStep = 2;
        meet->ListTweenData = {
            {AnimationType::LocalMove, engine::Ease::Linear, {240, side * 40.0f, 0}, 0.6f, 0.2f},
            {AnimationType::Scale, engine::Ease::InBack, {0, 0, 1}, 0.25f, 0}};
    }
}

}  // namespace

void RegisterSnowballFightScene() {
    engine::SceneManager::Register(kSnowballFightScene, BuildSnowballFightScene);
}

void BuildSnowballFightScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Snowball Fight";
    o.Background = Color::Hex("#31455E");
    o.TutorialSteps = {{"Touch your half: your snowball comes to your finger", 3},
                       {"Flick it at a yeti of the other side: every hit scores", 3},
                       {"Snowballs that meet both burst. First to 10 hits wins!", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // A yeti stands in each corner, so the exit button moves along the top edge, clear
    // of the blue yeti on the right.
    if (shell.Exit) {
        // Half the size is taken off because the position is that of the button's centre: a button
        // 100 wide would sit at x -210, its right edge 160 from the anchor, and its top edge 12
        // below it.
        const Vector2 size = framework::kExitButtonSize;
        shell.Exit->gameObject()->rectTransform()->SetAnchoredPosition(
            {-size.x / 2 - 160, -size.y / 2 - 12});
    }

    // 14 by 20 units, centred on the origin. Snowballs rest at y -5 and 5, so the ice runs on well
    // past both ends of play.
    s.Sprite("SnowballFight_Ice",
             Sprite::Named("SnowballFight_Ice", {1400, 2000}, SpriteShape::Rect,
                                 Color::Hex("#3F5874")),
             {}, nullptr, kFieldOrder);
    // 10 units tall and centred at y -5, it covers -10 to 0; the blue one covers 0 to 10, and they
    // meet under the midline. Each is drawn over the ice, which shows through.
    s.Sprite("SnowballFight_RedField",
             Sprite::Named("SnowballFight_RedField", {1400, 1000}, SpriteShape::Rect,
                                 kRed.WithAlpha(0.2f)),
             {0, -5, 0}, nullptr, kFieldOrder + 1);
    s.Sprite("SnowballFight_BlueField",
             Sprite::Named("SnowballFight_BlueField", {1400, 1000}, SpriteShape::Rect,
                                 kBlue.WithAlpha(0.2f)),
             {0, 5, 0}, nullptr, kFieldOrder + 1);
    s.Sprite("SnowballFight_Midline",
             Sprite::Named("SnowballFight_Midline", {1400, 6}, SpriteShape::Rect,
                                 Color::Hex("#9FB4CA")),
             {}, nullptr, kFieldOrder + 2);

    // Snowballs reach this object through Instance() to score, to ask for a burst and to ask for
    // their replacement. Without it a snowball that ended would not be followed by another.
    auto* gm = s.Object("SnowballFight_GameManager")->AddComponent<SnowballFight_GameManager>();
    // The last tutorial text promises a win at 10 hits, so change both together.
    gm->WinScores = 10;

    auto* spawn = s.Object("SnowballFight_SpawnSnow")->AddComponent<SnowballFight_SpawnSnow>();
    spawn->RedSnow = SnowPrefab(true);
    spawn->BlueSnow = SnowPrefab(false);

    // The yetis and the borders; their places follow the screen's shape when play starts.
    GameObject* arena = s.Object("SnowballFight_FitYeti");
    auto* fit = arena->AddComponent<SnowballFight_FitYeti>();
    Transform* at = arena->transform();
    fit->LeftRed = Yeti(s, at, "LeftRed", true);
    fit->RightRed = Yeti(s, at, "RightRed", true);
    fit->LeftBlue = Yeti(s, at, "LeftBlue", false);
    // Red's GoalList compares the object's name, RightBlue, so that string matters for hits and
    // the field's spelling does not.
    fit->RightBLue = Yeti(s, at, "RightBlue", false);
    // A border ends a throw that missed and brings in the next snowball, so a gap between borders
    // could leave a side without one. At 2 units thick it takes a snowball about a tenth of a
    // second to cross.
    fit->LeftBorder = WallBox(s, "LeftBorder", at, {}, {2, 24});
    fit->RightBorder = WallBox(s, "RightBorder", at, {}, {2, 24});
    fit->TopBorder = WallBox(s, "TopBorder", at, {}, {24, 2});
    fit->BottomBorder = WallBox(s, "BottomBorder", at, {}, {24, 2});

    auto* shake = s.Object("SnowballFight_CameraFX")->AddComponent<SnowballFight_CameraFX>();
    // The shake works on the shell's own camera, the one handed back by BuildGameSceneShell.
    shake->SelfCamera = shell.MainCamera;

    auto* bursts =
        s.Object("SnowballFight_SpawnSnowballFX")->AddComponent<SnowballFight_SpawnSnowballFX>();
    // Bursts are asked for through OnSnowballFX on a yeti hit or when two snowballs meet; a
    // snowball that is dropped or reaches a border asks for none.
    bursts->RedSnowballFX = BurstPrefab(true);
    bursts->BlueSnowballFX = BurstPrefab(false);
}

}  // namespace games
