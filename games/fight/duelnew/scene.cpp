/*
 * Builds the duel in code: shell, tutorial hands, mat, manager, two swordsmen, and a stick and
 * button for each side. The builders take a red flag and mirror blue through the screen's centre,
 * so from either end the stick is on the player's left and the button on the right. Nothing here
 * links controls to swordsmen; they pair up by Side after Start, so Side has to be set while
 * building.
 */
#include "games/fight/duelnew/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/fight/duelnew/bot.h"
#include "games/fight/duelnew/controls.h"
#include "games/fight/duelnew/game_manager.h"
#include "games/fight/duelnew/players.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector3;
using framework::SideEnum;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;
// With a half height of 5 and a 1080 by 1920 screen the half width is 2.8125, so a button of
// radius 0.75 reaches 2.2 across and 4.65 up, inside the edges.
constexpr float kControlX = 1.45f, kControlY = 3.9f;

// The body pictures share one size and shape, so swapping them changes only the colour and the
// label.
SpritePtr Body(const std::string& name, const std::string& colour, const std::string& label) {
    return Sprite::Named("DuelNew_" + name, {96, 96}, SpriteShape::Circle, Color::Hex(colour),
                         label);
}

DuelNew_Joystick* Joystick(engine::SceneMaker& s, bool red) {
    const Vector3 at = red ? Vector3(-kControlX, -kControlY, 0) : Vector3(kControlX, kControlY, 0);
    auto* j = WorldStick<DuelNew_Joystick>(s, red ? "RedJoystick" : "BlueJoystick", at,
                                           red ? kRed : kBlue);
    j->Side = red ? SideEnum::Red : SideEnum::Blue;
    j->MoveSound = engine::AudioClip::Load("DuelNew_Step", 0.2f);
    j->MoveSoundLength = 0.3f;
    return j;
}

DuelNew_AttackButton* AttackButton(engine::SceneMaker& s, bool red) {
    const Vector3 at = red ? Vector3(kControlX, -kControlY, 0) : Vector3(-kControlX, kControlY, 0);
    // Blue's button is turned by 180 degrees so that it reads upright from the top end.
    CooldownButtonLook look =
        MakeCooldownButtonLook(s, red ? "RedAttackButton" : "BlueAttackButton", at,
                               red ? kRed : kBlue, "SWING", red ? 0 : 180);
    auto* b = look.Base->AddComponent<DuelNew_AttackButton>();
    b->Side = red ? SideEnum::Red : SideEnum::Blue;
    b->ButtonRadius = 0.75f;
    b->CooldownLayer = look.Wipe;
    return b;
}

