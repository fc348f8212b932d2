/*
 * Builds the reversi scene in code and registers the builder under the scene's name.
 * BuildOthelloScene takes the canvas and turn banners from the shared board scene, adds the game
 * manager and turn display, paints the squares, and then adds the board controller. The controller
 * receives two prefabs, one for a cell's piece and one for its hint, each a function that creates
 * the object under a given parent and fills in its component's fields.
 */
#include "games/board/othello/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/board/othello/board.h"
#include "games/board/othello/game_manager.h"
#include "games/board/othello/pieces.h"
#include "games/common/board_layout.h"
#include "games/common/turn_display.h"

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
constexpr float kCell = Othello_MatrixController::kCellUnits;
// A disc is 16 narrower than its square, so 8 units of green show on each side.
constexpr float kDisc = 104;    // a piece's picture
constexpr float kHint = 44;     // a hint's dot
constexpr float kSquare = 120;  // a cell's green square; the gaps draw the grid
constexpr float kBoardSide = 8 * kCell;
constexpr float kBorder = 12;  // the frame round the cells

const Color kFrame = Color::Hex("#1B4A33");
const Color kGreen = Color::Hex("#2E8B57");

SpritePtr Disc(const std::string& name, float size, Color color) {
    return Sprite::Named(name, {size, size}, SpriteShape::Circle, color);
}

// The sprites and sound clips are made once, outside the function that creates a cell. It captures
// copies of the handles, so the cells share them instead of loading their own.
Prefab PiecePrefab() {
    SpritePtr red = Disc("Othello_Red", kDisc, framework::kRedSide);
    SpritePtr blue = Disc("Othello_Blue", kDisc, framework::kBlueSide);
    // An empty cell shows the board's square beneath it.
    SpritePtr none =
        Sprite::Named("Othello_None", {kDisc, kDisc}, SpriteShape::Rect, Color(0, 0, 0, 0));
    engine::AudioClip* redFlip = engine::AudioClip::Load("Othello_RedFlip", 0.2f);
    engine::AudioClip* blueFlip = engine::AudioClip::Load("Othello_BlueFlip", 0.2f);
    return Prefab{"Pieces", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui cell = s.Image(parent, "Pieces", none, {kDisc, kDisc});
                      // The picture is only kDisc wide, so it is taken out of hit testing and the
                      // collider below decides what counts as a press.
                      cell.Raycast(false);
                      // The whole cell takes presses, gaps included.
                      cell.Add<engine::BoxCollider2D>()->SetSize({kCell, kCell});
                      // Row and Column are not set here, as the prefab does not know which cell it
                      // will become.
                      auto* p = cell.Add<Othello_Pieces>();
                      p->Red = red;
                      p->Blue = blue;
                      p->None = none;
                      p->SelfImage = cell.Get<engine::Image>();
                      p->SelfRectTransform = cell.Rect();
                      p->RedFlip = redFlip;
                      p->BlueFlip = blueFlip;
                      return cell.Go();
                  }};
}

Prefab GhostPrefab() {
    // Pale dots of the side's colour: legible on the green without looking like pieces.
    SpritePtr red = Disc("Othello_RedGhost", kHint, Color::Hex("#F9B3A3"));
    SpritePtr blue = Disc("Othello_BlueGhost", kHint, Color::Hex("#B9BCEB"));
    return Prefab{"PiecesGhost", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui hint = s.Image(parent, "PiecesGhost", nullptr, {kHint, kHint});
                      // A hint lies on a cell that can be pressed, so it must not take the press
                      // itself.
                      hint.Raycast(false);
                      // The image starts without a sprite and switched off, so a new hint is
                      // invisible until it is given something to show.
                      hint.Get<engine::Image>()->SetEnabled(false);
                      auto* g = hint.Add<Othello_PiecesGhost>();
                      g->Red = red;
                      g->Blue = blue;
                      g->None = nullptr;
                      g->SelfImage = hint.Get<engine::Image>();
                      g->SelfRectTransform = hint.Rect();
                      return hint.Go();
                  }};
}
}  // namespace

void BuildOthelloScene() {
    framework::GameShellOptions o;
    o.Title = "Othello";
    o.TutorialSteps = {{"Press a marked cell to place a piece of your colour", 3},
                       {"Every line of the other colour your piece closes turns to yours", 3},
                       {"With no move to make, your turn passes", 3},
                       {"When neither side can move, the side with more pieces wins", 3}};
    // The frame lies outside the cells on both sides, which adds 2 * 12 = 24 units to the board's
    // side.
    BoardScene b = MakeBoardScene(o, "OthelloCanvas", kBoardSide + 2 * kBorder);
    Ui canvas = b.Canvas;

    engine::SceneMaker s;
    s.Object("Othello_GameManager")->AddComponent<Othello_GameManager>();
    // The turn display hears every turn start before the board does, so that after a
    // pass (a turn start inside a turn start) it shows the side really on turn.
    auto* turn = s.Empty(canvas, "Othello_TurnUI").Go()->AddComponent<Othello_TurnUI>();
    // The banners already exist in the shared scene; the turn display only gets pointers to them.
    turn->Red = b.Banners.Red;
    turn->Blue = b.Banners.Blue;

    // Square positions come from the controller's own CellPosition, so the picture follows a
    // change to that layout without an edit here.
    MakeBoardPicture(s, b, kBoardSide, kBorder, kFrame, kSquare, [](int r, int c) {
        return BoardSquare{Othello_MatrixController::CellPosition(r, c), kGreen};
    });

    Ui board = s.Empty(canvas, "Othello_MatrixController").Size(kBoardSide, kBoardSide);
    b.Place(board);
    auto* matrix = board.Add<Othello_MatrixController>();
    // No cell is created in this function; it only hands over the two prefabs.
    matrix->Pieces = PiecePrefab();
    matrix->PiecesGhost = GhostPrefab();
}

void RegisterOthelloScene() {
    engine::SceneManager::Register(kOthelloScene, BuildOthelloScene);
}

}  // namespace games
