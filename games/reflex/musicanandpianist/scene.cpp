/*
 * Builds the scene in code and wires its components to each other by pointer. Registration hands
 * the build function to the scene manager; when run, it makes the shell first, because the
 * tutorial needs the shell's stage, then the game manager, and then the board with its markers,
 * buttons and side displays. Small helpers create one piece each and return handles, which the
 * build function stores in the controller, bot, UI manager and clock. The direction tables are
 * shared by columns, buttons and arrows, so their order must match the direction enum.
 */
#include "games/reflex/musicanandpianist/scene.h"

#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/reflex/musicanandpianist/bot.h"
#include "games/reflex/musicanandpianist/game.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using Dir = MusicanAndPianist_ArrowDir;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Scene values in canvas units (the board's canvas matches height: 192 units are one
// world unit). Each side's line carries its four buttons; the catch window reaches the
// P1-P2 distance either side of the defender's line, a little more than a button.
constexpr float kUnit = 192;
// 3.1 * 192 = 595.2 canvas units from the centre, well inside the 960 of each half.
constexpr float kLineY = 3.1f * kUnit;  // red's at -3.1, blue's at 3.1
// Columns at -345.6, -115.2, 115.2 and 345.6, thus 230.4 apart, which leaves 80.4 between
// neighbouring 150-wide buttons.
constexpr float kColumnX[4] = {-1.8f * kUnit, -0.6f * kUnit, 0.6f * kUnit, 1.8f * kUnit};
// 0.55 * 192 = 105.6 canvas units, 30.6 more than the 75 from a button's centre to its edge, so an
// arrow can be caught slightly before it touches the button.
constexpr float kWindow = 0.55f * kUnit;  // the P1-P2 distance
constexpr float kButton = 150;
// Indexed by the direction's enum value. The words also become part of object names such as
// RedLeftButton, which are looked up by path, so renaming one breaks those lookups.
const char* const kDirNames[4] = {"Left", "Up", "Down", "Right"};
const char* const kArrowColour[4] = {"#E9A23B", "#5DBB63", "#4FA3E0", "#D9607E"};

// d must be 0 to 3, as it indexes both tables unchecked; the enum's none is 4 and lies outside
// them.
SpritePtr ArrowLook(int d) {
    return Look(std::string("MusicanAndPianist_Arrow") + kDirNames[d], 120, SpriteShape::Circle,
                kArrowColour[d]);
}
// Takes its colour from the same table entry as the arrow, so head and trail match for each
// direction.
SpritePtr TrailLook(int d) {
    return Look(std::string("MusicanAndPianist_Trail") + kDirNames[d], {90, 60}, SpriteShape::Rounded,
                kArrowColour[d]);
}

Prefab ArrowPrefab() {
    // The callback builds one arrow under the parent it is given and returns its root. It captures
    // nothing, so it stays valid after this function and the scene's own builder have returned.
    return Prefab{"MusicanAndPianist_Arrow", [](Transform* parent) {
                      engine::SceneMaker s;
                      Ui root = s.Empty(parent, "Arrow");
                      root.Size(10, 10);
                      // The line behind the arrow grows back towards its sender.
                      Ui line = Picture(s, root, "Line",
                                        Look("MusicanAndPianist_ArrowLine", {14, 200}, SpriteShape::Rect, "#FFFFFF"),
                                        {14, 200}, Color(1, 1, 1, 0.35f));
                      // The pivot at the middle of the bottom edge pins that end to the arrow's
                      // origin, so a change of length moves just the other end.
                      line.Pivot({0.5f, 0});
                      Ui trail = Picture(s, root, "Trail", TrailLook(0), {90, 60});
                      trail.Pos(0, 0);
                      // The left look is a starting sprite, as for the trail; the component
                      // receives the looks of all four directions below and can change both images
                      // through its pointers.
                      Ui img = Picture(s, root, "ArrowRenderer", ArrowLook(0), {120, 120});
                      auto* a = root.Add<MusicanAndPianist_Arrow>();
                      a->LeftImg = ArrowLook(0);
                      a->UpImg = ArrowLook(1);
                      a->DownImg = ArrowLook(2);
                      a->RightImg = ArrowLook(3);
                      a->LeftImgTrail = TrailLook(0);
                      a->UpImgTrail = TrailLook(1);
                      a->DownImgTrail = TrailLook(2);
                      a->RightImgTrail = TrailLook(3);
                      a->ArrowRenderer = img.Get<engine::Image>();
                      a->Line = line.Go()->transform();
                      a->Trail = trail.Get<engine::Image>();
                      return root.Go();
                  }};
}

