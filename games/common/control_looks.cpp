/*
 * Builds the controls out of placeholder sprites and hands back the parts a game goes on to drive.
 * A base is made without a parent, and its dot, wipe or label is its child with no offset, so
 * moving or turning the base carries them along. Alpha separates the layers: a faint base under a
 * nearly opaque moving part.
 */
#include "games/common/control_looks.h"

#include "engine/ui.h"

namespace games {

using engine::Color;
using engine::Sprite;
using engine::SpriteShape;

JoystickLook MakeJoystickLook(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
                              Color colour, float size, float dot) {
    JoystickLook look;
    look.Base = s.Sprite(
        name, Sprite::Placeholder(name, {size, size}, SpriteShape::Circle, colour.WithAlpha(0.35f)), at,
        nullptr, 10);
    // Kept as a transform because the joystick moves the dot by its local position within the
    // base.
    look.Dot = s.Sprite(name + "Dot",
                        Sprite::Placeholder(name + "Dot", {dot, dot}, SpriteShape::Circle, colour.WithAlpha(0.9f)),
                        {}, look.Base->transform(), 11)
                   ->transform();
    return look;
}

ButtonLook MakeCooldownButtonLook(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
                                  Color colour, const std::string& word, bool turned, float size) {
    ButtonLook look;
    look.Base = s.Sprite(
        name, Sprite::Placeholder(name, {size, size}, SpriteShape::Circle, colour.WithAlpha(0.3f)), at,
        nullptr, 10);
    // A half turn about z; the wipe and the word are children, so they turn with it.
    if (turned) look.Base->transform()->SetLocalEulerAngles({0, 0, 180});
    look.Wipe = s.Sprite("Cooldown",
                         Sprite::Placeholder(name + "Cooldown", {size, size}, SpriteShape::Circle,
                                             colour.WithAlpha(0.9f)),
                         {}, look.Base->transform(), 11)
                    ->GetComponent<engine::SpriteRenderer>();
    // The label's size follows the base: 124.5 by 50 for a base of 150.
    s.Sprite("Label",
             Sprite::Placeholder(name + "Label", {size * 0.83f, size / 3}, SpriteShape::Rounded,
                                 Color::Hex("#23283A").WithAlpha(0.85f), word),
             {}, look.Base->transform(), 12);
    return look;
}

void AddTutorialHand(engine::SceneMaker& s, engine::Transform* stage, const std::string& name,
                     const std::string& word, engine::Vector2 pos, int step,
                     framework::DotweenTargetData tween) {
    engine::Ui hand = s.Image(
        stage, name, Sprite::Placeholder(name, {140, 140}, SpriteShape::Circle, Color::white(), word),
        {140, 140});
    // The hand lies over the stage without catching presses.
    hand.Raycast(false).Pos(pos.x, pos.y);
    auto* element = hand.Add<framework::TutorialElement_Transform>();
    element->TutorialStep = step;
    // Replaces the whole list, leaving this one tween.
    element->ListTweenData = {tween};
}

}  // namespace games
