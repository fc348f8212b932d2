#pragma once
// The look of the Gromax levels' top-down figures and of their floating joystick, as the
// level templates build them.
#include <string>
#include <vector>

#include "challenges/gromax/figure.h"
#include "challenges/gromax/joystick.h"
#include "engine/scene_builder.h"

namespace challenges {

// Five picture lists (border, body, eyes, hands, feet): standing, two walking, out.
struct GromaxFigureLooks {
    std::vector<engine::SpritePtr> Border, C1, C2, C3, C4;
};
GromaxFigureLooks MakeGromaxFigureLooks(const std::string& prefix, const std::string& colour);

// A figure object of 90 × 90 at `at` under `parent` with its five layers; adds `T` (a
// GromaxFigure) wired to them and answers it.
engine::Ui GromaxFigureObject(engine::SceneMaker& s, engine::Transform* parent,
                              const std::string& name, engine::Vector2 at);
void WireGromaxFigure(GromaxFigure* f, engine::Ui figure, const GromaxFigureLooks& looks);

template <class T>
T* MakeGromaxFigure(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
                    const GromaxFigureLooks& looks, engine::Vector2 at) {
    engine::Ui fig = GromaxFigureObject(s, parent, name, at);
    T* f = fig.Add<T>();
    WireGromaxFigure(f, fig, looks);
    return f;
}

// The joystick over the whole canvas (so its centre is the canvas's): the base picture and
// its knob, both hidden until a finger lands; adds `T` and answers it.
engine::Ui GromaxJoystickObject(engine::SceneMaker& s, engine::Transform* root,
                                const std::string& prefix);
void WireGromaxJoystick(GromaxFloatingJoystick* j, engine::Ui stick, engine::GameObject* intro);

template <class T>
T* MakeGromaxJoystick(engine::SceneMaker& s, engine::Transform* root, const std::string& prefix,
                      engine::GameObject* intro) {
    engine::Ui stick = GromaxJoystickObject(s, root, prefix);
    T* j = stick.Add<T>();
    WireGromaxJoystick(j, stick, intro);
    return j;
}

}  // namespace challenges
