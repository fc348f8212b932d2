#pragma once
// The two walls of 20 bricks: each brick takes one to four hits, shows how many are left
// by its look and its number, and goes back to the pool when it breaks. Balls find bricks
// by distance, not by collision.
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "framework/game_config.h"

namespace games {

class BlockBreaker_Breaker : public engine::Component {
  public:
    int HealBreaker = 1;  // hits left
    engine::SpriteRenderer* SpriteBreaker = nullptr;
    std::vector<engine::SpritePtr> SpriteList;  // the looks for 1 to 4 hits left
    engine::TextRenderer* TextScore = nullptr;  // the number on the brick
    int BreakerIndex = 0;                       // unique in the scene

    // With no hit left it goes back to the pool and counts for `sideEnum`; with 1 to 4
    // left it shows that many ("10" to "40"); any other value changes nothing.
    void CheckHealBreaker(framework::SideEnum sideEnum);
    void OnLostHaealBreaker(int index, framework::SideEnum sideEnum);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class BlockBreaker_SpawnBreaker : public engine::Component {
  public:
    // Wall layout: 4 rows of 5 bricks a side.
    static constexpr int kRows = 4, kColumns = 5;
    static float BrickX(int column) { return (0.8f * static_cast<float>(column) - 1.6f) * 0.9f; }
    static float BlueRowY(int row) { return (static_cast<float>(row) + 0.52f) * 0.6f; }
    static float RedRowY(int row) { return (static_cast<float>(row) - 3.52f) * 0.6f; }

    engine::Prefab BreakerPrefabs;      // the brick template (the red wall's look)
    engine::Prefab BlueBreakerPrefabs;  // the blue wall's, in blue's colours
    std::vector<BlockBreaker_Breaker*> BlueBreakerList, RedBreakerList;
    int TotalBlueBreaker = 0, TotalRedBreaker = 0;

    void Start() override;

  private:
    void OnNewGame();
    void BuildWall(bool blue);
    void OnCountRedBreaker();
    void OnCountBlueBreaker();
    engine::Subscriptions subs_;
};

}  // namespace games
