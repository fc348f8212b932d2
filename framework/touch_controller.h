#pragma once
// Split-screen touch: each region (the two halves, four quarters and the whole screen)
// is owned by at most one finger. A finger that touches down takes its half, its
// quarter and the whole screen, each only if still free; the owner gets the region's
// start event, a touching event every frame it stays down and a stop event when it
// lifts or leaves. Touches flow only from OnNewGame to the end of the game, and a
// finger that lands on a popup or button drawn over the game (anything under a
// GameTouchShield) is the popup's alone.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace framework {

// The events of the two halves and four quarters, with positions in world units of
// the main camera: start and touching carry the finger's position, stop does not.
struct TouchRegionEvents {
    engine::Event<engine::Vector2> OnStartTouching_RedSide, OnTouching_RedSide;
    engine::Event<> OnStopTouching_RedSide;
    engine::Event<engine::Vector2> OnStartTouching_BlueSide, OnTouching_BlueSide;
    engine::Event<> OnStopTouching_BlueSide;
    engine::Event<engine::Vector2> OnStartTouching_RedSide_Left, OnTouching_RedSide_Left;
    engine::Event<> OnStopTouching_RedSide_Left;
    engine::Event<engine::Vector2> OnStartTouching_RedSide_Right, OnTouching_RedSide_Right;
    engine::Event<> OnStopTouching_RedSide_Right;
    engine::Event<engine::Vector2> OnStartTouching_BlueSide_Right,
        OnTouching_BlueSide_Right;  // top-left
    engine::Event<> OnStopTouching_BlueSide_Right;
    engine::Event<engine::Vector2> OnStartTouching_BlueSide_Left,
        OnTouching_BlueSide_Left;  // top-right
    engine::Event<> OnStopTouching_BlueSide_Left;
};

// The three events of one region: start and touching carry the position, stop not.
struct TouchRegionHandles {
    engine::Event<engine::Vector2>* Start = nullptr;
    engine::Event<engine::Vector2>* Touching = nullptr;
    engine::Event<>* Stop = nullptr;
};

// Marks UI drawn over the game (the shell's panels, popups and exit button): a finger
// that lands on it gets no touch region, so a tap meant for a popup never plays.
class GameTouchShield : public engine::Component {};

class TouchController : public engine::PersistentSingleton<TouchController>,
                        public TouchRegionEvents {
  public:
    bool IsTouchEnable = false;
    float HalfHeight = 0, HalfWidth = 0;  // screen pixels
    // The finger that owns each region (indexed by TouchRegionType); -1: free.
    std::array<int, 7> RegionTouchDict{-1, -1, -1, -1, -1, -1, -1};
    // Regions in the order they are examined and served each frame.
    static constexpr std::array<TouchRegionType, 7> RegionList{
        TouchRegionType::Red,      TouchRegionType::Blue,     TouchRegionType::RedLeft,
        TouchRegionType::RedRight, TouchRegionType::BlueLeft, TouchRegionType::BlueRight,
        TouchRegionType::Full};
    // This frame: finger id -> index in the platform's list of touches.
    std::vector<std::pair<int, int>> TouchDict;

    engine::Event<engine::Vector2> OnStartTouching, OnTouching;  // the whole screen
    engine::Event<> OnStopTouching;

    TouchRegionType GetTouchRegion_Split_2(float x, float y) const;
    TouchRegionType GetTouchRegion_Split_4(float x, float y) const;
    // The start, touching and stop events of `region`.
    TouchRegionHandles RegionEvents(TouchRegionType region);

    void EnableTouch();
    void DisableTouch(SideEnum winner);
    void DisableTouch(SinglePlayerWinEnum result);
    void DisableTouch_NoParam();

    void Start() override;
    void Update() override;

  private:
    engine::Routine StartRoutine();
    int& Owner(TouchRegionType r) { return RegionTouchDict[static_cast<size_t>(r)]; }
    bool HasLeft(TouchRegionType r, engine::Vector2 p) const;
    const engine::Touch* TouchOf(int fingerId, const std::vector<engine::Touch>& touches) const;
    // A game never goes on in another scene: leaving it ends its touches.
    void OnSceneLoaded(std::string sceneName);
    engine::Subscriptions subs_;
};

// An older dispatcher of the same kind, kept for scenes that carry it: per half, only
// the first touch of that half; its quarter events are never raised.
class TouchController_Old : public engine::PersistentSingleton<TouchController_Old>,
                            public TouchRegionEvents {
  public:
    bool IsTouchEnable = false;
    float HalfHeight = 0, HalfWidth = 0;

    void EnableTouch() { IsTouchEnable = true; }
    void DisableTouch(SideEnum) { IsTouchEnable = false; }

    void Start() override;
    void Update() override;

  protected:
    void SingletonAwake() override;

  private:
    engine::Subscriptions subs_;
};

// The world position of a screen point through the current scene's main camera.
engine::Vector2 TouchWorldPosition(engine::Vector2 screen);

}  // namespace framework
