#pragma once
// The pieces the bag game is played with: the sealed bag that splits open to show its
// toy, the toy with its glows and sparkles, the ten board cells that open bags under a
// finger and glow when they score, and the game's tap source, which turns the pointer
// into world positions for every touchable cell of the game.
#include <functional>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "games/solo/blindbag/config.h"

namespace games {

class BlindBag_Toy;

// A world rectangle that holds the point (the cells' and popups' hit test).
bool BlindBag_RectHolds(const engine::RectTransform* rect, engine::Vector2 worldPoint);

class BlindBag_TapController : public engine::Component {
  public:
    float ScreenWidth = 0, ScreenHeight = 0;
    float CameraSize = 0;
    float CameraRatio = 0;  // world units per pixel; 0 until the first frame has passed
    bool IsTouching = false;
    engine::Vector2 CurrentTouchPos, IntialTouchPos;

    engine::Event<engine::Vector2> OnStartTouching;
    engine::Event<engine::Vector2> OnTouching;
    engine::Event<> OnStopTouching;

    void Start() override { StartCoroutine(Measure()); }
    void Update() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;
    // The world point of a screen point, from the screen's centre.
    engine::Vector2 ToWorld(engine::Vector2 screen) const;

  private:
    engine::Routine Measure();
};

class BlindBag_Toy : public engine::Component {
  public:
    BlindBag_ToyStyle Style = BlindBag_ToyStyle::None;
    bool MarkAsCollection = false;
    bool GotReward = false;
    engine::RectTransform* RectSelf = nullptr;
    engine::Image* ToyImage = nullptr;
    engine::Image* Glow = nullptr;
    engine::Image* ShiningGlow = nullptr;
    engine::Prefab Sparkle;
    engine::GameObject* SparkleToCollection = nullptr;
    engine::Transform* MarkHolder = nullptr;

    void SetupToy(BlindBag_ToyStyle style, bool special);
    void Spark(engine::Transform* parent);
    void MarkToCollection();
};

class BlindBag_BlindBag : public engine::Component {
  public:
    enum class BagState { Intact = 0, Opened = 1 };
    BagState CurrentState = BagState::Intact;
    BlindBag_ToyStyle CurrentToyStyle = BlindBag_ToyStyle::None;
    BlindBag_Toy* Toy = nullptr;
    std::function<void()> OnOpen;

    engine::RectTransform* RectSelf = nullptr;
    engine::AudioClip* SplitSound = nullptr;
    engine::Transform* ToyHolder = nullptr;
    engine::Prefab ToyPrefab;
    engine::Image* IntactBagImage = nullptr;
    engine::Image* LeftSideBagImage = nullptr;
    engine::Image* RightSideBagImage = nullptr;

    void Init(BlindBag_ToyStyle style);
    void Open();
    bool IsOpened() const { return CurrentState == BagState::Opened; }
    BlindBag_Toy* GetToyInside() const { return Toy; }

  private:
    void Awake() override;
    engine::Vector3 leftRest_, rightRest_;
};

class BlindBag_BagCell : public engine::Component {
  public:
    BlindBag_BlindBag* BagInside = nullptr;
    engine::Image* GlowYellowEffect = nullptr;
    engine::Image* GlowGreenEffect = nullptr;
    BlindBag_TapController* TapController = nullptr;
    engine::Vector2 StartDeltaSizeGlow;

    void Start() override;
    void TryOpen(engine::Vector2 position);
    void DoSparkle(float time, bool green);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
