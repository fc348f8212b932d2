/*
 * Builds the EvadeKame scene in code. BuildEvadeKameScene lays down the framework's shell, then
 * one canvas with two tinted halves, a middle line, an empty holder for the bolts and the two
 * sides' ends. SideEnd wires an end's buttons and character together and hands the character a
 * prefab, whose function makes a bolt when it is called. Creation order on the canvas is drawing
 * order, so moving a step changes what covers what. RegisterEvadeKameScene ties the builder to the
 * scene's name, and nothing is created until the builder runs.
 */
#include "games/reflex/evadekame/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "games/common/scene_looks.h"
#include "games/reflex/evadekame/game_manager.h"
#include "games/reflex/evadekame/players.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using framework::SideEnum;

// Scene values, in canvas units.
constexpr float kSlotGap = 330;     // between the slots' centres
// Also half the height of an end's box: the box runs from the screen's edge to 660 units in, with
// the row along its centre line.
constexpr float kRowFromEnd = 330;  // each side's row of buttons, from its end of the screen
// With slots 330 apart this leaves 80 units between neighbouring buttons, and the row takes 910 of
// the end's 1080 units.
constexpr float kButtonSize = 250;
constexpr float kCharacterSize = 170;
constexpr float kBoltSize = 80;

Prefab BoltPrefab(SideEnum side, engine::AudioClip* hit) {
    const bool red = side == SideEnum::Red;
    const SpritePtr look = Look(std::string("EvadeKame_Bolt") + (red ? "Red" : "Blue"), kBoltSize,
                                SpriteShape::Circle, red ? "#FF9A7A" : "#9EA4F0");
    // The function runs after BoltPrefab has returned, so it captures side, look and hit by copy;
    // capturing by reference would leave it reading dead locals.
    return Prefab{std::string("EvadeKame_Bolt") + (red ? "Red" : "Blue"), [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui bolt = Picture(s, parent, "Bolt", look, {kBoltSize, kBoltSize});
                      auto* b = bolt.Add<EvadeKame_Bolt>();
                      b->Side = side;
                      b->HitSound = hit;
                      return bolt.Go();
                  }};
}

// A side's end: its row of three buttons (slot 0 on the player's left) and its
// character on the middle one. Blue's end is turned to face the far end.
void SideEnd(engine::SceneMaker& s, Ui canvas, SideEnum side, Transform* bolts,
             engine::AudioClip* hit, engine::AudioClip* evade, engine::AudioClip* attack) {
    const bool red = side == SideEnum::Red;
    const std::string name = red ? "Red" : "Blue";
    const Color colour = red ? framework::kRedSide : framework::kBlueSide;
    Ui end = s.Empty(canvas, name + "Side").Size(1080, 2 * kRowFromEnd);
    // Red hangs from the bottom edge and moves up 330, blue from the top edge and moves down 330.
    end.Anchor({0.5f, red ? 0.0f : 1.0f}).Pos(0, red ? kRowFromEnd : -kRowFromEnd);
    // The children turn with the end: slot 0, at local x -330, appears on the right of the screen
    // for blue, which is that player's left.
    if (!red) end.Rotate(180);
    const SpritePtr pad =
        Look("EvadeKame_Pad" + name, kButtonSize, SpriteShape::Rounded, colour.WithAlpha(0.35f));
    const SpritePtr ready =
        Look("EvadeKame_Ready" + name, kButtonSize, SpriteShape::Rounded, colour.WithAlpha(0.75f));
    for (int slot = 0; slot < 3; ++slot) {
        // The test helpers find these objects by path, such as EvadeKame/RedSide/RedButton0, so a
        // renamed side or button must be renamed there too.
        Ui b =
            s.Image(end, name + "Button" + std::to_string(slot), pad, {kButtonSize, kButtonSize});
        // Slots 0, 1 and 2 land at x -330, 0 and 330.
        b.Pos(kSlotGap * static_cast<float>(slot - 1), 0);
        Ui layer = Picture(s, b, "CooldownLayer", ready, {kButtonSize, kButtonSize});
        auto* fill = layer.Get<engine::Image>();
        // A radial fill can be drawn as a partial sector, which lets the stronger ready look
        // (alpha 0.75) cover just part of the pad (0.35) beneath it.
        fill->Type = engine::ImageType::Filled;
        fill->Fill = engine::FillMethod::Radial360;
        auto* button = b.Add<EvadeKame_Button>();
        button->Side = side;
        button->SlotIndex = slot;
        button->EvadeCooldown = 1;
        button->CooldownLayer = fill;
    }
    const SpritePtr stand = Look("EvadeKame_Stand" + name, kCharacterSize, SpriteShape::Circle,
                                 red ? "#9C2F1C" : "#363B86");
    const SpritePtr dead =
        Look("EvadeKame_Dead" + name, kCharacterSize, SpriteShape::Circle, "#5A5F6E");
    // Made after the buttons so that it is drawn over them, and given no offset, which puts it at
    // the end's centre, on slot 1.
    Ui body = Picture(s, end, name + "Player", stand, {kCharacterSize, kCharacterSize});
    auto* p = body.Add<EvadeKame_Player>();
    p->Side = side;
    p->StandSprite = stand;
    p->DeadSprite = dead;
    p->BodyImage = body.Get<engine::Image>();
    p->BoltPrefab = BoltPrefab(side, hit);
    // A transform rather than a fixed point, so it gives the character's place at the moment it is
    // read.
    p->ShootBoltPos = body.Go()->transform();
    // Both sides share this holder, which lies outside the ends, so blue's half turn does not
    // apply to it.
    p->BoltContainer = bolts;
    p->EvadeSound = evade;
    p->AttackSound = attack;
}
}  // namespace

