#include "games/board/tictactoe/scene.h"

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/board/tictactoe/board.h"
#include "games/board/tictactoe/game_manager.h"
#include "games/common/board_layout.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;

// Scene values, in canvas units.
constexpr float kCell = 250;
constexpr float kGap = 22;
constexpr float kBorder = 26;  // the frame round the grid
constexpr float kGrid = 3 * kCell + 2 * kGap;

const Color kFrame = Color::Hex("#2B3040");
const Color kEmpty = Color::Hex("#E9E4D8");

Prefab CellPrefab() {
    // The marks read the same from both ends of the table.
    SpritePtr x = Sprite::Named("TicTacToe_X", {kCell, kCell}, SpriteShape::Rounded,
                                framework::kRedSide, "X");
    SpritePtr o = Sprite::Named("TicTacToe_O", {kCell, kCell}, SpriteShape::Rounded,
                                framework::kBlueSide, "O");
    SpritePtr none = Sprite::Named("TicTacToe_None", {kCell, kCell}, SpriteShape::Rounded, kEmpty);
    engine::AudioClip* click = engine::AudioClip::Load("TicTacToe_Click", 0.12f);
    return Prefab{"Cell", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui u = s.Image(parent, "Cell", none, {kCell, kCell});
                      auto* button = u.Add<engine::Button>();
                      auto* cell = u.Add<TicTacToe_CellBoard>();
                      cell->XSprite = x;
                      cell->OSprite = o;
                      cell->NoneSprite = none;
                      cell->Image = u.Get<engine::Image>();
                      cell->Button = button;
                      cell->PlayerClickAudio = click;
                      return u.Go();
                  }};
}
}  // namespace

void BuildTicTacToeScene() {
    framework::GameShellOptions o;
    o.Title = "Tic Tac Toe";
    o.TutorialSteps = {{"Take turns pressing an empty cell: red plays X, blue plays O", 3},
                       {"Three of your marks in a row, a column or a diagonal win", 3},
                       {"A full board without a line starts a new round", 3}};
    BoardScene b = MakeBoardScene(o, "TicTacToeCanvas", kGrid + 2 * kBorder);
    Ui canvas = b.Canvas;

    engine::SceneMaker s;
    s.Object("TicTacToe_GameManager")->AddComponent<TicTacToe_GameManager>();
    auto* ui = s.Empty(canvas, "TicTacToe_UiManager").Go()->AddComponent<TicTacToe_UiManager>();
    ui->RedPanel = b.Banners.Red;
    ui->BluePanel = b.Banners.Blue;

    Ui frame = s.Image(canvas, "Frame",
                       Sprite::Placeholder("TicTacToe_Frame", {kGrid + 2 * kBorder, kGrid + 2 * kBorder},
                                           SpriteShape::Rounded, Color::white()),
                       {kGrid + 2 * kBorder, kGrid + 2 * kBorder}, kFrame);
    frame.Raycast(false);
    b.Place(frame);

    Ui board = s.Empty(canvas, "TicTacToe_Board").Size(kGrid, kGrid);
    b.Place(board);
    auto* grid = board.Add<engine::GridLayout>();
    grid->CellSize = {kCell, kCell};
    grid->Spacing = {kGap, kGap};
    auto* broad = board.Add<TicTacToe_Board>();
    broad->CellPrefabs = CellPrefab();
    broad->Broad = board;
    broad->GridBroad = grid;
}

void RegisterTicTacToeScene() {
    engine::SceneManager::Register(kTicTacToeScene, BuildTicTacToeScene);
}

}  // namespace games
