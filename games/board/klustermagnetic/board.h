#pragma once
// The magnet board: a person presses it, drags a magnet to a spot and lets go; the bot
// searches a grid for a free spot. A magnet that ends within 200 units of others pulls
// them in, and they all go back to the supply of the side that placed it. And the turn
// display.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class KlusterMagnetic_Magnet : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;  // its place on the board
    engine::Image* Zone = nullptr;          // the 200-unit pull area, shown while placing
    engine::Image* CentralPoint = nullptr;  // the magnet itself

    static constexpr float kMoveSeconds = 0.5f, kFadeSeconds = 0.5f;

    // Slides onto `target`'s place, fades out and goes back to the pool.
    void MoveToTarget(engine::RectTransform* target);
    engine::Vector2 BoardPosition() const { return SelfRectTransform->AnchoredPosition(); }
};

class KlusterMagnetic_BoardController : public engine::Component {
  public:
    engine::SpritePtr RedZoneSprite, RedCentralPointSprite, BlueZoneSprite, BlueCentralPointSprite;
    bool IsRedTurn = true;
    KlusterMagnetic_Magnet* CurrentMagnet = nullptr;
    bool IsTouching = false;
    std::vector<KlusterMagnetic_Magnet*> MagnetList;  // oldest first, the one being placed last
    float MaxXBoard = 0, MaxYBoard = 0;               // half the board in world units
    engine::RectTransform* CanvasRectTransform = nullptr;
    bool CanTouch = false;
    engine::Prefab Magnet;  // the magnet template, pooled
    // The bot's grid spacing, x and y, by level.
    engine::Vector2 BotDictionary[3] = {{205, 205}, {155, 155}, {105, 105}};
    engine::AudioClip* PlaceMagnetSound = nullptr;
    engine::AudioClip* MergeMagnetSound = nullptr;

    static constexpr float kCheckSeconds = 1, kBotSeconds = 1, kBotZoneSeconds = 0.25f;

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void StartGame();
    void OnChangeTurn(bool isRedTurn);
    void OnGameOver(framework::SideEnum);
    engine::Routine CheckDistance(float seconds);
    engine::Routine BotMove(float seconds);
    engine::Routine HideZoneForBot(float seconds, KlusterMagnetic_Magnet* magnet);
    engine::Vector2 BotSpacing() const;

  private:
    engine::Routine SetUp();
    KlusterMagnetic_Magnet* TakeMagnet(bool red);
    void Place(engine::Vector2 worldPoint);
    engine::Subscriptions subs_;
    int finger_ = -1;  // the finger dragging the magnet being placed
    std::vector<engine::Vector2> positions_;
    std::vector<int> pulled_;
};

class KlusterMagnetic_TurnUI : public engine::Component {
  public:
    engine::GameObject* Red = nullptr;
    engine::GameObject* Blue = nullptr;

    void Start() override;
    void OnChangeTurn(bool isRedTurn);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
