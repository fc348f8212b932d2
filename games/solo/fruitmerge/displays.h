#pragma once
// What the player reads around the board: the score with the stored best of the level's
// name, and the next three fruits.
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace games {

class FruitMerge_GameController;

class FruitMerge_ScoreDisplay : public engine::Component {
  public:
    engine::Text* ModeText = nullptr;
    engine::Text* ScoreText = nullptr;
    engine::Text* HightText = nullptr;

    // The stored best: "FruitMerge_HighSore_SinglePlayer_" and the current bot level's name.
    static std::string HighScoreKey();

    void Start() override;
    void OnStartCountdown();
    void OnIncreaseScore(int points);
    void OnReSetScore();

  private:
    void ShowScore();
    engine::Subscriptions subs_;
};

class FruitMerge_NextDisplay : public engine::Component {
  public:
    engine::Prefab BubbleNextPrefabs;
    std::vector<float> BubblePosXList;           // the three places, local x
    std::vector<engine::Image*> BubbleNextList;  // in queue order

    static constexpr float kSlideSeconds = 0.5f;

    void Start() override;
    void OnSetNextDisplayNewGame(FruitMerge_GameController* board);
    void OnSetNextDisplay(FruitMerge_GameController* board);
    void OnRestartGame() { Empty(); }

  private:
    void Empty();
    engine::Image* AddBubble(FruitMerge_GameController* board, int index);
    engine::Routine AddLast(FruitMerge_GameController* board);
    engine::Subscriptions subs_;
};

}  // namespace games
