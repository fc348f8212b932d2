#pragma once
// Sprite frame loops: the walking pictures of actors, shown one after another at a
// fixed interval by a routine of the actor, back to the first after the last.
#include <vector>

#include "engine/texture.h"

namespace games {

// frames[index], then index moves on (back to 0 after the last). An empty list gives
// null and leaves index at 0; an index out of range starts again at 0.
engine::SpritePtr NextFrame(const std::vector<engine::SpritePtr>& frames, int& index);

// frames[i] or null when i is out of range.
engine::SpritePtr FrameAt(const std::vector<engine::SpritePtr>& frames, int i);

}  // namespace games
