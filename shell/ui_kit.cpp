/*
 * Builds the shell's widgets from the scene maker's images and texts, placed under a parent the
 * caller supplies. The slider and the search field each create their child objects first, then add
 * a controlling component to the outer image and point it at those children. The dots and the
 * score pair have no controller: they hand back the image or text components for the caller to
 * change. The popup goes straight to the framework's own builder.
 */
#include "shell/ui_kit.h"

#include "framework/game_scene_shell.h"

namespace shell::ui {

using engine::Sprite;
using engine::SpriteShape;
using engine::Vector2;

Ui PopupCard(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
             const std::string& title, Vector2 size) {
    return framework::PopupCard(s, parent, name, title, size);
}

engine::Slider* MakeSlider(engine::SceneMaker& s, engine::Transform* parent,
                           const std::string& name, float minValue, float maxValue,
                           bool wholeNumbers, Vector2 pos, float width) {
    Ui track =
        s.Image(parent, name, Sprite::Named("SliderTrack", {width, 28}, SpriteShape::Rounded),
                {width, 28}, kGrey);
    track.Pos(pos.x, pos.y);
    Ui fill =
        s.Image(track, "Fill", Sprite::Placeholder("SliderFill", {width, 28}, SpriteShape::Rounded),
                {0, 0}, kAmber);
    // The fill and the handle both ignore raycasts, which leaves the track, where the slider
    // component sits, as the one raycast target among the three.
    fill.Stretch().Raycast(false);
    Ui handle =
        s.Image(track, "Handle", Sprite::Named("SliderHandle", {70, 70}, SpriteShape::Circle),
                {70, 70}, Color::white());
    handle.Raycast(false);
    auto* slider = track.Add<engine::Slider>();
    slider->MinValue = minValue;
    slider->MaxValue = maxValue;
    slider->WholeNumbers = wholeNumbers;
    slider->FillRect = fill.Rect();
    slider->HandleRect = handle.Rect();
    return slider;
}

engine::InputField* MakeSearchField(engine::SceneMaker& s, engine::Transform* parent,
                                    const std::string& name, const std::string& placeholder,
                                    Vector2 size) {
    Ui box = s.Image(parent, name, Sprite::Named("SearchField", size, SpriteShape::Rounded),
                     size, Color::white());
    Ui hint = s.Text(box, "Placeholder", placeholder, 46, kGrey, engine::TextAnchor::MiddleLeft);
    // The hint and the typed text share the same insets, 40 on the left and right, so both begin
    // at the same place.
    hint.Stretch(40, 0, 40, 0);
    Ui text = s.Text(box, "Text", "", 46, kInk, engine::TextAnchor::MiddleLeft);
    text.Stretch(40, 0, 40, 0);
    auto* field = box.Add<engine::InputField>();
    field->TextComponent = text.Get<engine::Text>();
    field->Placeholder = hint.Get<engine::Text>();
    field->CharacterLimit = 40;
    return field;
}

std::vector<engine::Image*> ProgressDots(engine::SceneMaker& s, engine::Transform* parent,
                                         int count, float y) {
    std::vector<engine::Image*> dots;
    const float gap = 96;
    for (int i = 0; i < count; ++i) {
        Ui dot =
            s.Image(parent, "Dot" + std::to_string(i),
                    Sprite::Named("ProgressDot", {64, 64}, SpriteShape::Circle), {64, 64});
        // Subtracting half of count - 1 centres the row on x = 0: three dots land at -96, 0 and
        // 96, four at -144, -48, 48 and 144. A count of zero skips the loop and gives an empty
        // vector.
        dot.Pos((static_cast<float>(i) - (count - 1) / 2.0f) * gap, y).Raycast(false);
        dots.push_back(dot.Get<engine::Image>());
    }
    return dots;
}

std::pair<engine::Text*, engine::Text*> ScorePair(engine::SceneMaker& s, engine::Transform* parent,
                                                  float y, int fontSize) {
    Ui red = s.Text(parent, "RedScoreText", "0", fontSize, kRed);
    red.Pos(-130, y).Size(220, fontSize * 1.4f);
    s.Text(parent, "Dash", "\u2022", fontSize, Color::white()).Pos(0, y).Size(60, fontSize * 1.4f);
    Ui blue = s.Text(parent, "BlueScoreText", "0", fontSize, kBlue);
    blue.Pos(130, y).Size(220, fontSize * 1.4f);
    // Red comes first in the pair, and callers must unpack it in that order.
    return {red.Get<engine::Text>(), blue.Get<engine::Text>()};
}

}  // namespace shell::ui
