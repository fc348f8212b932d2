/*
 * Builds the Duel scene in code, from the shell and the tutorial's pictures down to the links
 * between components. RegisterDuelScene hands BuildDuelScene to the scene manager; the builder
 * then makes the shell, tutorial stage, backdrop, manager, fighters and buttons in that order.
 * Fighter fills a FighterLooks with the objects it made, and the same side's buttons component
 * receives those pointers together with the other side's fighter. Both fighters therefore have to
 * exist before either set of buttons is linked up.
 */
#include "games/fight/duel/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/board_layout.h"
#include "games/common/scene_looks.h"
#include "games/fight/duel/duel.h"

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

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;
const Color kSteel = Color::Hex("#C9CFDA");

// Scene values, in canvas units from the middle of the screen; blue's are red's turned
// half round, so each player sees their own side the same way.
constexpr float kFighterY = 330;
constexpr float kButtonY = 720;  // clear of the exit button above blue's row
// Half of the button's 380 width is 190, so at 250 off centre a button spans 60 to 440 and the
// pair leaves 120 units free between them.
constexpr float kButtonX = 250;
const Vector2 kButtonSize{380, 200};

// ---- a fighter -------------------------------------------------------------------------

// One pose: the body, and the sword or the shield as that pose holds it.
GameObject* Pose(engine::SceneMaker& s, Ui fighter, const std::string& name, Color side,
                 const std::string& held) {
    Ui pose = s.Empty(fighter, name).Size(0, 0);
    Picture(s, pose, "Body", Look("Duel_Body", {200, 240}, SpriteShape::Rounded, "#FFFFFF"),
            {200, 240}, side);
    Picture(s, pose, "Head", Look("Duel_Head", {120, 120}, SpriteShape::Circle, "#F2D4B6"),
            {120, 120})
        .Pos(0, 40);
    // Only "idle" and "sword" are compared; any other string, a misspelt one included, ends in the
    // shield branch.
    if (held == "idle") {
        // The sword held low at the side.
        Picture(s, pose, "Sword", Look("Duel_Sword", {26, 170}, SpriteShape::Rect, "#FFFFFF"),
                {26, 170}, kSteel)
            .Pos(135, -40)
            .Rotate(-20);
    } else if (held == "sword") {
        // The stroke: the sword reaches across toward the other side.
        Picture(s, pose, "Sword", Look("Duel_Sword", {26, 170}, SpriteShape::Rect, "#FFFFFF"),
                {30, 300}, kSteel)
            .Pos(60, 250)
            .Rotate(-10);
    } else {
        // The shield held up in front.
        Picture(s, pose, "Shield",
                Look("Duel_Shield", {320, 70}, SpriteShape::Rounded, "#8A93A8", "SHIELD"),
                {320, 70})
            .Pos(0, 165);
    }
    return pose.Go();
}

// Carries the objects Fighter creates over to the buttons component of the same side. Fighter sets
// all five pointers.
struct FighterLooks {
    GameObject* Idle;
    GameObject* Sword;
    GameObject* Shield;
    GameObject* FxSword;
    GameObject* FxHit;
};

