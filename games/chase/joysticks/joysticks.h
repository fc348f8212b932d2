#pragma once
// The chase games' joysticks: the one shared joystick (games/common/joystick.h) under
// each game's names and settings. A game's red and blue wrappers derive from these, pick
// their half or quarter (StartRegion, DragRegion), when they hear it (BindAt,
// HideInBotMode for a blue one) and bind their manager's start and end events to
// OnJoyStick and OnEndGame.
#include "engine/object.h"
#include "engine/ui.h"
#include "games/common/joystick.h"

namespace games {

namespace detail {

// Floating, usable from the game's start event; at the end its picture hides and the
// last direction stays until the finger lifts (the figures stop by themselves), so the
// hub's game over leaves it alone.
class ChaseFloatingJoystick : public FixedJoystick {
  public:
    ChaseFloatingJoystick() {
        Kind = JoystickKind::Floating;
        SnapFourWays = false;
        ResetOnGameOver = false;
    }
};

// The same under the second set of names for the picture, its rectangle and the knob.
class ChaseFloatingJoystickB : public ChaseFloatingJoystick {
  public:
    engine::GameObject*& JoyStick = JoyStickBG;
    engine::RectTransform*& JoyStickRect = JoyStickBGRect;
    engine::RectTransform*& JoyStickCenter = JoyStickConsole;
};

}  // namespace detail

class BoneCapture_JoyStick : public detail::ChaseFloatingJoystick {};
class CheeseCatCher_JoyStick : public detail::ChaseFloatingJoystick {};
class MeteorFall_JoyStick : public detail::ChaseFloatingJoystickB {};

// Steers in one of the two roles of a keep-away match: usable only in the role whose
// flag it carries; the end of a turn or of the game deactivates its own object (its
// subscriptions stay, so a finger still down keeps its last direction until it lifts).
class PiggyInTheMiddle_Joystick : public detail::ChaseFloatingJoystickB {
  public:
    bool IsRedGhostTurn = false;  // the role it steers in: the red ghost's chase
    PiggyInTheMiddle_Joystick() { EndDeactivatesObject = true; }
    void OnJoystick(bool isRedGhostTurn) {
        if (isRedGhostTurn == IsRedGhostTurn) OnJoyStick();
    }
    void OnEndTurn(bool /*isRedGhostTurn*/) { OnEndGame(); }
};

// Fixed: the drag from the landing point, the dot within 0.36 of the centre.
class AssaultSurvivor_JoystickNew : public FixedJoystick {
  public:
    AssaultSurvivor_JoystickNew() {
        JoystickMaxRadius = 0.36f;
        SnapFourWays = false;
    }
};

// Fixed, within 0.56, with the four-way snap the maze's runners read (zero while the
// finger rests on its landing point).
class MazeRunner_JoyStick : public FixedJoystick {
  public:
    MazeRunner_JoyStick() { JoystickMaxRadius = 0.56f; }
};

}  // namespace games
