#pragma once
// The looks game scenes share: a named sprite (its picture from assets/art/NAME.svg or
// assets/sprites/NAME.png, else its placeholder shape), a still picture on a canvas that
// takes no pointer (touches go to the split-screen dispatcher), an on-screen stick in world
// space, the floating stick, the cooldown button and the tutorial hand.
#include <string>

#include "engine/math.h"
#include "engine/render.h"
#include "engine/scene_builder.h"
#include "engine/texture.h"
#include "framework/tutorial_elements.h"
#include "games/common/joystick.h"

namespace games {

engine::SpritePtr Look(const std::string& name, engine::Vector2 pixels, engine::SpriteShape shape,
                       const std::string& hexColour, const std::string& label = "");
// A square one.
engine::SpritePtr Look(const std::string& name, float pixels, engine::SpriteShape shape,
                       const std::string& hexColour, const std::string& label = "");
// A square one of a colour at hand (a side's, a see-through one).
engine::SpritePtr Look(const std::string& name, float pixels, engine::SpriteShape shape,
                       engine::Color colour, const std::string& label = "");

engine::Ui Picture(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
                   engine::SpritePtr sprite, engine::Vector2 size,
                   engine::Color color = engine::Color::white());

// A stick's pad (the "StickPad" picture tinted with `colour`, turned by `turn` degrees to
// face its player, its label on a plate inside it) and its dot ("StickDot") under an
// unturned holder at `at`, so the dot's local position is the drag as the world sees it.
struct StickLook {
    engine::GameObject* Holder = nullptr;
    engine::Transform* Dot = nullptr;
};
StickLook MakeStickLook(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
                        engine::Color colour, const std::string& label = "", float turn = 0,
                        int sortingOrder = 10);

// The stick with its joystick component T (a FixedJoystick) on the holder.
template <class T>
T* WorldStick(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
              engine::Color colour, const std::string& label = "", float turn = 0,
              int sortingOrder = 10) {
    StickLook look = MakeStickLook(s, name, at, colour, label, turn, sortingOrder);
    T* stick = look.Holder->AddComponent<T>();
    stick->JoystickDotTransform = look.Dot;
    return stick;
}

// A floating joystick's look: a canvas for the sticks whose reference size is a third of
// the screen's, so the knob's travel of 18 canvas units reads on screen, and on it a
// stick's pad (hidden until a finger lands) with its knob in the side's colour, wired into
// `stick` (its picture, the picture's rectangle, the knob and the canvas).
engine::Ui FloatingStickCanvas(engine::SceneMaker& s, const std::string& name,
                               int sortingOrder = 20);
void DressFloatingStick(engine::SceneMaker& s, engine::Ui canvas, FixedJoystick* stick,
                        const std::string& name, engine::Color colour);

// The field's floor on a canvas under everything: each half a tiled floor ("FloorHalf")
// faintly in its side's colour, and a line between them ("FloorMidLine").
engine::Ui HalvesFloor(engine::SceneMaker& s, const std::string& name, float sideAlpha = 0.10f,
                       float lineAlpha = 0.2f);

// A cooldown button in world space: a dim base of `size` pixels at `at` (the
// "CooldownButton" picture tinted with `colour`), the wipe over it ("CooldownWipe", the
// "_ClipAngle" layer, full when ready) and its word on a dark label; `turn` faces it to its
// player.
struct CooldownButtonLook {
    engine::GameObject* Base = nullptr;
    engine::SpriteRenderer* Wipe = nullptr;
};
CooldownButtonLook MakeCooldownButtonLook(engine::SceneMaker& s, const std::string& name,
                                          engine::Vector3 at, engine::Color colour,
                                          const std::string& word, float turn = 0, float size = 150,
                                          int sortingOrder = 10);

// A tutorial hand (the shared "TutorialHand" picture, pointing up, with `word` on a plate
// under it) at `pos` on the tutorial's stage, doing `tween` at its step.
void AddTutorialHand(engine::SceneMaker& s, engine::Transform* stage, const std::string& name,
                     const std::string& word, engine::Vector2 pos, int step,
                     framework::DotweenTargetData tween);

}  // namespace games
