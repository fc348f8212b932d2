#pragma once
// The shell's look, written once: colours, popups over a dimmed screen, sliders, the
// search field, switches and the tournament's progress dots (placeholder shapes laid
// out for a 1080x1920 portrait canvas).
#include <string>
#include <vector>

#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"

namespace shell::ui {

using engine::Color;
using engine::Ui;

inline const Color kRed = framework::kRedSide;
inline const Color kBlue = framework::kBlueSide;
inline const Color kInk = framework::kInk;
inline const Color kCard = framework::kCard;
inline const Color kGreen = framework::kGoGreen;
inline const Color kAmber = framework::kAmber;
inline const Color kGrey = framework::kQuietGrey;
inline const Color kPurple = framework::kPurple;
inline const Color kDim = framework::kDimmer;

template <class T>
T* Of(const Ui& u) {
    return u.Get<T>();
}

// A full-screen dimmed layer named `name` holding a centred card; returns the card.
// The layer is `Parent(card)`; it blocks touches to what lies behind it.
Ui PopupCard(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
             const std::string& title, engine::Vector2 size);
inline engine::GameObject* Layer(const Ui& card) {
    return framework::PopupLayer(card);
}

// A horizontal slider with a coloured fill and a round handle.
engine::Slider* MakeSlider(engine::SceneMaker& s, engine::Transform* parent,
                           const std::string& name, float minValue, float maxValue,
                           bool wholeNumbers, engine::Vector2 pos, float width = 620);

// A one-line text field with a grey placeholder.
engine::InputField* MakeSearchField(engine::SceneMaker& s, engine::Transform* parent,
                                    const std::string& name, const std::string& placeholder,
                                    engine::Vector2 size);

// Count dots in a row, centred at `y` in `parent`.
std::vector<engine::Image*> ProgressDots(engine::SceneMaker& s, engine::Transform* parent,
                                         int count, float y);

// "0" on red and "0" on blue, side by side at `y`; returns the two texts.
std::pair<engine::Text*, engine::Text*> ScorePair(engine::SceneMaker& s, engine::Transform* parent,
                                                  float y, int fontSize = 80);

}  // namespace shell::ui
