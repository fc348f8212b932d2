/*
 * Builds one banner for each side and switches between them by whose turn it is. MakeTurnBanners
 * leaves both inactive, so nothing shows until ShowSideOnTurn is called with the pair.
 */
#include "games/common/turn_display.h"

#include "engine/texture.h"
#include "framework/palette.h"

namespace games {

void ShowSideOnTurn(engine::GameObject* red, engine::GameObject* blue, bool isRedTurn) {
    if (red) red->SetActive(isRedTurn);
    if (blue) blue->SetActive(!isRedTurn);
}

TurnBanners MakeTurnBanners(engine::SceneMaker& s, engine::Transform* canvas,
                            const std::string& redText, const std::string& blueText, float inset,
                            engine::Vector2 size) {
    // A low banner has its own, slimmer picture so its ends keep their shape.
    const std::string shape = size.y > 0 && size.x / size.y > 5 ? "Slim" : "";
    auto banner = [&](const std::string& name, const std::string& text, engine::Color color,
                      bool top) {
        // The default 640 by 150 is about 4.3 to 1 and takes the plain picture; 640 by 120 is
        // above 5 and takes "TurnBanner_RedSlim" or "TurnBanner_BlueSlim".
        const std::string art = std::string("TurnBanner_") + (top ? "Blue" : "Red") + shape;
        engine::Ui b = s.Image(
            canvas, name,
            engine::Sprite::Named(art, size, engine::SpriteShape::Rounded, color), size);
        b.Raycast(false).Anchor({0.5f, top ? 1.0f : 0.0f}).Pos(0, top ? -inset : inset);
        if (top) b.Rotate(180);
        // Text is 64 at height 150, so height 75 gives 32; fractions are cut off.
        s.Text(b, "Text", text, static_cast<int>(64 * size.y / 150), engine::Color::white()).Stretch();
        b.Active(false);
        return b.Go();
    };
    TurnBanners t;
    t.Red = banner("RedPanel", redText, framework::kRedSide, false);
    t.Blue = banner("BluePanel", blueText, framework::kBlueSide, true);
    return t;
}

}  // namespace games
