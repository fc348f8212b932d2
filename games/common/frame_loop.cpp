/*
 * Steps through or looks up sprites in a frame list, with the caller keeping the index.
 */
#include "games/common/frame_loop.h"

namespace games {

engine::SpritePtr NextFrame(const std::vector<engine::SpritePtr>& frames, int& index) {
    if (frames.empty()) {
        index = 0;
        return nullptr;
    }
    // Covers an index left over from a longer list.
    if (index < 0 || index >= static_cast<int>(frames.size())) index = 0;
    engine::SpritePtr s = frames[static_cast<size_t>(index)];
    // With 3 frames the index runs 0, 1, 2, 0.
    index = (index + 1) % static_cast<int>(frames.size());
    return s;
}

engine::SpritePtr FrameAt(const std::vector<engine::SpritePtr>& frames, int i) {
    if (i < 0 || i >= static_cast<int>(frames.size())) return nullptr;
    return frames[static_cast<size_t>(i)];
}

}  // namespace games
