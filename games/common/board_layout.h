#pragma once
// The layout of the board games: a board in the middle of the screen, a turn banner at
// each end, and the shell's score line and exit button moved out of the middle (where
// the board lies) to a band just below the board.
#include "engine/object.h"
#include "framework/game_scene_shell.h"

namespace games {

// The canvas match that keeps the whole 1080x1920 reference in view: width on screens
// as narrow as the reference or narrower, height on wider ones.
float BoardCanvasMatch();

// Moves the shell's score line and exit button, keeping their places across, to the
// height `gap` canvas units (of the board's canvas) below the bottom edge of `board`.
void MoveScoreAndExitBelow(const framework::GameShell& shell, engine::RectTransform* board,
                           float gap);

}  // namespace games
