#include "games/solo/tilematch/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/texture.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "games/common/scene_looks.h"
#include "games/solo/tilematch/cards.h"
#include "games/solo/tilematch/game_manager.h"
#include "games/solo/tilematch/levels.h"
#include "games/solo/tilematch/panels.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;

// Scene values in canvas units (1080 x 1920, 192 to a world unit, the board at the centre).
constexpr float kCard = 100;        // a card's side before the deal's 1 / 0.82
constexpr int kSlots = 7;           // the bar's capacity
constexpr float kSlotGap = 138;
constexpr float kBarY = -500;       // 2.6 world units under the centre
constexpr float kButtonsY = -760;
constexpr float kHeaderY = 880;

// Ten colours and three marks: thirty kinds a player tells apart at a glance.
const char* const kColours[] = {"#E84B5A", "#F08A3C", "#F5C542", "#8BC34A", "#2EB8A6",
                                "#4A90E2", "#8E6BD6", "#E86BB8", "#B5835A", "#5D6D7E"};
const char* const kMarks[] = {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K",
                              "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
                              "X", "Y", "Z", "M", "N", "P", "R", "S", "T", "W"};

Prefab CardPrefab() {
    return Prefab{"MainCard", [](Transform* parent) {
                      engine::SceneMaker s;
                      Ui card = s.Image(parent, "MainCard", nullptr, {kCard, kCard});
                      auto* button = card.Add<engine::Button>();
                      auto* c = card.Add<TileMatch_MainCard>();
                      c->Image = card.Get<engine::Image>();
                      c->Button = button;
                      c->OriginEulerAngle = {0, 0, 0};
                      c->TiengLatBai = engine::AudioClip::Load("TileMatch_Tap", 0.1f);
                      button->Interactable = false;
                      // A card looks the same whether it can be tapped or not.
                      button->DisabledColor = engine::Color::white();
                      return card.Go();
                  }};
}

void BuildTutorial(engine::SceneMaker& s, Transform* stage, TileMatch_CardController* board) {
    // Three cards of one kind fly into a bar and vanish.
    for (int i = 0; i < 3; ++i) {
        Ui card = Picture(s, stage, "TutorialCard" + std::to_string(i), board->Images[0],
                          {kCard * 1.2f, kCard * 1.2f});
        card.Pos(-220.0f + 220.0f * static_cast<float>(i), 200.0f - 60.0f * static_cast<float>(i));
        auto* fly = card.Add<framework::TutorialElement_Transform>();
        fly->TutorialStep = 0;
        fly->ListTweenData = {{framework::AnimationType::LocalMove, engine::Ease::OutQuad,
                               {-140.0f + 140.0f * static_cast<float>(i), -200, 0}, 0.4f,
                               0.3f + 0.5f * static_cast<float>(i)},
                              {framework::AnimationType::Scale, engine::Ease::InBack, {0, 0, 1}, 0.3f,
                               0.4f}};
    }
}
}  // namespace

void BuildTileMatchScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::SinglePlayer;
    o.Title = "Tile Match";
    o.ScoreLine = false;
    o.Background = Color::Hex("#23324A");
    o.TutorialSteps = {{"Tap a card to move it into the bar; three of a kind leave together", 3},
                       {"Clear every card before the time runs out, and keep the bar from filling", 3},
                       {"Undo takes the last card back; Hint clears a whole kind", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    s.Object("TileMatch_GameManager")->AddComponent<TileMatch_GameManager>();
    Ui canvas = s.Canvas("TileMatchCanvas", 0);
    canvas.Add<framework::AutoCanvas>();

    // The header: time left on the left, cards left in the middle (clear of the exit button).
    Ui timer = s.Text(canvas, "TextCountDown", "00 : 00", 64, Color::white());
    timer.Pos(-300, kHeaderY).Size(360, 90);
    auto* countdown = timer.Add<TileMatch_TimeCountDown>();
    countdown->TextCountDown = timer.Get<engine::Text>();
    countdown->DurationPerPair = 10;
    Ui score = s.Text(canvas, "ScoreText", "<color=#F0684B>0</color>", 72, Color::white());
    score.Pos(60, kHeaderY).Size(300, 90);
    score.Add<TileMatch_ScoreText>()->ScoreDisplayText = score.Get<engine::Text>();

    // The table the cards are dealt over, and the board (at the centre of the screen).
    s.Image(canvas, "Table",
            engine::Sprite::Named("TileMatch_Table", {800, 1120}, SpriteShape::Rounded,
                                  Color::Hex("#F3E6C8")),
            {800, 1120})
        .Pos(0, 265)
        .Raycast(false);
    Ui boardUi = s.Empty(canvas, "TileMatch_CardController");
    auto* board = boardUi.Add<TileMatch_CardController>();
    board->MainCardPrefab = CardPrefab();
    for (int k = 0; k < kTileMatchMaxKinds; ++k)
        board->Images.push_back(Look("TileMatch_Card_" + std::to_string(k), kCard, SpriteShape::Rounded,
                                     kColours[k % 10], kMarks[k]));
    board->MoveCardToTargetAudio = engine::AudioClip::Load("TileMatch_Deal", 0.6f);
    board->TiengAnCard = engine::AudioClip::Load("TileMatch_Triple", 0.3f);

    // The holder bar and its slots.
    Ui bar = s.Image(canvas, "CardHolder",
                     engine::Sprite::Named("TileMatch_Bar", {1010, 170}, SpriteShape::Rounded,
                                           Color::Hex("#8A5A36")),
                     {1010, 170});
    bar.Pos(0, kBarY).Raycast(false);
    for (int i = 0; i < kSlots; ++i) {
        const float x = (static_cast<float>(i) - (kSlots - 1) / 2.0f) * kSlotGap;
        Ui slot = s.Image(canvas, "Slot_" + std::to_string(i),
                          engine::Sprite::Named("TileMatch_Slot", {128, 128}, SpriteShape::Rounded),
                          {128, 128}, Color(1, 1, 1, 0.18f));
        slot.Pos(x, kBarY).Raycast(false);
        board->ListTranformCardHolder.push_back(slot);
    }
    // Cards are drawn over the table and the bar.
    boardUi.Go()->transform()->SetAsLastSibling();

    // Undo and Hint.
    Ui undo = s.Button(canvas, "UndoButton", "UNDO", {300, 130}, framework::kBlueSide,
                       engine::Sprite::Named("TileMatch_UndoButton", {300, 130}, SpriteShape::Rounded));
    undo.Pos(-190, kButtonsY);
    framework::MakeLabelLegible(undo);
    auto* ret = undo.Add<TileMatch_ButtonReturn>();
    ret->Button = undo.Get<engine::Button>();
    Ui hint = s.Button(canvas, "HintButton", "HINT", {300, 130}, framework::kRedSide,
                       engine::Sprite::Named("TileMatch_HintButton", {300, 130}, SpriteShape::Rounded));
    hint.Pos(190, kButtonsY);
    framework::MakeLabelLegible(hint);
    auto* suggest = hint.Add<TileMatch_ButtonSuggest>();
    suggest->Button = hint.Get<engine::Button>();

    // The input blocker over everything of the game while a video is asked for.
    Ui block = s.Panel(canvas, "BlockUI", Color(0, 0, 0, 0.25f));
    auto* blockUi = canvas.Add<TileMatch_BlockUI>();
    blockUi->BlockGameObject = block;
    block.Active(false);

    BuildTutorial(s, shell.TutorialStage, board);
}

void RegisterTileMatchScene() {
    engine::SceneManager::Register(kTileMatchScene, BuildTileMatchScene);
}

}  // namespace games