// T is the side's fighter component, Duel_Red or Duel_Blue; the body relies on it having
// HitBodyAudio and HitShieldAdio, so another type would need both. The returned component goes to
// the opposing side's buttons.
template <class T>
T* Fighter(engine::SceneMaker& s, Ui canvas, bool red, FighterLooks& looks) {
    const std::string side = red ? "Red" : "Blue";
    const Color colour = red ? kRed : kBlue;
    Ui fighter = s.Empty(canvas, side + "Fighter").Size(0, 0).Pos(0, red ? -kFighterY : kFighterY);
    // Turning the parent lets both sides share one set of child offsets. The stroke's sword at
    // local (60, 250) ends up at y -330 + 250 = -80 for red, and for blue at x -60, y 330 - 250 =
    // 80.
    if (!red) fighter.Rotate(180);
    looks.Idle = Pose(s, fighter, side + "Idle", colour, "idle");
    looks.Sword = Pose(s, fighter, side + "Sword", colour, "sword");
    looks.Shield = Pose(s, fighter, side + "Shield", colour, "shield");
    // All three poses sit at the same spot, so they would be drawn over one another if left
    // active; the fighter starts in Idle.
    looks.Sword->SetActive(false);
    looks.Shield->SetActive(false);
    // The stroke's flash along the sword, and the impact in front of the other fighter.
    looks.FxSword = Picture(s, fighter, "FxSword",
                            Look("Duel_FxSword", {60, 340}, SpriteShape::Rounded, "#FFFFFF"),
                            {60, 340}, Color::white().WithAlpha(0.85f))
                        .Pos(60, 260)
                        .Rotate(-10)
                        .Active(false)
                        .Go();
    // The other fighter's centre is 2 * 330 = 660 units ahead, so 490 puts the impact 170 short of
    // it. For red that is canvas y -330 + 490 = 160, with blue's centre at 330. The effect is a
    // child of the striking fighter, not of the one it appears on.
    looks.FxHit =
        Picture(s, fighter, "FxHit",
                Look("Duel_FxHit", {170, 170}, SpriteShape::Circle, "#FFD54A", "!"), {170, 170})
            .Pos(30, 2 * kFighterY - 170)
            .Active(false)
            .Go();
    T* f = fighter.Add<T>();
    f->HitBodyAudio = engine::AudioClip::Load("Duel_HitBody", 0.3f);
    f->HitShieldAdio = engine::AudioClip::Load("Duel_HitShield", 0.3f);
    return f;
}

// A side's two buttons under its player's thumbs: the sword on the player's left.
template <class T>
T* Buttons(engine::SceneMaker& s, Ui canvas, bool red) {
    const std::string side = red ? "Red" : "Blue";
    const float turn = red ? 0.0f : 180.0f;
    const float y = red ? -kButtonY : kButtonY;
    const float left = red ? -kButtonX : kButtonX;  // blue's left is the screen's right
    Ui holder = s.Empty(canvas, side + "Buttons").Size(0, 0);
    Ui sword = s.Button(holder, side + "SwordButton", "SWORD", kButtonSize, red ? kRed : kBlue);
    sword.Pos(left, y).Rotate(turn);
    Ui shield =
        s.Button(holder, side + "ShieldButton", "SHIELD", kButtonSize, Color::Hex("#4A5068"));
    // Negating left mirrors the shield: red gets SWORD at x -250 and SHIELD at 250, blue the
    // reverse, each turned to face its player.
    shield.Pos(-left, y).Rotate(turn);
    T* b = holder.Add<T>();
    b->ButtonSword = sword.Get<engine::Button>();
    b->ButtonShield = shield.Get<engine::Button>();
    return b;
}

// ---- the tutorial's stage --------------------------------------------------------------

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    auto picture = [&](const std::string& name, SpritePtr sprite, Vector2 size, Vector2 at,
                       Color tint) {
        return Picture(s, shell.TutorialStage, name, std::move(sprite), size, tint).Pos(at.x, at.y);
    };
    // Step 0: a press on SWORD, and the sword reaches across.
    Ui press =
        picture("TutorialSwordPress",
                Look("Duel_TutorialHand", 140, SpriteShape::Circle, Color::white(), "tap"),
                {140, 140}, {-kButtonX, -560}, Color::white());
    auto* tap = press.Add<framework::TutorialElement_Transform>();
    tap->TutorialStep = 0;
    tap->ListTweenData = {
        {AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.25f, 0.2f}};
    Ui sword = picture("TutorialSword", Look("Duel_Sword", {26, 170}, SpriteShape::Rect, "#FFFFFF"),
                       {30, 300}, {60, -260}, kSteel);
    // Starts at a fifth of its height, 300 * 0.2 = 60 units, so that the tween to full scale shows
    // the sword reaching out. Starting at 1 would leave nothing to see.
    sword.Go()->transform()->SetLocalScale({1, 0.2f, 1});
    auto* reach = sword.Add<framework::TutorialElement_Transform>();
    reach->TutorialStep = 0;
    reach->ListTweenData = {{AnimationType::Scale, engine::Ease::OutQuad, {1, 1, 1}, 0.25f, 0.45f}};
    // Step 1: the shield held up just before the other stroke lands.
    Ui shield = picture("TutorialShield",
                        Look("Duel_Shield", {320, 70}, SpriteShape::Rounded, "#8A93A8", "SHIELD"),
                        {320, 70}, {0, -120}, Color::white());
    shield.Go()->transform()->SetLocalScale({0, 0, 1});
    auto* raise = shield.Add<framework::TutorialElement_Transform>();
    raise->TutorialStep = 1;
    raise->ListTweenData = {{AnimationType::Scale, engine::Ease::OutBack, {1, 1, 1}, 0.3f, 0.2f}};
    Ui blow =
        picture("TutorialBlow", Look("Duel_FxHit", {170, 170}, SpriteShape::Circle, "#FFD54A", "!"),
                {120, 120}, {0, 260}, Color::white());
    auto* land = blow.Add<framework::TutorialElement_Transform>();
    land->TutorialStep = 1;
    land->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::InQuad, {0, -60, 0}, 0.5f, 0.6f}};
}

}  // namespace

