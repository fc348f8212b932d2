#pragma once
// How duoplay-sim's seeded players and the match benchmarks play each scene where the
// defaults would not really play it.
#include <string>

#include "framework/testing/sim_style.h"

namespace app {

// Games played with thumbs resting on on-screen sticks: fingers that hold on for a
// second or so and slide now and then, as players do, instead of brief taps (with which
// two players would hardly ever meet).
inline framework::testing::SimTouchStyle TouchStyleFor(const std::string& scene) {
    if (scene == "NinjaFight" || scene == "ShipBattle") return {0.03, 0.02, 0.05};
    // Carrom: a shot needs a finger that lands on the striker (or its knob), a small mark
    // in a half; players reach for it at once rather than tapping around the half.
    if (scene == "Carrom") return {0.2, 0.3, 0.3};
    // The challenge series' first levels: slicing wants quick taps, red light long holds.
    if (scene == "TickTockChallenge") return {0.06, 0.6, 0};
    if (scene == "GromaxChallenge") return {0.02, 0.012, 0};
    // Cells that are interface buttons, anywhere on the board.
    if (scene == "TicTacToe") return {.PressButtons = true};
    return {};
}

inline framework::testing::SimSoloStyle SoloStyleFor(const std::string& scene) {
    framework::testing::SimSoloStyle s;
    if (scene == "TestSolo") {
        // Taps too slow to score five in the time: the revive offer comes, and the seeds
        // go both ways from there (a revive and a late win, or a loss).
        s.Touch.Land = 0.004;
    } else if (scene == "FruitMerge") {
        // Aim and drop: a finger lands on the board (between the boosters and the top of
        // the board, where touches start), slides a little and lifts; now and then an Undo
        // or a Clear.
        s.Touch = {0.05, 0.12, 0.25};
        s.BandBottom = 0.15;
        s.BandTop = 0.70;
        s.Buttons = {"FruitMergeCanvas/Boosters/UndoButton",
                     "FruitMergeCanvas/Boosters/ClearButton"};
        s.ButtonChance = 0.0015;
    } else if (scene == "PopIt") {
        // A finger that lands on the design and slides across it for a while, popping what
        // it passes; now and then Continue (when it waits) or another design. The toy never
        // ends, so after a minute and a half the player leaves it.
        s.Touch = {0.05, 0.02, 0.6};
        s.BandBottom = 0.25;
        s.BandTop = 0.78;
        s.Buttons = {"PopItCanvas/Continue/ContinueButton", "PopItCanvas/Pickers/PickButton_0",
                     "PopItCanvas/Pickers/PickButton_1", "PopItCanvas/Pickers/PickButton_3",
                     "PopItCanvas/Pickers/PickButton_5"};
        s.ButtonChance = 0.01;
        s.LeaveAfterSeconds = 90;
    }
    return s;
}

}  // namespace app
