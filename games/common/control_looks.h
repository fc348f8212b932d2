#pragma once
// The placeholder looks of the arena fights' controls, as world sprites in a side's
// colour, so every game's controls read alike: a joystick's base with its dot, and a
// cooldown button whose wipe fills as it recharges, with its word on top. A blue
// control is turned to face the blue player at the far end. Also the tutorial's hands.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene_builder.h"
#include "framework/tutorial_elements.h"

namespace games {

struct JoystickLook {
    engine::GameObject* Base = nullptr;
    engine::Transform* Dot = nullptr;
};
// A base of `size` pixels at `at` with a dot over it (sorting orders 10 and 11).
JoystickLook MakeJoystickLook(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
                              engine::Color colour, float size = 160, float dot = 72);

struct ButtonLook {
    engine::GameObject* Base = nullptr;
    engine::SpriteRenderer* Wipe = nullptr;  // the "_ClipAngle" layer
};
// A dim base of `size` pixels, the wipe over it and the word on a dark label (sorting
// orders 10 to 12); `turned` faces it to the blue player.
ButtonLook MakeCooldownButtonLook(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
                                  engine::Color colour, const std::string& word, bool turned,
                                  float size = 150);

// A tutorial hand (a white circle with a word) at `pos` on the tutorial's stage, doing
// `tween` at its step.
void AddTutorialHand(engine::SceneMaker& s, engine::Transform* stage, const std::string& name,
                     const std::string& word, engine::Vector2 pos, int step,
                     framework::DotweenTargetData tween);

}  // namespace games
