/*
 * Builds the pop toy's scene and registers it by name. The designs that load go into one list,
 * which supplies the counter's first number, the boards of bubbles and the row of pickers. An
 * IdPop copied from the design data ties each bubble, its design and its picker together, and
 * events carry that id at run time. The order of building matters twice: later siblings are drawn
 * over earlier ones, and the controller must start after the designs it hides.
 */
#include "games/solo/popit/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/format.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/touch_controller.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/solo/popit/designs.h"
#include "games/solo/popit/game_manager.h"
#include "games/solo/popit/panels.h"
#include "games/solo/popit/pops.h"

namespace games {

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Ui;

// Scene values, in canvas units (1080 x 1920).
constexpr float kCell = 120;      // from one bubble's centre to the next
constexpr float kBubble = 104;    // a bubble across
// Six units wider than the bubble all round, so a rim shows while the bubble is there, and 4 short
// of kCell, so neighbouring dimples do not touch.
constexpr float kSocket = 116;    // the dimple under it, which stays when it pops
constexpr float kDesignY = -20;   // the designs' centre, between the counter and the pickers
constexpr float kPicker = 160;    // a picker button across
constexpr float kPickerGap = 12;
constexpr float kPickerY = 200;   // the pickers' centre, up from the bottom edge
// Must stay above zero: bubbles choose a clip with a remainder by the number loaded, and an empty
// list would divide by zero.
constexpr int kPopSounds = 3;

struct Built {
    std::vector<PopIt_Pop*> Pops;
    std::vector<PopIt_DesignData> Data;
};

// Makes one design with its dimples and bubbles, and returns its PopIt_Pop for the controller's
// list. The number n only names the object; events find the design by IdPop.
PopIt_Pop* BuildDesign(engine::SceneMaker& s, Ui parent, const PopIt_DesignData& d, int n,
                       const std::vector<engine::AudioClip*>& sounds) {
    Ui design = s.Empty(parent, "Design_" + std::to_string(n))
                    .Size(static_cast<float>(d.Columns) * kCell, static_cast<float>(d.Rows) * kCell);
    const std::string key = "PopIt_" + d.Name;
    // The dimple is the design's colour darkened. Scaling by 0.55 takes the alpha down too, so
    // 0.45 is added back: an opaque colour ends at 0.55 + 0.45 = 1.
    engine::SpritePtr socket = Look(key + "_Socket", kSocket, SpriteShape::Circle,
                                    d.Colour * 0.55f + Color(0, 0, 0, 0.45f));
    engine::SpritePtr bubble = Look(key + "_Bubble", kBubble, SpriteShape::Circle, d.Colour);
    // The dimples first, so every bubble is drawn over them.
    for (size_t i = 0; i < d.Bubbles.size(); ++i) {
        // Cell centres come in cells, so a centre 1.5 cells to the right lands at 180 units.
        const engine::Vector2 at = d.CellCentre(d.Bubbles[i]) * kCell;
        Picture(s, design, "Socket_" + std::to_string(i), socket, {kSocket, kSocket}).Pos(at.x, at.y);
    }
    // Bubbles are siblings of the dimples, not their parents, so switching a popped bubble off
    // leaves its dimple in view.
    for (size_t i = 0; i < d.Bubbles.size(); ++i) {
        const engine::Vector2 at = d.CellCentre(d.Bubbles[i]) * kCell;
        Ui b = Picture(s, design, "Bubble_" + std::to_string(i), bubble, {kBubble, kBubble});
        b.Pos(at.x, at.y);
        auto* collider = b.Add<engine::CircleCollider2D>();
        // The collider matches the drawn circle. At radius 52 and 120 between centres, neighbours
        // in a row keep a gap of 16, so one point never lies in both.
        collider->SetRadius(kBubble / 2);
        auto* pop = b.Add<PopIt_ButtonPop>();
        // Must equal the design's own IdPop below: a pop raises OnMinusScore with this id, and a
        // design ignores ids that differ from its own.
        pop->IdPop = d.IdPop;
        pop->Collider = collider;
        // Clips go round in turn: with three of them, bubbles 0, 3 and 6 share the first.
        pop->SoundPop = sounds[i % sounds.size()];
    }
    auto* p = design.Add<PopIt_Pop>();
    p->IdPop = d.IdPop;
    // Has to be the number of bubbles made above. The design turns over when its count reaches
    // zero, so a larger number would leave it empty and waiting.
    p->NumberPopButton = static_cast<int>(d.Bubbles.size());
    p->MidNumberPopButton = p->NumberPopButton;
    return p;
}

void BuildPicker(engine::SceneMaker& s, Ui row, const PopIt_DesignData& d, int n, float x) {
    Ui button = s.Button(row, "PickButton_" + std::to_string(n), "", {kPicker, kPicker},
                         framework::kCard)
                    .Pos(x, 0);
    Picture(s, button, "Look",
            Look("PopIt_" + d.Name + "_Bubble", kBubble, SpriteShape::Circle, d.Colour),
            {72, 72})
        .Pos(0, 22);
    s.Text(button, "Text", d.Name, 32, Color::white()).Pos(0, -46).Size(kPicker, 44);
    Ui ad = Picture(s, button, "AdIcon",
                    Look("PopIt_AdIcon", {70, 46}, SpriteShape::Rounded, "#4CAF6E", "AD"),
                    {70, 46});
    // Centred at (50, 62), the 70 by 46 badge reaches 85 both ways and so overhangs the button's
    // corner, at 80, by 5 units.
    ad.Pos(kPicker / 2 - 30, kPicker / 2 - 18);
    auto* pick = button.Add<PopIt_ButtonSelectPop>();
    pick->Button = button.Get<engine::Button>();
    pick->IdButton = d.IdPop;
    // The badge is made for every design, whatever this flag says; the picker component receives
    // both.
    pick->IsPopAds = d.IsPopAds;
    pick->AdIcon = ad.Go();
}
// A finger slides over a row of bubbles, which pop as it passes; below, a row turns over.
void BuildTutorial(engine::SceneMaker& s, engine::Transform* stage) {
    engine::SpritePtr bubble = Look("PopIt_Tutorial_Bubble", kBubble, SpriteShape::Circle, "#4A90E2");
    constexpr float kSlide = 1.2f, kFrom = -300, kTo = 300;
    for (int i = 0; i < 3; ++i) {
        const float x = -180.0f + 180.0f * static_cast<float>(i);
        Ui b = Picture(s, stage, "TutorialBubble" + std::to_string(i), bubble, {kBubble, kBubble});
        b.Pos(x, 140);
        auto* pop = b.Add<framework::TutorialElement_Fade_Image>();
        pop->TutorialStep = 0;
        pop->SelfImage = b.Get<engine::Image>();
        pop->EndValueAlpha = 0;
        pop->InitAlphaAtStartTutorial = 1;
        // Gone as the finger reaches it.
        const float reach = 0.3f + kSlide * (x - kFrom) / (kTo - kFrom);
        // Last come the length of the fade and its delay. For the bubbles at -180, 0 and 180 the
        // delay works out at 0.54, 0.9 and 1.26 seconds.
        pop->ListTweenData = {{framework::AnimationType::Fade, engine::Ease::OutQuad, {}, 0.08f, reach}};
    }
    Ui finger = Picture(s, stage, "TutorialFinger",
                        Look("PopIt_Tutorial_Finger", 70, SpriteShape::Circle, Color(1, 1, 1, 0.85f)),
                        {70, 70});
    finger.Pos(kFrom, 140);
    auto* slide = finger.Add<framework::TutorialElement_Transform>();
    slide->TutorialStep = 0;
    // The same 0.3 second delay, length and end points as in the bubbles' reach, and linear,
    // because that sum assumes a steady speed. Change one and the other must follow.
    slide->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::Linear, {kTo, 140, 0}, kSlide, 0.3f}};

    // The three bubbles are children of one row, so a single rotation turns them together. Its 0.5
    // second delay and 1 second length equal the real design's kRefillDelay and kTurnSeconds.
    Ui row = s.Empty(stage, "TutorialTurn").Pos(0, -160).Size(3 * kCell, kCell);
    for (int i = 0; i < 3; ++i)
        Picture(s, row, "Bubble" + std::to_string(i), bubble, {kBubble, kBubble})
            .Pos(-kCell + kCell * static_cast<float>(i), 0);
    auto* turn = row.Add<framework::TutorialElement_Transform>();
    turn->TutorialStep = 1;
    turn->ListTweenData = {
        {framework::AnimationType::LocalRotate, engine::Ease::OutQuad, {0, 180, 0}, 1.0f, 0.5f}};
}
}  // namespace

void BuildPopItScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::SinglePlayer;
    o.Title = "Pop It";
    o.Revive = false;
    o.Background = Color::Hex("#F6EEDD");
    o.TutorialSteps = {{"Slide a finger over the bubbles to pop them", 3},
                       {"When the last one pops, the design turns over and fills again", 3},
                       {"Pick another design below; those marked AD open after a video", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    s.Object("PopIt_GameManager")->AddComponent<PopIt_GameManager>();
    Ui canvas = s.Canvas("PopItCanvas", 0);
    canvas.Add<framework::AutoCanvas>();

    // A design that fails to load is skipped and the later ones close up: if number 2 is missing,
    // number 3 becomes Design_2. List position and IdPop may therefore differ.
    std::vector<PopIt_DesignData> designs;
    for (int n = 0; n < kPopItDesignCount; ++n)
        if (auto d = PopIt_LoadDesign(n)) designs.push_back(std::move(*d));

    // The counter, at the top, clear of the exit button in the corner.
    Ui header = s.Empty(canvas, "Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 360).Pos(0, 0);
    // Filled in from the first design, the one the controller shows at start. With no designs it
    // stays blank.
    Ui counter = s.Text(header, "ScoreText", "", 150, framework::kInk);
    counter.Anchor({0.5f, 1}).Pos(0, -170).Size(600, 180);
    if (!designs.empty())
        counter.Get<engine::Text>()->SetText(
            engine::Format("<color=#F0684B>{0}</color>", designs.front().Bubbles.size()));
    s.Text(header, "Caption", "BUBBLES LEFT", 40, framework::kQuietGrey)
        .Anchor({0.5f, 1})
        .Pos(0, -285)
        .Size(600, 60);
    counter.Add<PopIt_ScoreText>()->ScoreDisplayText = counter.Get<engine::Text>();

    std::vector<engine::AudioClip*> sounds;
    for (int i = 1; i <= kPopSounds; ++i)
        sounds.push_back(engine::AudioClip::Load("PopIt_Pop" + std::to_string(i), 0.15f));

    Ui area = s.Empty(canvas, "Designs").Pos(0, kDesignY).Size(PopIt_DesignData::kMaxColumns * kCell,
                                                                PopIt_DesignData::kMaxRows * kCell);
    // Same order as the designs, since the controller shows the first entry.
    std::vector<PopIt_Pop*> pops;
    for (size_t i = 0; i < designs.size(); ++i)
        pops.push_back(BuildDesign(s, area, designs[i], static_cast<int>(i), sounds));

    // The wait for Continue covers the designs only: the pickers stay in reach.
    Ui cont = s.Empty(canvas, "Continue").Pos(0, kDesignY).Size(1080, PopIt_DesignData::kMaxRows * kCell);
    // Made before the button, which would otherwise be dimmed by it.
    Ui dim = s.Image(cont, "Panel", nullptr, {1080, PopIt_DesignData::kMaxRows * kCell},
                     Color(0.12f, 0.13f, 0.2f, 0.55f));
    Ui go = s.Button(cont, "ContinueButton", "CONTINUE", {460, 150}, framework::kGoGreen);
    framework::MakeLabelLegible(go);
    auto* c = cont.Add<PopIt_Continue>();
    c->ContinueButton = go.Go();
    c->Panel = dim.Go();

    Ui row = s.Empty(canvas, "Pickers").Anchor({0.5f, 0}).Pos(0, kPickerY).Size(1080, kPicker);
    row.Add<framework::GameTouchShield>();
    // Centres are 172 apart and balanced about the middle: five pickers stand at -344, -172, 0,
    // 172 and 344, four at -258, -86, 86 and 258.
    const float step = kPicker + kPickerGap;
    for (size_t i = 0; i < designs.size(); ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(designs.size() - 1) / 2) * step;
        BuildPicker(s, row, designs[i], static_cast<int>(i), x);
    }

    // Last, so the designs and their bubbles have started when it puts all but one away.
    auto* controller = s.Object("PopIt_GameController")->AddComponent<PopIt_GameController>();
    controller->ListPop = pops;

    BuildTutorial(s, shell.TutorialStage);
}

// Hands over the builder itself; nothing is built here.
void RegisterPopItScene() {
    engine::SceneManager::Register(kPopItScene, BuildPopItScene);
}

}  // namespace games
