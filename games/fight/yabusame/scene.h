#pragma once
// The "Yabusame" scene: the shell's panels, two tracks seen from above (red's on the
// left, riding up first; blue's on the right, riding down first), wooden posts between
// them, bounds beyond the screen's sides where arrows end, and each side's shoot button
// in its own right quarter.
namespace games {

inline constexpr const char* kYabusameScene = "Yabusame";

// Physics layers of the scene: the bot's ray sees only the posts.
inline constexpr int kYabusameWoodLayer = 8;
inline constexpr int kYabusameRiderLayer = 9;
inline constexpr int kYabusameArrowLayer = 10;
inline constexpr int kYabusameBoundLayer = 11;

// Registers the scene (again harmless).
void RegisterYabusameScene();
void BuildYabusameScene();

}  // namespace games
