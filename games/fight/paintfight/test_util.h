#pragma once
// Test support for PaintFight: the scene opened as from the home list and its parts.
#include <vector>

#include "games/common/testing/two_player_app.h"
#include "games/fight/paintfight/aiming.h"
#include "games/fight/paintfight/background.h"
#include "games/fight/paintfight/bot.h"
#include "games/fight/paintfight/buckets.h"
#include "games/fight/paintfight/game_manager.h"
#include "games/fight/paintfight/scene.h"

namespace games::testing {

// World points on the controls: each side's joystick on its left, its button on its right
// (the blue player faces down, so theirs are mirrored).
inline constexpr engine::Vector2 kRedStick{-1.45f, -3.9f};
inline constexpr engine::Vector2 kBlueStick{1.45f, 3.9f};
inline constexpr engine::Vector2 kRedThrow{1.45f, -3.9f};
inline constexpr engine::Vector2 kBlueThrow{-1.45f, 3.9f};
enum PaintFinger {
    RedStickFinger = 1,
    RedThrowFinger = 2,
    BlueStickFinger = 3,
    BlueThrowFinger = 4
};

class PaintFightApp : public TwoPlayerGameApp {
  public:
    explicit PaintFightApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kPaintFightScene, RegisterPaintFightScene, seed, width, height) {}

    PaintFight_GameManager* Gm() const { return PaintFight_GameManager::Instance(); }
    PaintFight_Background* Surface() const { return Find<PaintFight_Background>("Background"); }
    PaintFight_Time* Clock() const { return Find<PaintFight_Time>("PaintFightCanvas/TimeText"); }
    PaintFight_Paint* Aim(bool red) const {
        return Find<PaintFight_Paint>(red ? "RedPaint" : "BluePaint");
    }
    PaintFight_Joystick* Stick(bool red) const {
        return Find<PaintFight_Joystick>(red ? "RedJoystick" : "BlueJoystick");
    }
    PaintFight_ThrowPaintBucket* Button(bool red) const {
        return Find<PaintFight_ThrowPaintBucket>(red ? "RedThrowButton" : "BlueThrowButton");
    }
    PaintFight_Bot* Bot() const { return Find<PaintFight_Bot>("BluePaint"); }
    engine::Vector2 AimPoint(bool red) const {
        const engine::Vector3 p = Aim(red)->transform()->Position();
        return {p.x, p.y};
    }
    // The surface's pixel as painted (processor side) and as drawn.
    engine::Color32 Pixel(int x, int y) const {
        return Surface()->BackgroundTexture2D->GetPixel32(x, y);
    }
};

// A splat shape made of a block of opaque pixels (w by h), for exact counts.
inline std::vector<engine::Vector2Int> Block(int w, int h) {
    std::vector<engine::Vector2Int> list;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) list.push_back({x, y});
    return list;
}

}  // namespace games::testing
