#pragma once
// The fishing casino nets. Each net hangs at the end of a line on the game's canvas: a
// tap on its player's half shoots it out across the water by growing the line; once it
// is fully out it pulls back and catches every fish within reach on the way. It may be
// shot again once it is back. Blue's net is the second player's in a two-player match
// and the bot's otherwise. Each net also shows the pop-ups of the fish it caught.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class FishingCasino_Fish;

class FishingCasino_Controller : public engine::Component {
  public:
    engine::RectTransform* Rect = nullptr;  // the line; its size is animated
    engine::Vector2 ScaleSize;              // the line's size with the net fully out
    engine::Vector2 CurrentSize;            // at rest
    float TimeScale = 0.45f;                // seconds out, and again back
    float EndY = 4.2f;                      // the net's reach, world units from its edge
    float DeltaY = 0;
    engine::RectTransform* Pad = nullptr;  // the net; its world position catches
    float CanVasRatio = 0, CanvasWidth = 0, CanvasHeight = 0;
    float Ratio = 0;  // screen width / height
    engine::Vector3 CurrentPadPos;
    bool IsRedPad = true;
    bool IsCheckCatch = false;
    bool IsBackCurrentPos = true;
    bool IsStartGame = false, IsGameOver = false;
    engine::Canvas* Canvas = nullptr;  // the pop-ups' parent
    engine::Prefab AddScore;           // the pop-up text, pooled
    engine::AudioClip* MovePadSound = nullptr;

    // At or below this width over height the reach is worked out in canvas units, above
    // it in screen pixels.
    static constexpr float kCanvasReachRatio = 0.63f;

    void Start() override;
    void OnDestroy() override {}
    virtual void CheckCatch();
    void Update() override;
    virtual void OnTouch(engine::Vector2 touchPos);
    virtual void OnStartGame(bool isStartGame);
    void OnGameOver(bool isGameOver);
    // A fish this net caught: its pop-up, shown by ShowScore where the fish was.
    void OnShowScore(engine::Transform* fishPos, const std::string& addScoreString);
    // Shows the pop-up text, each net drifting it its own way.
    virtual void ShowScore(const std::string& addScoreString) { (void)addScoreString; }
    void MovePad();
    // The net at its resting place.
    bool AtRest() const;

  protected:
    // Pops `text` up where the last fish was caught, turned by `turn` degrees, and drifts
    // it to world y `toY`.
    void PopUp(const std::string& text, float toY, float turn);
    engine::Subscriptions subs_;

  private:
    engine::Sequence shot_;
    engine::Vector2 caughtAt_;
};

// Red's net: the player at the bottom.
class FishingCasino_Player : public FishingCasino_Controller {
  public:
    void Start() override;
    void OnDestroy() override {}
    void ShowScore(const std::string& addScoreString) override;
};

// Blue's net: the player at the top in a two-player match, the bot otherwise.
class FishingCasino_Bot : public FishingCasino_Controller {
  public:
    std::vector<FishingCasino_Fish*> BlueFishList, RedFishList;  // spawned so far
    engine::Vector2 PadPos;                                      // the world point the net reaches
    bool IsBlueFish = false;                                     // the bot has decided to shoot
    // The catch count (2 a blue fish, -1 a red one) at which it shoots, by level.
    int ShootAt[3] = {4, 3, 2};
    // A fish this close to the reach point (world units) counts.
    static constexpr float kReach = 1.0f;

    void Start() override;
    void OnDestroy() override {}
    void Update() override;
    void OnTouch(engine::Vector2 touchPos) override;
    void OnStartGame(bool isStartGame) override;
    void ShowScore(const std::string& addScoreString) override;
    void OnStartingCountdown();
    void AddBlueFish(FishingCasino_Fish* fish);
    void AddRedFish(FishingCasino_Fish* fish);
    // Counts the fish near the reach point with the net at rest: 2 a blue one, -1 a red.
    int CheckBlueFish();
    void BotAction();

  private:
    int Count(std::vector<FishingCasino_Fish*>& list, bool atRest);
    engine::Subscriptions touchSubs_;
};

}  // namespace games