// A side's four buttons on its line; blue's read from the far end.
std::vector<MusicanAndPianist_ArrowButton*> Buttons(engine::SceneMaker& s, Ui board, bool red) {
    // Filled in direction order, so out[i] is the button whose ArrowDir is i.
    std::vector<MusicanAndPianist_ArrowButton*> out;
    for (int d = 0; d < 4; ++d) {
        const std::string name = std::string(red ? "Red" : "Blue") + kDirNames[d] + "Button";
        Ui b = s.Image(board, name,
                       Look(std::string("MusicanAndPianist_Button") + (red ? "Red" : "Blue") + kDirNames[d],
                            kButton, SpriteShape::Rounded, red ? kRed : kBlue),
                       {kButton, kButton}, Color::white());
        // Both sides use the same x for a direction, so red's and blue's left buttons share the
        // column at -345.6 and an arrow can cross without moving sideways. To a player at the far
        // end that column is on the right.
        b.Pos(kColumnX[d], red ? -kLineY : kLineY);
        auto* c = b.Add<MusicanAndPianist_ArrowButton>();
        c->ArrowDir = static_cast<Dir>(d);
        c->Side = red ? framework::SideEnum::Red : framework::SideEnum::Blue;
        out.push_back(c);
    }
    return out;
}

// A side's overlay with its turn message, its clock and its arrows-left counter.
struct SideUi {
    // Carries borrowed pointers from MakeSideUi to the build function, which copies them into the
    // UI manager and the clock; the objects themselves belong to the board.
    GameObject* Panel = nullptr;
    GameObject* Msg = nullptr;
    GameObject* CountPanel = nullptr;
    engine::Text* Count = nullptr;
    engine::Text* Time = nullptr;
};
SideUi MakeSideUi(engine::SceneMaker& s, Ui board, bool red) {
    const std::string side = red ? "Red" : "Blue";
    // Mirrors the heights about the centre: the panel lands at -480 for red and 480 for blue.
    // Blue's texts are also turned by 180 degrees to be read from the far end.
    const float sy = red ? -1.0f : 1.0f;
    SideUi u;
    Ui panel = s.Image(board, side + "Panel",
                       // A soft white overlay tinted with the side's colour; a small
                       // texture stretched over the half does as well as a full one.
                       engine::Sprite::Named("MusicanAndPianist_Panel" + side, {270, 240}, SpriteShape::Rect),
                       {1080 * 2, 960}, (red ? kRed : kBlue).WithAlpha(0.55f));
    // The panel covers its whole half, from 0 to 960, and the buttons at 595.2 lie within it. As a
    // raycast target it could take the presses meant for them.
    panel.Raycast(false).Pos(0, sy * 480);
    u.Panel = panel.Go();
    Ui msg = s.Text(board, side + "TurnMsg", "YOUR TURN TO ATTACK!", 64, Color::white());
    msg.Pos(0, sy * 1.4f * kUnit).Size(900, 110);
    if (!red) msg.Rotate(180);
    u.Msg = msg.Go();
    Ui count = s.Image(board, side + "AtkCountPanel",
                       Look("MusicanAndPianist_CountPanel", {200, 100}, SpriteShape::Rounded, "#1E1A26"),
                       {200, 100}, Color::white());
    count.Raycast(false).Pos(red ? 1.6f * kUnit : -1.6f * kUnit, sy * 4.45f * kUnit);
    if (!red) count.Rotate(180);
    // The text is a child of the counter and turns with it, so blue's needs no rotation of its
    // own. The starting x30 repeats the manager's DEFAULT_AVAILABLE_ATTACK_LEFT and should change
    // with it.
    Ui countText = s.Text(count, side + "AttackLeft", "x30", 56, framework::kAmber);
    countText.Stretch();
    u.CountPanel = count.Go();
    u.Count = countText.Get<engine::Text>();
    Ui time = s.Text(board, "TimeText" + side, "00:30", 56, Color::white());
    // Opposite its counter; blue's stays clear of the exit button at the top right.
    time.Pos(red ? -1.4f * kUnit : 1.2f * kUnit, sy * 4.45f * kUnit).Size(220, 90);
    if (!red) time.Rotate(180);
    u.Time = time.Get<engine::Text>();
    return u;
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    // Steps count from 0 in the order of the shell's tutorial texts: 0 is attacking and animates
    // the arrow, 1 is defending and animates the button. The third text has no element here.
    Transform* stage = shell.TutorialStage;
    Ui line = Picture(s, stage, "TutorialLine",
                      Look("MusicanAndPianist_TutorialLine", {700, 12}, SpriteShape::Rect, "#FFFFFF"), {700, 12});
    line.Pos(0, 0);
    Ui arrow = Picture(s, stage, "TutorialArrow", ArrowLook(1), {110, 110});
    arrow.Pos(0, -450);
    auto* trail = arrow.Add<engine::TrailRenderer>();
    trail->Time = 0.4f;
    trail->StartWidth = 0.35f;
    trail->StartColor = Color::Hex(kArrowColour[1]);
    // Off at first; the tutorial component that receives this trail on the next line has the step
    // handlers for it.
    trail->Emitting = false;
    arrow.Add<MusicanAndPianist_TrailTutorial>()->trail = trail;
    auto* fly = arrow.Add<framework::TutorialElement_Transform>();
    fly->TutorialStep = 0;
    fly->ListTweenData = {{AnimationType::LocalMove, engine::Ease::Linear, {0, 60, 0}, 1.2f, 0.3f}};
    auto* back = arrow.Add<framework::TutorialElement_SetStepState>();
    back->TutorialStep = 0;
    // Repeats the position the arrow was laid out at. Keep the two equal, or step 0 starts its
    // flight to y = 60 from a different place.
    back->InitPosition = {0, -450, 0};
    Ui button = Picture(s, stage, "TutorialButton",
                        Look("MusicanAndPianist_ButtonRedUp", kButton, SpriteShape::Rounded, kRed),
                        {kButton, kButton});
    button.Pos(0, 0);
    auto* press = button.Add<framework::TutorialElement_Transform>();
    press->TutorialStep = 1;
    // The second entry returns to scale 1, so the button ends at its own size after swelling from
    // 150 to 172.5.
    press->ListTweenData = {{AnimationType::Scale, engine::Ease::OutCirc, {1.15f, 1.15f, 1}, 0.1f, 1.0f},
                            {AnimationType::Scale, engine::Ease::OutCirc, {1, 1, 1}, 0.1f, 0}};
}
}  // namespace

