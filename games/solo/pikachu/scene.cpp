/*
 * Builds two scenes from code and registers their builders by name. The game scene lays down the
 * shared shell first, then a canvas with the score, time bar, board and hint button, and fills in
 * the fields of the components that run them. The board component receives the card prefab, the
 * pictures and two of the sounds, while the path line is an object of its own with its own prefab.
 * No rules of play run here, just the making of objects and their starting values. The second
 * scene gives the level import tool its two buttons.
 */
#include "games/solo/pikachu/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/texture.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "games/common/scene_looks.h"
#include "games/solo/pikachu/board.h"
#include "games/solo/pikachu/cards.h"
#include "games/solo/pikachu/displays.h"
#include "games/solo/pikachu/fetch_data.h"
#include "games/solo/pikachu/game_manager.h"
#include "games/solo/pikachu/layout.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
namespace L = pikachu_layout;

// Twelve pictures, each a colour, a shape and a letter, told apart at a glance.
struct Picture_ {
    const char* Colour;
    SpriteShape Shape;
    const char* Letter;
};
// A picture's place in this table is its index in the spawner's ImageIcon list. Fewer entries than
// L::kPictures would still compile and leave null Colour and Letter pointers, so change the two
// together.
const Picture_ kPictures[L::kPictures] = {
    {"#E84B5A", SpriteShape::Circle, "A"},  {"#F08A3C", SpriteShape::Rounded, "B"},
    {"#D9A514", SpriteShape::Circle, "C"},  {"#5DA832", SpriteShape::Rounded, "D"},
    {"#2EA89A", SpriteShape::Circle, "E"},  {"#3A7BD5", SpriteShape::Rounded, "F"},
    {"#7A5BD0", SpriteShape::Circle, "G"},  {"#D04FA0", SpriteShape::Rounded, "H"},
    {"#8A5A36", SpriteShape::Circle, "J"},  {"#4A5568", SpriteShape::Rounded, "K"},
    {"#1F8A4C", SpriteShape::Circle, "M"},  {"#B8323F", SpriteShape::Rounded, "N"},
};

// The card face is 110 x 112, so an icon of 84 leaves 26 units across and 28 down for the card and
// its highlight to show.
constexpr float kIcon = 84;

// The lambda captures nothing, so the prefab can be kept after this function returns. Each run
// builds a separate card under the parent it is given.
Prefab CardPrefab() {
    return Prefab{"Pikachu_MainCard", [](Transform* parent) {
                      engine::SceneMaker s;
                      // Six units less than the cell each way: faces 110 wide on a pitch of 116
                      // stand 6 apart.
                      const SpritePtr back = Sprite::Named("Pikachu_Card", {L::kCardWidth - 6, L::kCardHeight - 6},
                                                                 SpriteShape::Rounded, Color::white());
                      Ui card = s.Button(parent, "Pikachu_MainCard", "", {L::kCardWidth - 6, L::kCardHeight - 6},
                                         Color::white(), back);
                      if (Transform* label = card.Go()->transform()->Find("Text"))
                          label->gameObject()->SetActive(false);
                      Ui highlight = Picture(s, card, "HighLightButton",
                                             Sprite::Named("Pikachu_HighLight",
                                                           {L::kCardWidth - 6, L::kCardHeight - 6},
                                                           SpriteShape::Rounded, framework::kAmber),
                                             {L::kCardWidth - 6, L::kCardHeight - 6});
                      highlight.Active(false);
                      // No sprite is set, because one prefab serves all the pictures and the
                      // spawner holds their list.
                      Ui icon = Picture(s, card, "ImageIcon", nullptr, {kIcon, kIcon});
                      auto* c = card.Add<Pikachu_MainCard>();
                      c->Button = card.Get<engine::Button>();
                      // This is the button's own image, the one a hint turns green and a tap turns
                      // white again, so its starting colour is white.
                      c->BackgroundImage = card.Get<engine::Image>();
                      c->HighLightButton = highlight.Go();
                      c->ImageIcon = icon.Get<engine::Image>();
                      c->ChooseCardSound = engine::AudioClip::Load("Pikachu_Choose", 0.1f);
                      return card.Go();
                  }};
}

