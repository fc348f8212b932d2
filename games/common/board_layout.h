#pragma once
// The layout of the board games: a board in the middle of the screen, kept clear of the
// shell's score line along the left edge (moved over and shrunk a little where the
// screen is too narrow for both), and a turn banner at each end.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "games/common/turn_display.h"

namespace games {

// The canvas match that keeps the whole 1080x1920 reference in view: width on screens
// as narrow as the reference or narrower, height on wider ones.
float BoardCanvasMatch();

// The frame of a board game's scene: the framework's shell, the game's canvas (in the
// match that keeps the whole reference in view), the two turn banners on it, and where
// the board goes: its centre across and its scale on the canvas.
struct BoardScene {
    framework::GameShell Shell;
    engine::Ui Canvas{nullptr};
    TurnBanners Banners;
    float BoardX = 0;
    float BoardScale = 1;
    // Puts a board object (its picture, or the object holding its pieces) in the board's
    // place.
    void Place(engine::Ui board) const;
};
// `boardWidth`: the board's picture across, frame included, in canvas units.
BoardScene MakeBoardScene(const framework::GameShellOptions& options, const std::string& canvasName,
                          float boardWidth);

// The board's place across the screen between the score line's band on the left and the
// right edge: its centre (the screen's, or moved over just clear of the band) and its
// scale, at most 1, for a board `width` wide; `band` is
// the score line's band, `margin` the room kept at the right edge (all in one canvas's
// units).
struct BoardFit {
    float CentreX = 0;
    float Scale = 1;
};
BoardFit FitBoardAcross(float screenHalfWidth, float band, float margin, float width);

// One square of a board's picture: its place (canvas units from the board's centre) and
// colour.
struct BoardSquare {
    engine::Vector2 At;
    engine::Color Colour;
};

// The picture of an 8 x 8 board in the board's place: a frame `side` + 2 x `border`
// across and one square of `squareSize` for each (a, b) where `square` says. Pictures
// only: presses pass through to the pieces.
engine::Ui MakeBoardPicture(engine::SceneMaker& s, const BoardScene& scene, float side,
                            float border, engine::Color frame, float squareSize,
                            const std::function<BoardSquare(int a, int b)>& square);

}  // namespace games
