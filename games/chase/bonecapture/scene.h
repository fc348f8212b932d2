#pragma once
// The "BoneCapture" scene: the shell's panels over a fenced field 18 units across and 20
// high, seen by two cameras, one a half (red's below, blue's above), each after its own
// dog. The bone lies in the middle, the dogs start below and above it; crates stand about
// (the bot walks round them on the navigation mesh), water patches lie in two corners and
// the vacuum robot wanders in the bottom-left one.
namespace games {

inline constexpr const char* kBoneCaptureScene = "BoneCapture";

// Registers the scene (again harmless).
void RegisterBoneCaptureScene();
void BuildBoneCaptureScene();

// Scene values the tests and the sim's players read.
inline constexpr int kBoneCaptureWinScore = 10;
inline constexpr float kBoneCaptureDogStartY = 4;      // red at -4, blue at +4
inline constexpr float kBoneCaptureFieldHalfX = 9;     // the fence's x (the camera clamps)
inline constexpr float kBoneCaptureFieldHalfY = 10;    // the fence's y
inline constexpr float kBoneCaptureViewHalfWidth = 5;  // half of what a half camera shows across

}  // namespace games
