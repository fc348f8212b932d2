#pragma once
// TickTock level 5, block stacking: a block slides back and forth above a tower; a tap
// drops it, whatever overhangs the block below is cut off and falls away, and the next
// block, as narrow as what is left, comes one row higher. Twenty blocks win; a block that
// misses the tower, or the end of the 50-second clock, loses. After the sixth block the
// tower scrolls down a little before every new one. Positions and sizes are canvas units
// of the level's rectangle.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace challenges {

class Block_TickTockChallenge_Level_5 : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::Image* BlockImage = nullptr;
    void Awake() override;
};

// A cut-off piece: it drops a little and fades out.
class BlockEffect_TickTockChallenge_Level_5 : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::Image* BlockImage = nullptr;
    void Awake() override;
    void SetBlockEffect(const engine::SpritePtr& sprite, float width, float x, float y);
};

class GameController_TickTockChallenge_Level_5 : public engine::Component {
  public:
    static constexpr float kSpawnX = 290;  // a new block comes in at ±this
    static constexpr float kTurnX = 400;   // and turns beyond ±this
    static constexpr float kSpeed = 300;   // canvas units per second, sliding and scrolling
    static constexpr float kPerfect = 5;   // a drop this close to the block below is perfect

    std::vector<engine::SpritePtr> BlockSpriteList;
    float LastWidth = 360;
    float LastPosX = 0;
    float LastPosY = -700;
    Block_TickTockChallenge_Level_5* FistBlock = nullptr;
    engine::Prefab Block;        // a Block_TickTockChallenge_Level_5
    engine::Prefab BlockEffect;  // a BlockEffect_TickTockChallenge_Level_5
    engine::Prefab Perfect;      // an image marking a perfect drop
    engine::Text* CountBlockText = nullptr;
    int BlockCount = 0;
    int Tartget = 20;
    std::vector<engine::Ref<engine::RectTransform>> BlockList;  // oldest first
    engine::Ref<engine::RectTransform> CurrentBlock;
    engine::SpritePtr CurrentSprite;
    float Ratio = -1;
    bool IsCanTap = false;
    bool IsNewGame = false;
    bool IsMoveAllBlockDown = false;
    int TimeCooldown = 50;
    engine::Text* TimeText = nullptr;
    engine::AudioClip* DropBlockSound = nullptr;

    void Start() override;
    void Update() override;
    void OnNewGame();
    void OnStartTouching(engine::Vector2 position);
    void SpawnBlock();
    void GameOver(bool isWin);
    bool HasEnded() const { return ended_; }

  private:
    engine::Routine Scroll();
    void ShowPerfect(engine::Vector2 at);
    bool ended_ = false;
    engine::Subscriptions subs_;
};

// The level's template (registered at "TiktokChallenge/Level_5").
engine::Prefab TickTockChallengeLevel5Template();

}  // namespace challenges
