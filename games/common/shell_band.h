#pragma once
// Board games fill the middle of the screen, where the shell puts the score line and
// the exit button: these games move both, keeping their places across, to a band of
// their own (beside the board).
#include "framework/game_scene_shell.h"

namespace games {

// Moves the shell's score line and exit button to the canvas height `y` (canvas units
// from the centre).
void MoveScoreAndExitTo(const framework::GameShell& shell, float y);

}  // namespace games
