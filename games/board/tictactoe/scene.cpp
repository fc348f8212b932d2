/*
 * Builds the tic-tac-toe scene in code and registers the builder under the scene's name. The
 * shell's canvas is made first because the frame, the board and the banner wiring all depend on
 * it. No cell is created here: the board is handed a prefab whose factory makes one pressable cell
 * per call, using three looks loaded or drawn once beforehand. Turns and board state belong to the
 * components that are attached and wired here.
 */
#include "games/board/tictactoe/scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/texture.h"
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
// Three cells and the two gaps between them: 3 * 250 + 2 * 22 = 794. With the border on both sides
// the frame is 846 across.
constexpr float kGrid = 3 * kCell + 2 * kGap;

const Color kFrame = Color::Hex("#2B3040");
const Color kEmpty = Color::Hex("#E9E4D8");

enum class Mark { None, X, O };

// A cell's picture until there is art: a pale rounded square with a bold X or O drawn
// across most of it (a placeholder's label would be far too small to play by).
SpritePtr CellLook(const std::string& name, Mark mark) {
    SpritePtr art = Sprite::Named(name, {kCell, kCell});
    if (art->HasTexture()) return art;
    constexpr int kPx = 128;
    auto tex = std::make_shared<engine::Texture2D>(kPx, kPx);
    // None also gets the blue ink, but its markCover stays 0, so the blend leaves the plain tile
    // colour.
    const Color ink = mark == Mark::X ? framework::kRedSide : framework::kBlueSide;
    // Fades an edge over one pixel instead of stepping: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5
    // gives 0.
    auto cover = [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); };  // d: pixels outside
    for (int y = 0; y < kPx; ++y)
        for (int x = 0; x < kPx; ++x) {
            const float px = static_cast<float>(x) + 0.5f - kPx / 2.0f;
            const float py = static_cast<float>(y) + 0.5f - kPx / 2.0f;
            // The rounded square: corners of radius 18.
            const float r = 18, half = kPx / 2.0f;
            // Distance beyond an inner square of half-width 64 - 18 = 46, zero inside it. Edge
            // pixel (63.5, 0.5) gets 17.5 - 18 = -0.5, fully covered; corner pixel (63.5, 63.5)
            // gets about 24.7 - 18 = 6.7, fully clear.
            const float qx = std::max(std::fabs(px) - (half - r), 0.0f);
            const float qy = std::max(std::fabs(py) - (half - r), 0.0f);
            const float square = cover(std::sqrt(qx * qx + qy * qy) - r);
            float markCover = 0;
            if (mark == Mark::X) {
                const float ax = std::fabs(px), ay = std::fabs(py);
                const float along = std::max(ax, ay);
                // Distance to the nearer diagonal; the fabs folding lets one test serve both
                // strokes. Each is 18 wide and ends where the larger coordinate passes 40.
                const float off = std::fabs(ax - ay) / std::sqrt(2.0f);
                markCover = cover(off - 9) * cover(along - 40);
            } else if (mark == Mark::O) {
                // A ring of radius 34 and half-thickness 10, so the ink runs from 24 to 44 pixels
                // out.
                markCover = cover(std::fabs(std::sqrt(px * px + py * py) - 34) - 10);
            }
            Color c = Color::Lerp(kEmpty, ink, markCover);
            // Alpha comes from the square alone, so it is set after the blend, which would
            // otherwise overwrite it.
            c.a = square;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return Sprite::Create(tex, engine::Rect(0, 0, kPx, kPx));
}

Prefab CellPrefab() {
    // The marks read the same from both ends of the table.
    SpritePtr x = CellLook("TicTacToe_X", Mark::X);
    SpritePtr o = CellLook("TicTacToe_O", Mark::O);
    SpritePtr none = CellLook("TicTacToe_None", Mark::None);
    engine::AudioClip* click = engine::AudioClip::Load("TicTacToe_Click", 0.12f);
    // Captured by value because the factory runs after this function has returned; the cells share
    // these three looks instead of drawing their own.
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

    Ui frame =
        s.Image(canvas, "Frame",
                Sprite::Named("TicTacToe_Frame", {kGrid + 2 * kBorder, kGrid + 2 * kBorder},
                              SpriteShape::Rounded, kFrame),
                {kGrid + 2 * kBorder, kGrid + 2 * kBorder});
    // The frame spans the whole grid area, so it must not take presses meant for the cells.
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
