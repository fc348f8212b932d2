#pragma once
// The "CrossyRoad" scene: the shell's panels; six lanes between the halves (a two-row
// road, a river, two one-row roads, a river, a two-row road), rows 0.72 apart; the red
// crosser starting below the lanes and the blue one above them; each player's forward
// and backward buttons on the strip at their own edge of the screen; the side walls
// and the bot.
namespace games {

inline constexpr const char* kCrossyRoadScene = "CrossyRoad";

struct CrossyRoadSceneOptions {
    // The canvas kind of move buttons (clicks) instead of the touch kind drawn in the field.
    bool CanvasButtons = false;
};

// Registers the scene (again harmless).
void RegisterCrossyRoadScene();
void BuildCrossyRoadScene(const CrossyRoadSceneOptions& options = {});

// Scene values the tests and the sim's players read.
inline constexpr float kCrossyRoadRedStartY = -3.24f;   // one hop below lane 1's first row
inline constexpr float kCrossyRoadButtonY = 4.3f;       // the buttons' row (red's below 0)
inline constexpr float kCrossyRoadButtonX = 1.35f;      // the forward and backward columns
inline constexpr float kCrossyRoadButtonRadius = 0.6f;  // half the side of a button's square

}  // namespace games
