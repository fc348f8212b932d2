#pragma once
// The pictures of the sixteen block types: a floor with a wall along every closed side
// (assets/sprites/MazeRunner_Block_N.png replaces one when present).
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/texture.h"

namespace games {

// Index i is the picture of block type i.
const std::vector<engine::SpritePtr>& MazeRunner_BlockSprites();

// A grid of cells from the pool: for each column x and row y, a copy of `cell` under
// `parent` at local position pos00 + pitch × (x, y), local scale (1, 1, 0). The objects
// come back one list per column.
std::vector<std::vector<engine::GameObject*>> MazeRunner_SpawnCells(const engine::Prefab& cell,
                                                                    engine::Transform* parent, int width,
                                                                    int height, engine::Vector2 pos00,
                                                                    float pitch);

}  // namespace games