void BuildEvadeKameScene() {
    framework::GameShellOptions o;
    o.Title = "Evade Kame";
    o.Background = Color::Hex("#1D2233");
    // The texts repeat values set in this code: three slots, EvadeCooldown 1 and InitScore 5.
    // Change them together.
    o.TutorialSteps = {
        {"Bolts fly at your slot on their own, faster and faster", 3},
        {"Press one of your three buttons to jump to its slot before the bolt lands", 3},
        {"A button needs a second to get ready again; five hits and you lose", 3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    auto* gm = s.Object("EvadeKame_GameManager")->AddComponent<EvadeKame_GameManager>();
    gm->InitScore = 5;

    Ui canvas = s.Canvas("EvadeKame", 0);
    canvas.Add<framework::AutoCanvas>();
    for (bool red : {true, false}) {
        Ui half = Picture(s, canvas, red ? "RedHalf" : "BlueHalf", nullptr, {100, 100},
                          (red ? framework::kRedSide : framework::kBlueSide).WithAlpha(0.10f));
        // Red takes the lower half of the canvas and blue the upper. With both offsets at zero the
        // edges sit on the anchors, so the 100 by 100 size given above does not show.
        half.Anchors({0, red ? 0.0f : 0.5f}, {1, red ? 0.5f : 1.0f});
        half.Rect()->SetOffsetMin({0, 0});
        half.Rect()->SetOffsetMax({0, 0});
    }
    // Wider than the 1080 units of an end, to leave some spare on wider canvases.
    Picture(s, canvas, "MidLine", nullptr, {1600, 6}, Color(1, 1, 1, 0.2f));
    engine::AudioClip* hit = engine::AudioClip::Load("EvadeKame_Hit", 0.4f);
    engine::AudioClip* evade = engine::AudioClip::Load("EvadeKame_Evade", 0.15f);
    engine::AudioClip* attack = engine::AudioClip::Load("EvadeKame_Attack", 0.2f);
    // The ends come after the bolts' holder: the characters stand over the bolts flying
    // at them.
    Ui bolts = s.Empty(canvas, "Bolts").Stretch().Raycast(false);
    SideEnd(s, canvas, SideEnum::Red, bolts, hit, evade, attack);
    SideEnd(s, canvas, SideEnum::Blue, bolts, hit, evade, attack);
}

void RegisterEvadeKameScene() {
    engine::SceneManager::Register(kEvadeKameScene, BuildEvadeKameScene);
}

}  // namespace games
