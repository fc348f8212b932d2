#pragma once
// The chess scene: the framework's game shell over one canvas holding the board, where
// the pieces are made when the match starts, and the turn display at both ends.

namespace games {

inline constexpr const char* kKingChessScene = "KingChess";

void BuildKingChessScene();
// Registers the scene under its name (again harmless).
void RegisterKingChessScene();

}  // namespace games
