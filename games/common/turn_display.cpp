#include "games/common/turn_display.h"

#include "engine/texture.h"
#include "framework/palette.h"

namespace games {

void ShowSideOnTurn(engine::GameObject* red, engine::GameObject* blue, bool isRedTurn) {
    if (red) red->SetActive(isRedTurn);
    if (blue) blue->SetActive(!isRedTurn);
}

TurnBanners MakeTurnBanners(engine::SceneMaker& s, engine::Transform* canvas,
                            const std::string& redText, const std::string& blueText, float inset) {
    auto banner = [&](const std::string& name, const std::string& text, engine::Color color,
                      bool top) {
        engine::Ui b =
            s.Image(canvas, name,
                    engine::Sprite::Placeholder(name, {640, 150}, engine::SpriteShape::Rounded,
                                                engine::Color::white()),
                    {640, 150}, color);
        b.Raycast(false).Anchor({0.5f, top ? 1.0f : 0.0f}).Pos(0, top ? -inset : inset);
        if (top) b.Rotate(180);
        s.Text(b, "Text", text, 64, engine::Color::white()).Stretch();
        b.Active(false);
        return b.Go();
    };
    TurnBanners t;
    t.Red = banner("RedPanel", redText, framework::kRedSide, false);
    t.Blue = banner("BluePanel", blueText, framework::kBlueSide, true);
    return t;
}

}  // namespace games
