#pragma once
// The paddle bots of the ball games: they follow the highest ball on the table (the one
// coming at the top paddle soonest), moving along the paddle's own line at the level's
// speed.
#include <vector>

#include "engine/object.h"

namespace games {

// The x of the highest shown ball of `balls` into `x` (a later ball only when strictly
// higher); with no ball shown `x` keeps its value.
template <class Ball>
void HighestShownBallX(const std::vector<Ball*>& balls, float& x) {
    float best = -100;
    for (Ball* ball : balls) {
        if (!ball || !ball->gameObject()->ActiveInHierarchy()) continue;
        const engine::Vector3 p = ball->transform()->Position();
        if (p.y > best) {
            best = p.y;
            x = p.x;
        }
    }
}

// Moves `paddle` straight toward (targetX, its own y) by at most speed × frame time.
void MovePaddleToward(engine::Transform* paddle, float targetX, float speed);

}  // namespace games
