#pragma once
// The layout of the board games: a board in the middle of the screen, a turn banner at
// each end, and the shell's score line and exit button moved out of the middle (where
// the board lies) to a band just below the board.
#include <functional>

#include "engine/object.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "games/common/turn_display.h"

namespace games {

// The canvas match that keeps the whole 1080x1920 reference in view: width on screens
// as narrow as the reference or narrower, height on wider ones.
float BoardCanvasMatch();

// Moves the shell's score line and exit button, keeping their places across, to the
// height `gap` canvas units (of the board's canvas) below the bottom edge of `board`.
void MoveScoreAndExitBelow(const framework::GameShell& shell, engine::RectTransform* board,
                           float gap);

// The frame of a board game's scene: the framework's shell, the game's canvas (in the
// match that keeps the whole reference in view) and the two turn banners on it.
struct BoardScene {
    framework::GameShell Shell;
    engine::Ui Canvas{nullptr};
    TurnBanners Banners;
};
BoardScene MakeBoardScene(const framework::GameShellOptions& options,
                          const std::string& canvasName);

// One square of a board's picture: its place (canvas units from the board's centre) and
// colour.
struct BoardSquare {
    engine::Vector2 At;
    engine::Color Colour;
};

// The picture of an 8 x 8 board: a frame `side` + 2 x `border` across, one square of
// `squareSize` for each (a, b) where `square` says, and the shell's score line and exit
// button moved just below it. Pictures only: presses pass through to the pieces.
engine::Ui MakeBoardPicture(engine::SceneMaker& s, engine::Transform* canvas,
                            const framework::GameShell& shell, float side, float border,
                            engine::Color frame, float squareSize,
                            const std::function<BoardSquare(int a, int b)>& square);

}  // namespace games
