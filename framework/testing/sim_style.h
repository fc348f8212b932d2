#pragma once
// How the seeded players of duoplay-sim and the benchmarks play a scene: plain settings,
// chosen per scene by the app (app/sim_styles.h).
#include <string>
#include <vector>

namespace framework::testing {

// How the fingers play, per frame: a lifted finger lands with the chance `Land`; a finger
// that is down lifts with the chance `Lift`, else slides to a new point with `Slide`, else
// stays. The default taps briefly; games played with thumbs resting on sticks ask for
// long holds.
struct SimTouchStyle {
    double Land = 0.015;
    double Lift = 0.3;
    double Slide = 0.3;
    // The interactable buttons in view take presses like objects with hit areas.
    bool PressButtons = false;
};

// A single-player game's player: its finger lands and slides within a band of the screen
// (fractions of the screen's height from the bottom: where the game takes touches, clear
// of the game's own buttons), and while its finger is up it presses one of the game's
// buttons now and then (paths from the scene root, pressed only when shown and usable).
struct SimSoloStyle {
    SimTouchStyle Touch;
    double BandBottom = 0.02, BandTop = 0.85;
    std::vector<std::string> Buttons;
    double ButtonChance = 0;  // per frame
    // A toy without an end (it never tells a result): after this many seconds of play the
    // player leaves by the shared exit button, and the run must reach home with no result
    // at all. 0: a game that ends with its one result.
    double LeaveAfterSeconds = 0;
};

}  // namespace framework::testing