DuelNew_Player* Swordsman(engine::SceneMaker& s, Transform* parent, bool red) {
    const std::string side = red ? "Red" : "Blue";
    const std::string a = red ? "#F0684B" : "#6A70BD";    // standing
    const std::string b = red ? "#D9553A" : "#5A60AA";    // the other step
    const std::string lit = red ? "#FF9A80" : "#9DA2E8";  // sword out
    const std::string lit2 = red ? "#F58468" : "#878CDA";
    // This place and blue's half turn below repeat the values in OnResetRound, which sets them
    // again for each round, so change both together.
    GameObject* go =
        s.Sprite(side, Body(side + "Stand", a, "\u25B2"), {0, red ? -3.0f : 3.0f, -2}, parent, 5);
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    // Its guard in front shows where it faces.
    s.Sprite("Guard",
             Sprite::Named("DuelNew_" + side + "Guard", {44, 30}, SpriteShape::Rounded,
                           Color::Hex("#2B2F3A")),
             {0, 0.5f, 0}, go->transform(), 6);
    // The sword turns about the swordsman's centre, sweeping its front from right to left.
    GameObject* sword = s.Object("Sword", go->transform());
    // The blade sits off centre on its pivot, about 0.62 from the middle and 32 degrees to the
    // right of the front. SetAttack turns the pivot by 80, which carries the blade to about 48
    // degrees on the left.
    GameObject* blade = s.Sprite(
        "Blade",
        Sprite::Named("DuelNew_Sword", {16, 62}, SpriteShape::Rounded, Color::Hex("#E8EEF5")),
        {0.33f, 0.52f, 0}, sword->transform(), 6);
    blade->transform()->SetLocalEulerAngles({0, 0, -40});
    sword->SetActive(false);
    auto* p = go->AddComponent<DuelNew_Player>();
    p->Side = red ? SideEnum::Red : SideEnum::Blue;
    // From the starting gap of 6, a swordsman walking alone has 4.8 to cover before the other is
    // within 1.2, which takes about 2.2 seconds.
    p->MoveSpeed = 2.2f;
    p->HitDistance = 1.2f;
    p->BodySpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    // Taken from the renderer, so a reset brings back the very picture the swordsman was built
    // with.
    p->StandSprite = p->BodySpriteRenderer->GetSprite();
    p->StandSprite_Attack = Body(side + "StandAttack", lit, "\u25B2");
    p->MoveSpriteList = {Body(side + "Move1", a, "\u25B2"), Body(side + "Move2", b, "\u25B2")};
    p->MoveSpriteList_Attack = {Body(side + "MoveAttack1", lit, "\u25B2"),
                                Body(side + "MoveAttack2", lit2, "\u25B2")};
    p->DeadSprite = Body(side + "Dead", "#5A5F6E", "x");
    p->SwordTransform = sword->transform();
    p->Attack_Hit = engine::AudioClip::Load("DuelNew_Hit", 0.4f);
    p->Attack_Miss = engine::AudioClip::Load("DuelNew_Miss", 0.3f);
    return p;
}

void BuildMat(engine::SceneMaker& s) {
    // A mat seen from above, with a line between the halves.
    s.Sprite(
         "Mat",
         Sprite::Named("DuelNew_Mat", {1000, 1000}, SpriteShape::Rect, Color::Hex("#2E3B33")),
         {}, nullptr, 0)
        ->transform()
        ->SetLocalScale({2, 1, 1});
    s.Sprite(
        "MiddleLine",
        Sprite::Named("DuelNew_Line", {1000, 6}, SpriteShape::Rect, Color(1, 1, 1, 0.25f)),
        {}, nullptr, 1);
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    // The hand drags at the lower left, where red's stick is, and the tap below plays at the lower
    // right, over red's button. Their 0 and 1 follow the order of the first two tutorial steps;
    // the third has no hand.
    AddTutorialHand(
        s, shell.TutorialStage, "Hand", "drag", {-280, -750}, 0,
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {-180, -620, 0}, 0.8f, 0});
    AddTutorialHand(
        s, shell.TutorialStage, "Tap", "tap", {280, -750}, 1,
        {framework::AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.4f, 0});
}

}  // namespace

void RegisterDuelNewScene() {
    // Hands over the function itself, so registering builds nothing yet.
    engine::SceneManager::Register(kDuelNewScene, BuildDuelNewScene);
}

void BuildDuelNewScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Duel New";
    o.Background = Color::Hex("#2E3B33");
    o.TutorialSteps = {{"Drag on your left to walk", 3},
                       {"Tap your button to swing at the swordsman in front of you", 3},
                       {"Five hits win the duel", 3}};
    // The shell comes first because the tutorial hands are placed on its TutorialStage.
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);
    BuildMat(s);

    auto* gm = s.Object("DuelNew_GameManager")->AddComponent<DuelNew_GameManager>();
    // Must agree with the five hits promised in the tutorial text above.
    gm->InitScore = 5;

    GameObject* players = s.Object("Players");
    Swordsman(s, players->transform(), true);
    DuelNew_Player* blue = Swordsman(s, players->transform(), false);
    blue->gameObject()->AddComponent<DuelNew_Bot>()->Bot = blue;

    // Making the controls after the swordsmen is no constraint, since they announce themselves
    // only a frame after Start.
    for (bool red : {true, false}) {
        Joystick(s, red);
        AttackButton(s, red);
    }
}

}  // namespace games
