/*
 * Keeps a bot's paddle on its own line: the target reuses the current y and z, so only x changes.
 */
#include "games/common/paddle_bot.h"

#include "engine/time.h"

namespace games {

void MovePaddleToward(engine::Transform* paddle, float targetX, float speed) {
    if (!paddle) return;
    const engine::Vector3 at = paddle->Position();
    paddle->SetPosition(
        engine::Vector3::MoveTowards(at, {targetX, at.y, at.z}, speed * engine::Time::DeltaTime()));
}

}  // namespace games