Prefab LinePrefab() {
    return Prefab{"Pikachu_PathLine", [](Transform* parent) {
                      engine::SceneMaker s;
                      engine::GameObject* go = s.Object("Pikachu_PathLine", parent);
                      auto* lr = go->AddComponent<engine::LineRenderer>();
                      // Colour and sorting are fixed here; the points and the width are left to
                      // the code that draws a path.
                      lr->SetColors(Color::Hex("#FF3B30"), Color::Hex("#FF3B30"));
                      // Over the cards' canvas, under the shell's panels.
                      lr->SortingOrder = 1;
                      return go;
                  }};
}
}  // namespace

void BuildPikachuScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::SinglePlayer;
    o.Title = "Pikachu";
    o.Background = Color::Hex("#23304A");
    o.TutorialSteps = {{"Tap two cards with the same picture to take them away", 3},
                       {"They must be joined by a line with at most two turns, through empty "
                        "places or round the outside of the board",
                        4},
                       {"Clear the board before the time bar runs out; the hint shows a pair", 3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    auto* gm = s.Object("Pikachu_GameManager")->AddComponent<Pikachu_GameManager>();
    // Points for one pair: the 24 cards of level 1 make 12 pairs, so clearing it scores 120.
    gm->AddScore = 10;
    Ui canvas = s.Canvas("PikachuCanvas", 0);
    canvas.Add<framework::AutoCanvas>();

    // The top: the score on the left, the time bar under it across the screen (the
    // shared exit button keeps the top right corner).
    Ui score = s.Text(canvas, "ScoreText", "<color=#F0684B>0</color>", 72, Color::white(),
                      engine::TextAnchor::MiddleLeft);
    // Anchor and pivot are both the top left corner, so 40 and -20 are the gaps from the left and
    // top edges.
    score.Anchor({0, 1}).Pivot({0, 1}).Pos(40, -20).Size(400, 90).Raycast(false);
    score.Add<Pikachu_ScoreText>()->ScoreDisplayText = score.Get<engine::Text>();

    constexpr float kBarWidth = 960;
    Ui barBack = s.Image(canvas, "TimeLineBack", Sprite::Named("Pikachu_BarBack", {kBarWidth, 36}, SpriteShape::Rounded),
                         {kBarWidth + 8, 44}, Color::Hex("#0F1626"));
    barBack.Anchor({0.5f, 1}).Pos(0, -150).Raycast(false);
    Ui bar = s.Image(barBack, "TimeLineBar", Sprite::Named("Pikachu_Bar", {kBarWidth, 36}, SpriteShape::Rounded),
                     {kBarWidth, 36}, framework::kGoGreen);
    // With the pivot on the left edge, the bar empties towards the left as its width shrinks. The
    // offset of 4 matches the rim of the back: 4 + 960 + 4 = 968.
    bar.Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos(4, 0).Raycast(false);
    // The component sits on the back and resizes the bar inside it. TotalTimeInput is the time for
    // a full board and is scaled by the cards dealt: 240 s x 24 / 96 gives level 1 a total of 60
    // s.
    auto* timeLine = barBack.Add<Pikachu_TimeLine>();
    timeLine->TimeLineBar = bar.Rect();
    // Five seconds for each pair of a full board (four minutes): time to look, not to idle.
    timeLine->TotalTimeInput = 5.0f * L::kRow * L::kColumn / 2;

    // The board, centred across, its cards its children.
    Ui board = s.Empty(canvas, "Pikachu_SpawnCard")
                   .Size(L::kCardWidth * (L::kRow + 2), L::kCardHeight * (L::kColumn + 2))
                   .Pos(0, L::kBoardY);
    // The size above counts one empty cell on every side, 10 x 14 cells or 1160 x 1652 units. That
    // is wider than the canvas, but the middle of the ring's outer column lies 4.5 cells, or 522
    // units, from the centre, within the half width of 540.
    auto* spawn = board.Add<Pikachu_SpawnCard>();
    spawn->Row = L::kRow;
    spawn->Column = L::kColumn;
    spawn->CardPrefab = CardPrefab();
    // The whole cell, not the smaller card face, so that the gap between cards is kept.
    spawn->CardTemplateSize = {L::kCardWidth, L::kCardHeight};
    for (int i = 0; i < L::kPictures; ++i) {
        const Picture_& p = kPictures[i];
        spawn->ImageIcon.push_back(Look("Pikachu_Icon_" + std::to_string(i), kIcon, p.Shape, p.Colour, p.Letter));
    }
    spawn->Effect = Look("Pikachu_Effect", 96, SpriteShape::Circle, "#FFE36E");
    spawn->CanvasGame = canvas;
    spawn->EatCardSound = engine::AudioClip::Load("Pikachu_Eat", 0.3f);
    spawn->DontEatCardSound = engine::AudioClip::Load("Pikachu_DontEat", 0.2f);

    // The line stands outside the canvas: its points are the world positions of the cards it
    // joins.
    s.Object("Pikachu_Line")->AddComponent<Pikachu_Line>()->Lr = LinePrefab();

    // The hint under the board: its picture tells whether a video is ready.
    Ui hint = s.Button(canvas, "HintButton", "HINT", {300, 110}, framework::kAmber,
                       Sprite::Named("Pikachu_HintButton", {300, 110}, SpriteShape::Rounded));
    hint.Anchor({0.5f, 0}).Pos(-30, 80);
    framework::MakeLabelLegible(hint);
    Ui ads = Picture(s, hint, "AdsIconImage", nullptr, {72, 52});
    // 150 is half the button's width, so the badge is centred on the right edge and 36 of its 72
    // units stick out.
    ads.Pos(150, 40);
    auto* hintButton = hint.Add<Pikachu_HintButton>();
    hintButton->SelfButton = hint.Get<engine::Button>();
    // The image was made without a sprite; the component shows one of the two below, according to
    // whether a video is ready.
    hintButton->AdsIconImage = ads.Get<engine::Image>();
    hintButton->AdsAvailSprite =
        Sprite::Named("Pikachu_AdsAvail", {72, 52}, SpriteShape::Rounded, framework::kGoGreen, "AD");
    hintButton->AdsNotAvailSprite = Sprite::Named("Pikachu_AdsNotAvail", {72, 52}, SpriteShape::Rounded,
                                                  framework::kQuietGrey, "...");
}

// Hands over the builder functions without running them. Call it before opening either scene by
// name.
void RegisterPikachuScene() {
    engine::SceneManager::Register(kPikachuScene, BuildPikachuScene);
    engine::SceneManager::Register(kPikachuFetchDataScene, BuildPikachuFetchDataScene);
}

}  // namespace games

