/*
 * Derives a throw from finger samples kept in time order: start sample, then unit direction, then
 * velocity.
 */
#include "games/common/flick.h"

namespace games {

const framework::TouchData* FlickStart(const std::vector<framework::TouchData>& samples,
                                       float minDragTime) {
    if (samples.empty()) return nullptr;
    const float last = samples.back().TouchTime;
    // With times 0, 0.05, 0.12 and 0.2 and a minimum of 0.1, the walk passes 0.2 and 0.12 and
    // stops at 0.05. The pointer leads into `samples`, so it holds until the vector changes.
    for (size_t i = samples.size(); i-- > 0;)
        if (last - samples[i].TouchTime >= minDragTime) return &samples[i];
    return &samples.front();
}

engine::Vector2 FlickDirection(const std::vector<framework::TouchData>& samples,
                               float minDragTime) {
    const framework::TouchData* from = FlickStart(samples, minDragTime);
    if (!from) return {0, 0};
    const engine::Vector2 v = samples.back().TouchPos - from->TouchPos;
    const float length = v.Magnitude();
    // The threshold keeps a tap from dividing by zero.
    return length > 0.00001f ? v / length : engine::Vector2(0, 0);
}

engine::Vector2 FlickVelocity(const std::vector<framework::TouchData>& samples,
                              float minDragTime, float speed) {
    return FlickDirection(samples, minDragTime) * speed;
}

}  // namespace games
