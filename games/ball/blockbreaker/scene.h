#pragma once
// The brick-wall duel's scene: the framework's game shell over a table with a wall of
// bricks in each half, a paddle at each end, side walls and the borders beyond the ends
// that lose a ball.
namespace games {

inline constexpr const char* kBlockBreakerScene = "BlockBreaker";

void BuildBlockBreakerScene();
// Registers the scene under its name (again harmless).
void RegisterBlockBreakerScene();

}  // namespace games