void BuildMusicanAndPianistScene() {
    framework::GameShellOptions o;
    o.Title = "Musican And Pianist";
    o.Background = Color::Hex("#221E2C");
    o.TutorialSteps = {
        {"Attacking: press a direction to send its arrow to the other side's line", 3},
        {"Defending: press the same direction as an arrow crosses your line to play its note", 3},
        {"Each arrow that flies past costs the defender a point. After both turns, more points win", 3}};
    const framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    BuildTutorial(s, shell);
    // Created ahead of the board's components, which find it through its singleton instance.
    s.Object("MusicanAndPianist_GameManager")->AddComponent<MusicanAndPianist_GameManager>();

    Ui board = s.Canvas("MusicanAndPianist_Board", 0, 1);
    for (int d = 0; d < 4; ++d)
        Picture(s, board, std::string("Column") + kDirNames[d],
                Look("MusicanAndPianist_Column", {130, 1920}, SpriteShape::Rect, "#2E2939"), {130, 1920})
            .Pos(kColumnX[d], 0);
    // Twice the 1080 design width: the canvas matches height, so a wider screen shows more units
    // sideways and a 1080 line would stop short of its edges. The side lines and panels are
    // doubled likewise.
    Ui centre = Picture(s, board, "CentraLine",
                        Look("MusicanAndPianist_CentreLine", {1080, 10}, SpriteShape::Rect, "#F2E6C9"),
                        {2160, 10}, Color(1, 1, 1, 0.35f));
    auto* cl = centre.Add<MusicanAndPianist_CentraLine>();
    cl->animator = centre.Add<engine::Animator>();
    cl->Look = centre.Get<engine::Image>();
    for (bool red : {true, false})
        Picture(s, board, std::string(red ? "Red" : "Blue") + "Line",
                Look("MusicanAndPianist_Line", {1080, 8}, SpriteShape::Rect, "#FFFFFF"), {2160, 8},
                (red ? kRed : kBlue).WithAlpha(0.8f))
            .Pos(0, red ? -kLineY : kLineY);

    // Returns an empty object's rect as a position that follows the canvas layout. It captures the
    // maker and board by reference, so it must not be kept beyond this function.
    auto marker = [&](const std::string& name, float x, float y) {
        Ui m = s.Empty(board, name);
        m.Pos(x, y).Size(10, 10);
        return m.Rect();
    };
    auto* c = s.Empty(board, "MusicanAndPianist_ArrowController").Add<MusicanAndPianist_ArrowController>();
    c->ArrowPrefab = ArrowPrefab();
    // The four column markers carry an x at height 0, while RedPos and BluePos carry a height at x
    // 0.
    c->LeftPos = marker("LeftPos", kColumnX[0], 0);
    c->UpPos = marker("UpPos", kColumnX[1], 0);
    c->DownPos = marker("DownPos", kColumnX[2], 0);
    c->RightPos = marker("RightPos", kColumnX[3], 0);
    c->RedPos = marker("RedPos", 0, -kLineY);
    c->BluePos = marker("BluePos", 0, kLineY);
    // Only the distance between P1 and P2 matters: 105.6 canvas units, or 0.55 world units once
    // the canvas is laid out, which is why the controller measures it a frame after the start.
    c->P1 = marker("P1", 0, 0);
    c->P2 = marker("P2", 0, kWindow);
    c->SoundC = engine::AudioClip::Load("MusicanAndPianist_C", 0.5f);
    c->SoundD = engine::AudioClip::Load("MusicanAndPianist_D", 0.5f);
    c->SoundE = engine::AudioClip::Load("MusicanAndPianist_E", 0.5f);
    c->SoundG = engine::AudioClip::Load("MusicanAndPianist_G", 0.5f);
    c->SoundSpawn = engine::AudioClip::Load("MusicanAndPianist_Spawn", 0.1f);

    // Red's returned list is dropped, because the buttons live on the board; blue's list goes to
    // the bot, which plays that side.
    Buttons(s, board, true);
    auto* bot = s.Object("MusicanAndPianist_Bot")->AddComponent<MusicanAndPianist_Bot>();
    bot->Buttons = Buttons(s, board, false);

    auto* ui = s.Object("MusicanAndPianist_UIManager")->AddComponent<MusicanAndPianist_UIManager>();
    auto* time = s.Object("MusicanAndPianist_Time")->AddComponent<MusicanAndPianist_Time>();
    // Each parenthesised conditional below yields the field itself, so the first pass writes red's
    // pointers and the second blue's.
    for (bool red : {true, false}) {
        const SideUi u = MakeSideUi(s, board, red);
        (red ? ui->RedPanel : ui->BluePanel) = u.Panel;
        (red ? ui->RedTurnMsg : ui->BlueTurnMsg) = u.Msg;
        (red ? ui->RedAtkCountPanel : ui->BlueAtkCountPanel) = u.CountPanel;
        (red ? ui->RedAttackLeft : ui->BlueAttackLeft) = u.Count;
        (red ? time->TimeTextRed : time->TimeTextBlue) = u.Time;
        u.Panel->SetActive(false);
        u.Msg->SetActive(false);
        // Scaled to nothing rather than deactivated, so the counter and clock stay active objects
        // and can be grown into view; the panel and message above are switched off outright.
        u.CountPanel->transform()->SetLocalScale({0, 0, 0});
        u.Time->transform()->SetLocalScale({0, 0, 0});
    }
}

void RegisterMusicanAndPianistScene() {
    // Passes the function, not a result: nothing is built until the scene manager runs it.
    engine::SceneManager::Register(kMusicanAndPianistScene, BuildMusicanAndPianistScene);
}

}  // namespace games
