/*
 * Makes the pictures, objects and wiring for the walking figures and the floating joystick of the
 * Gromax levels. For a figure, MakeGromaxFigureLooks draws the frames, GromaxFigureObject builds
 * the layers without pictures, and WireGromaxFigure joins the two on a GromaxFigure component. The
 * joystick is likewise built first and wired afterwards. Wiring finds objects by name, so a name
 * changed in a builder must also be changed in its wire function.
 */
#include "challenges/gromax/figure_look.h"

#include "challenges/frame/series_scene.h"
#include "games/common/scene_looks.h"

namespace challenges {

using engine::SpriteShape;
using engine::Ui;
using games::Look;
using games::Picture;

// Gives each layer four frames in the order GromaxFigure expects: 0 standing, 1 and 2 walking, 3
// out. Only the body takes `colour`; in frame 3 it turns grey with an X, so an out figure looks
// the same whatever its colour.
GromaxFigureLooks MakeGromaxFigureLooks(const std::string& prefix, const std::string& colour) {
    GromaxFigureLooks m;
    for (int f = 0; f < 4; ++f) {
        const bool out = f == 3;
        const std::string n = std::to_string(f);
        m.Border.push_back(
            Look(prefix + "Border" + n, 86, SpriteShape::Circle, out ? "#555555" : "#1E2233"));
        m.C1.push_back(Look(prefix + "Body" + n, 72, SpriteShape::Circle, out ? "#9A9A9A" : colour,
                            out ? "X" : ""));
        // The face points along the heading: eyes at the top.
        m.C2.push_back(Look(prefix + "Eyes" + n, {44, 14}, SpriteShape::Rounded,
                            out ? "#9A9A9A" : "#FFFFFF", out ? "" : ". ."));
        // Frames 1 and 2 put the hand on opposite sides, and the feet below lean opposite ways, so
        // alternating them reads as steps.
        m.C3.push_back(Look(prefix + "Hands" + n, {96, 22}, SpriteShape::Rounded,
                            out ? "#777777" : "#F2C9A0",
                            f == 1   ? "o    "
                            : f == 2 ? "    o"
                                     : ""));
        m.C4.push_back(Look(prefix + "Feet" + n, {50, 18}, SpriteShape::Rounded,
                            out ? "#777777" : "#3A3F55",
                            f == 1   ? "/ \\"
                            : f == 2 ? "\\ /"
                                     : "| |"));
    }
    return m;
}

// Children are drawn in the order they are made, so the feet lie at the back and the eyes on top.
// The hands are 96 wide against the body's 72 and show 12 units on either side of it. The numbers
// in the layer names are therefore not their depth.
Ui GromaxFigureObject(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
                      engine::Vector2 at) {
    Ui root = s.Empty(parent, name).Size(90, 90);
    root.Pos(at.x, at.y);
    Picture(s, root, "Color_4", nullptr, {50, 18}).Pos(0, -34);
    Picture(s, root, "Border", nullptr, {86, 86});
    Picture(s, root, "Color_3", nullptr, {96, 22}).Pos(0, 6);
    Picture(s, root, "Color_1", nullptr, {72, 72});
    Picture(s, root, "Color_2", nullptr, {44, 14}).Pos(0, 20);
    return root;
}

// A layer that is not found stays null, which GromaxFigure::ShowFrame allows for. Each list in `l`
// needs at least one picture, since element 0 is read below.
void WireGromaxFigure(GromaxFigure* f, Ui figure, const GromaxFigureLooks& l) {
    auto image = [&](const char* name) {
        engine::Transform* t = figure.Go()->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
    };
    f->Border = image("Border");
    f->Color_1 = image("Color_1");
    f->Color_2 = image("Color_2");
    f->Color_3 = image("Color_3");
    f->Color_4 = image("Color_4");
    f->BorderSpriteList = l.Border;
    f->Color1SpriteList = l.C1;
    f->Color2SpriteList = l.C2;
    f->Color3SpriteList = l.C3;
    f->Color4SpriteList = l.C4;
    // Puts on the standing frame at once, as the layers were made without a picture. ShowFrame is
    // protected, so it can't be called from here.
    const std::pair<engine::Image*, const engine::SpritePtr*> first[] = {{f->Border, &l.Border[0]},
                                                                         {f->Color_1, &l.C1[0]},
                                                                         {f->Color_2, &l.C2[0]},
                                                                         {f->Color_3, &l.C3[0]},
                                                                         {f->Color_4, &l.C4[0]}};
    for (const auto& [img, sprite] : first)
        if (img) img->SetSprite(*sprite);
}

Ui GromaxJoystickObject(engine::SceneMaker& s, engine::Transform* root, const std::string& prefix) {
    const engine::SpritePtr base =
        Look(prefix + "JoyBase", 200, SpriteShape::Circle, engine::Color(1, 1, 1, 0.35f));
    const engine::SpritePtr knob =
        Look(prefix + "JoyKnob", 90, SpriteShape::Circle, engine::Color(1, 1, 1, 0.8f));
    // The negative top inset undoes the play area's: under a root that fills the play area, on a
    // canvas 1920 high, the area is 1720 and the stick's rectangle is 1920 again.
    Ui stick = s.Empty(root, "Joystick").Stretch(0, 0, 0, -kSeriesTopBand);
    Ui pad = Picture(s, stick, "JoyStick", base, {200, 200});
    // Neither the pad nor the knob takes touches itself; they only show where the stick is.
    pad.Raycast(false);
    Picture(s, pad, "JoyStickCenter", knob, {90, 90}).Raycast(false);
    return stick;
}

// The knob is looked up under the pad, its parent, so without a pad all three joystick pointers
// are null.
void WireGromaxJoystick(GromaxFloatingJoystick* j, Ui stick, engine::GameObject* intro) {
    engine::Transform* pad = stick.Go()->transform()->Find("JoyStick");
    engine::Transform* dot = pad ? pad->Find("JoyStickCenter") : nullptr;
    j->JoyStick = pad ? pad->gameObject() : nullptr;
    j->JoyStickRect = pad ? pad->gameObject()->rectTransform() : nullptr;
    j->JoyStickCenter = dot ? dot->gameObject()->rectTransform() : nullptr;
    j->IntroText = intro;
}

}  // namespace challenges
