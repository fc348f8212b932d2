/*
 * Steers the bot's aim over red's half and throws for it. A new match against the bot sets the
 * spread from the bot level, adds a spot list and starts two coroutines: a throw at once and the
 * first visit. Each visit slides the aim point, schedules the throw for that spot, waits and
 * starts the next visit, with Index carrying the progress until the list runs out.
 */
#include "games/fight/paintfight/bot.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/fight/paintfight/game_manager.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;

namespace {
// (k, y) of the 19 spots, in visiting order: five columns 2 × Ratio apart across red's
// half, walked in a snake from the middle.
constexpr struct {
    int K;
    float Y;
} kSpots[] = {{-2, -1.25f}, {-2, -2.25f}, {0, -2.25f},  {2, -2.25f},  {2, -1.25f},
              {2, -0.25f},  {0, -0.25f},  {-2, -0.25f}, {-4, -0.25f}, {-4, -1.25f},
              {-4, -2.25f}, {-4, -3.25f}, {-2, -3.25f}, {0, -3.25f},  {2, -3.25f},
              {4, -3.25f},  {4, -2.25f},  {4, -1.25f},  {4, -0.25f}};
}  // namespace

std::vector<Vector2> PaintFight_Bot::Spots(float offsetX, float ratio) {
    std::vector<Vector2> spots;
    // Column x is the offset plus K times the ratio. At 1080 by 1920 the ratio is 0.5625, so K =
    // -2 gives 0.785 - 1.125 = -0.34. Blue's splat centre lies half a splat (0.785) left of that,
    // at -1.125, so the columns of splats are centred on the screen.
    for (const auto& s : kSpots) spots.push_back({offsetX + static_cast<float>(s.K) * ratio, s.Y});
    return spots;
}

void PaintFight_Bot::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &PaintFight_Bot::OnNewGame);
    SetEnabled(false);
}

void PaintFight_Bot::OnNewGame() {
    const bool bot = !framework::GameConfig::IsPVPMode();
    SetEnabled(bot);
    switch (framework::GameConfig::BotLevel()) {
        case BotLevel::Easy:
            Delta = 1.0f;
            break;
        case BotLevel::Normal:
            Delta = 0.5f;
            break;
        case BotLevel::Hard:
            Delta = 0.25f;
            break;
    }
    Ratio = engine::Screen::Aspect();
    ThrowPosList.push_back(Spots(OffsetX, Ratio));
    if (!bot) return;
    StartCoroutine(Moving(3));
    StartCoroutine(ThrowPaintBucket(0));
}

engine::Routine PaintFight_Bot::Moving(float seconds) {
    const std::vector<Vector2>& spots = ThrowPosList.front();
    if (Index < 0 || Index >= static_cast<int>(spots.size())) co_return;
    const Vector2 spot = spots[static_cast<size_t>(Index)];
    const float dx = engine::Random::Range(-Delta, Delta);
    const float dy = engine::Random::Range(-Delta, Delta);
    engine::Tween::Move(transform(), {spot.x + dx, spot.y + dy, 0}, 1)
        .SetEase(engine::Ease::Linear);
    // Queued before the wait, so the last spot gets its throw too although no visit follows it: 1
    // + 19 = 20 throws, the last at 3 × 19 = 57 seconds.
    StartCoroutine(ThrowPaintBucket(3));
    co_await engine::Wait(seconds);
    ++Index;
    if (Index < static_cast<int>(ThrowPosList.front().size())) StartCoroutine(Moving(3));
}

engine::Routine PaintFight_Bot::ThrowPaintBucket(float seconds) {
    co_await engine::Wait(seconds);
    auto* gm = PaintFight_GameManager::Instance();
    if (!gm) co_return;
    const engine::Vector3 at = transform()->Position();
    gm->OnThrowPaintBucket.Raise(framework::SideEnum::Blue, {at.x, at.y});
}

}  // namespace games
