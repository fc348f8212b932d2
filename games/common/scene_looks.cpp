/*
 * Builds the sprites, canvas pictures and world-space controls that scenes assemble through a
 * SceneMaker. Shared pictures are made in white and greys and coloured where they are placed, so
 * one named sprite can serve either side. The stick and the button are a parent with children
 * layered by sorting order, counted up from the order passed in. Canvas images go through Picture,
 * which turns their raycasts off. A floating stick takes two calls: FloatingStickCanvas first,
 * then DressFloatingStick on the canvas it returned.
 */
#include "games/common/scene_looks.h"

#include "engine/ui.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"

namespace games {

engine::SpritePtr Look(const std::string& name, engine::Vector2 pixels, engine::SpriteShape shape,
                       const std::string& hexColour, const std::string& label) {
    return engine::Sprite::Named(name, pixels, shape, engine::Color::Hex(hexColour), label);
}

engine::SpritePtr Look(const std::string& name, float pixels, engine::SpriteShape shape,
                       const std::string& hexColour, const std::string& label) {
    // Passing a Vector2 selects the overload above; a plain float would call this one again.
    return Look(name, engine::Vector2(pixels, pixels), shape, hexColour, label);
}

engine::SpritePtr Look(const std::string& name, float pixels, engine::SpriteShape shape,
                       engine::Color colour, const std::string& label) {
    return engine::Sprite::Named(name, {pixels, pixels}, shape, colour, label);
}

// The sprite may be null: the tutorial's word plate passes none and relies on the colour alone.
engine::Ui Picture(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
                   engine::SpritePtr sprite, engine::Vector2 size, engine::Color color) {
    engine::Ui u = s.Image(parent, name, std::move(sprite), size, color);
    u.Raycast(false);
    return u;
}

StickLook MakeStickLook(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
                        engine::Color colour, const std::string& label, float turn,
                        int sortingOrder) {
    using engine::Color;
    using engine::Sprite;
    using engine::SpriteShape;
    StickLook look;
    // The holder has no parent, so `at` is a world position.
    look.Holder = s.Object(name, nullptr, at);
    // Every game's stick is one picture in white and greys, tinted with the side's colour.
    engine::GameObject* pad = s.Sprite(
        name + "Pad", Sprite::Named("StickPad", {130, 130}, SpriteShape::Circle, Color(1, 1, 1, 0.30f)),
        {}, look.Holder->transform(), sortingOrder);
    // The alpha is set here, so the pad's strength does not depend on the alpha of the caller's
    // colour.
    pad->GetComponent<engine::SpriteRenderer>()->SetColor(colour.WithAlpha(0.75f));
    // Only the pad turns, not the holder. With a turn of 180 the label, as the pad's child, faces
    // the far player, while the dot's +x is still the world's +x.
    pad->transform()->SetLocalEulerAngles({0, 0, turn});
    // The stick's word (what it does) stays readable on a small plate under the pad.
    if (!label.empty())
        s.Sprite(name + "Label",
                 Sprite::Placeholder(name + "Label", {84, 28}, SpriteShape::Rounded,
                                     Color::Hex("#23283A").WithAlpha(0.8f), label),
                 {0, 0.42f, 0}, pad->transform(), sortingOrder);
    // A sibling of the pad rather than its child, and one order higher so that it is drawn over
    // it.
    engine::GameObject* dot =
        s.Sprite(name + "Dot", Sprite::Named("StickDot", {60, 60}, SpriteShape::Circle, Color(1, 1, 1, 0.9f)),
                 {}, look.Holder->transform(), sortingOrder + 1);
    dot->GetComponent<engine::SpriteRenderer>()->SetColor(colour.WithAlpha(0.95f));
    look.Dot = dot->transform();
    return look;
}

engine::Ui FloatingStickCanvas(engine::SceneMaker& s, const std::string& name, int sortingOrder) {
    engine::Ui canvas = s.Canvas(name, sortingOrder);
    // Sizes on this canvas count threefold against the screen's own reference: the pad's 64 units
    // cover what 192 would there.
    canvas.Get<engine::CanvasScaler>()->ReferenceResolution = {360, 640};
    // Comes after the new resolution, so that the refresh can take it into account.
    canvas.Get<engine::Canvas>()->Refresh();
    return canvas;
}

void DressFloatingStick(engine::SceneMaker& s, engine::Ui canvas, FixedJoystick* stick,
                        const std::string& name, engine::Color colour) {
    using engine::Sprite;
    using engine::SpriteShape;
    engine::Ui picture = Picture(s, canvas, name + "Picture",
                                 Sprite::Named("FloatingStickPad", {180, 180}, SpriteShape::Circle,
                                               engine::Color(1, 1, 1, 0.18f)),
                                 {64, 64});
    // Unlike the shared white pad, the knob has its colour in the sprite itself, and so its sprite
    // is named after the stick. Sticks of different colours should be given different names.
    engine::Ui knob =
        Picture(s, picture, "Knob",
                Sprite::Named(name + "Knob", {90, 90}, SpriteShape::Circle, colour), {30, 30});
    // The knob is a child of the picture, so this hides both, and showing the picture brings both
    // back.
    picture.Active(false);
    stick->Kind = JoystickKind::Floating;
    stick->JoyStickBG = picture;
    stick->JoyStickBGRect = picture.Rect();
    stick->JoyStickConsole = knob.Rect();
    stick->Canvas = canvas.Get<engine::Canvas>();
}

engine::Ui HalvesFloor(engine::SceneMaker& s, const std::string& name, float sideAlpha,
                       float lineAlpha) {
    // The negative order puts the floor behind canvases with higher orders, such as the sticks'
    // default of 20.
    engine::Ui floor = s.Canvas(name, -10);
    floor.Add<framework::AutoCanvas>();
    // One tiled half in white and greys, tinted per side; a quarter-size texture
    // stretched over the half reads the same.
    using engine::Sprite;
    using engine::SpriteShape;
    // Each half is 960 tall and centred 480 from the middle, so red covers y -960 to 0 and blue 0
    // to 960, meeting without a gap.
    Picture(s, floor, "RedSide", Sprite::Named("FloorHalf", {350, 240}, SpriteShape::Rect), {1400, 960},
            framework::kRedSide.WithAlpha(sideAlpha))
        .Pos(0, -480);
    Picture(s, floor, "BlueSide", Sprite::Named("FloorHalf", {350, 240}, SpriteShape::Rect), {1400, 960},
            framework::kBlueSide.WithAlpha(sideAlpha))
        .Pos(0, 480);
    // Added after both halves to lie over their seam, from y -3 to 3.
    Picture(s, floor, "MidLine", Sprite::Named("FloorMidLine", {1400, 6}, SpriteShape::Rect), {1400, 6},
            engine::Color(1, 1, 1, lineAlpha));
    return floor;
}

CooldownButtonLook MakeCooldownButtonLook(engine::SceneMaker& s, const std::string& name,
                                          engine::Vector3 at, engine::Color colour,
                                          const std::string& word, float turn, float size,
                                          int sortingOrder) {
    using engine::Color;
    using engine::Sprite;
    using engine::SpriteShape;
    CooldownButtonLook look;
    // One picture for every game's button, in white and greys: the tint gives the side.
    look.Base = s.Sprite(
        name, Sprite::Named("CooldownButton", {size, size}, SpriteShape::Circle, Color(1, 1, 1, 0.3f)),
        at, nullptr, sortingOrder);
    look.Base->GetComponent<engine::SpriteRenderer>()->SetColor(colour.WithAlpha(0.35f));
    // The wipe and the label are children of the base, so this one turn faces them to the player
    // too.
    look.Base->transform()->SetLocalEulerAngles({0, 0, turn});
    // With the default order of 10, the base is at 10, the wipe at 11 and the word at 12, so the
    // word stays readable over a full wipe.
    look.Wipe = s.Sprite("Cooldown",
                         Sprite::Named("CooldownWipe", {size, size}, SpriteShape::Circle,
                                       Color(1, 1, 1, 0.9f)),
                         {}, look.Base->transform(), sortingOrder + 1)
                    ->GetComponent<engine::SpriteRenderer>();
    // Same size and colour as the base but far more opaque, 0.9 against 0.35, so the part the wipe
    // covers stands out.
    look.Wipe->SetColor(colour.WithAlpha(0.9f));
    // The button's word on its dark label.
    s.Sprite("Label",
             Sprite::Placeholder(name + "Label", {size * 0.83f, size / 3}, SpriteShape::Rounded,
                                 Color::Hex("#23283A").WithAlpha(0.85f), word),
             {}, look.Base->transform(), sortingOrder + 2);
    return look;
}

void AddTutorialHand(engine::SceneMaker& s, engine::Transform* stage, const std::string& name,
                     const std::string& word, engine::Vector2 pos, int step,
                     framework::DotweenTargetData tween) {
    using engine::Color;
    using engine::Sprite;
    using engine::SpriteShape;
    // Every tutorial shares one pointing hand; the step's word shows under it.
    engine::Ui hand = Picture(s, stage, name, Sprite::Named("TutorialHand", {140, 140}, SpriteShape::Circle),
                              {140, 140});
    // An empty word leaves the bare hand, with no empty plate under it.
    if (!word.empty()) {
        engine::Ui plate = Picture(s, hand, "WordPlate", nullptr, {150, 52}, Color::Hex("#1E2233").WithAlpha(0.8f));
        // The hand is 140 tall, so its lower edge is at -70. The plate, 52 tall and centred at
        // -92, starts at -66 and tucks just under that edge.
        plate.Pos(0, -92);
        // The text does not come from Picture, so its raycast has to be turned off here.
        s.Text(plate, "Word", word, 36, Color::white()).Stretch().Raycast(false);
    }
    // The plate is placed relative to the hand, so it moves along with it.
    hand.Pos(pos.x, pos.y);
    auto* element = hand.Add<framework::TutorialElement_Transform>();
    element->TutorialStep = step;
    // The list holds this single tween, so a hand makes one movement in its step.
    element->ListTweenData = {tween};
}

}  // namespace games
