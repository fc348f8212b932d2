#pragma once
// The "PiggyInTheMiddle" scene: the shell's panels; a field walled at its top and bottom
// and just outside the view at its sides, four passer spots on the axes through its
// middle where each side's passers stand in their role, the ball, the two ghosts, each
// side's four pass buttons in a row at their own edge (blue's turned to face
// them), the floating joysticks' pictures and the countdown between the roles.
#include "engine/math.h"
#include "games/chase/piggyinthemiddle/game_manager.h"

namespace games {

inline constexpr const char* kPiggyInTheMiddleScene = "PiggyInTheMiddle";

// Registers the scene (again harmless).
void RegisterPiggyInTheMiddleScene();
void BuildPiggyInTheMiddleScene();

// A way's word in the names of the passers and their buttons ("RedPlayer_Top",
// "BlueButton_Left").
const char* PiggyInTheMiddleWayName(PiggyInTheMiddle_StateEnum way);

// Scene values the tests and the sim's players read (world units).
// The side spots' x (left is negative): as far out as the screen's shape leaves room for
// beside the side walls and the score line, at most 1.9.
float PiggyInTheMiddleSpotX();
inline constexpr float kPiggyInTheMiddleSpotY = 3.15f;  // the end spots' y (bottom is negative)
inline constexpr float kPiggyInTheMiddleFieldY = 3.8f;  // the inner faces of the end walls
// Where a side's pass button for a way stands: red's in a row at the bottom edge, left to
// right the left, up, down and right arrows; blue's the same turned half a turn about the
// middle, as the player at the far end sees them.
engine::Vector2 PiggyInTheMiddleButtonAt(PiggyInTheMiddle_StateEnum way, bool red);

}  // namespace games
