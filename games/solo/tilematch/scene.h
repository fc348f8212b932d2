#pragma once
// The tile match scene: the framework's single-player shell over one canvas holding the
// timer and the cards-left count, the board the cards are dealt over, the holder bar, the
// Undo and Hint buttons and the input blocker over them all.
namespace games {

inline constexpr const char* kTileMatchScene = "TileMatch";

void BuildTileMatchScene();
// Registers the scene under its name (again harmless).
void RegisterTileMatchScene();

}  // namespace games