namespace games {

void BuildPikachuFetchDataScene() {
    engine::SceneMaker s;
    s.Camera(engine::Color::Hex("#1B1F2B"));
    engine::Ui canvas = s.Canvas("FetchDataCanvas");
    auto* tool = s.Object("FetchData")->AddComponent<FetchData>();
    // Comes before the help text is put together, since that text copies SkillSheetName once and
    // would not follow a later change.
    tool->ReadSettingsFromEnvironment();
    engine::Ui fetch = s.Button(canvas, "FetchLevelDataButton", "FETCH LEVELS", {560, 150}, framework::kGoGreen);
    fetch.Pos(0, 200);
    framework::MakeLabelLegible(fetch);
    engine::Ui load = s.Button(canvas, "LoadDataButton", "READ LEVEL 1", {560, 150}, framework::kBlueSide);
    load.Pos(0, 0);
    framework::MakeLabelLegible(load);
    // No click handlers are attached here; the tool is just given its two buttons.
    tool->FetchLevelDataButton = fetch.Get<engine::Button>();
    tool->LoadDataButton = load.Get<engine::Button>();
    s.Text(canvas, "Help",
           "Writes the tile-pair levels of the sheet \"" + tool->SkillSheetName +
               "\" into assets/PikachuLevel.\nNeeds the network and DUOPLAY_SHEETS_ADDRESS, "
               "DUOPLAY_SHEETS_ID, DUOPLAY_SHEETS_KEY.",
           34, engine::Color::Hex("#C8CCD6"))
        .Pos(0, -220)
        .Size(1000, 200)
        .Raycast(false);
}

}  // namespace games