void RegisterDuelScene() {
    engine::SceneManager::Register(kDuelScene, BuildDuelScene);
}

void BuildDuelScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Duel";
    o.Background = Color::Hex("#2A2730");
    // An entry's place in this list, counted from 0, matches the TutorialStep that BuildTutorial
    // gives its pictures, so reordering the texts means changing those numbers too. The third
    // entry has no pictures there.
    o.TutorialSteps = {{"Press SWORD: your stroke lands a moment later", 3},
                       {"Press SHIELD just before the other stroke lands to block it", 3},
                       {"Each stroke that lands takes a point: the side that falls to 0 loses", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // The whole reference height in view on wide screens too, so the buttons at the
    // ends stay on screen.
    Ui canvas = s.Canvas("Duel", 0, BoardCanvasMatch());
    Picture(s, canvas, "Floor", nullptr, {4000, 4000}, Color::Hex("#3A3340"));
    // Each ground is 960 high and centred 480 from the middle, so red's covers -960 to 0 and
    // blue's 0 to 960, meeting at the midline.
    Picture(s, canvas, "RedGround", nullptr, {4000, 960}, kRed.WithAlpha(0.16f)).Pos(0, -480);
    Picture(s, canvas, "BlueGround", nullptr, {4000, 960}, kBlue.WithAlpha(0.2f)).Pos(0, 480);
    Picture(s, canvas, "Midline", nullptr, {4000, 6}, Color::Hex("#6E6478"));

    auto* gm = s.Object("Duel_GameManager")->AddComponent<Duel_GameManager>();
    // Scores count down: both sides start at 20 and WinScore is the floor, so by the tutorial's
    // rule a side loses once 20 strokes have landed on it.
    gm->ScoreRed = 20;
    gm->ScoreBlue = 20;
    gm->WinScore = 0;

    FighterLooks redLooks{}, blueLooks{};
    auto* red = Fighter<Duel_Red>(s, canvas, true, redLooks);
    auto* blue = Fighter<Duel_Blue>(s, canvas, false, blueLooks);

    auto* redButtons = Buttons<Duel_RedButton>(s, canvas, true);
    // Poses and effects are the side's own, and only the last pointer is the opponent. Mixing up
    // redLooks and blueLooks would still compile, since both have the same type.
    redButtons->RedIdle = redLooks.Idle;
    redButtons->RedSword = redLooks.Sword;
    redButtons->RedShield = redLooks.Shield;
    redButtons->FxSword = redLooks.FxSword;
    redButtons->FxHit = redLooks.FxHit;
    redButtons->Blue = blue;

    auto* blueButtons = Buttons<Duel_BlueButton>(s, canvas, false);
    blueButtons->BlueIdle = blueLooks.Idle;
    blueButtons->BlueSword = blueLooks.Sword;
    blueButtons->BlueShield = blueLooks.Shield;
    blueButtons->FxSword = blueLooks.FxSword;
    blueButtons->FxHit = blueLooks.FxHit;
    blueButtons->Red = red;
}

}  // namespace games
