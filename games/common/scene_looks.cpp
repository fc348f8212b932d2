#include "games/common/scene_looks.h"

#include "engine/ui.h"

namespace games {

engine::SpritePtr Look(const std::string& name, engine::Vector2 pixels, engine::SpriteShape shape,
                       const std::string& hexColour, const std::string& label) {
    return engine::Sprite::Named(name, pixels, shape, engine::Color::Hex(hexColour), label);
}

engine::SpritePtr Look(const std::string& name, float pixels, engine::SpriteShape shape,
                       const std::string& hexColour, const std::string& label) {
    return Look(name, engine::Vector2(pixels, pixels), shape, hexColour, label);
}

engine::SpritePtr Look(const std::string& name, float pixels, engine::SpriteShape shape,
                       engine::Color colour, const std::string& label) {
    return engine::Sprite::Named(name, {pixels, pixels}, shape, colour, label);
}

engine::Ui Picture(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
                   engine::SpritePtr sprite, engine::Vector2 size, engine::Color color) {
    engine::Ui u = s.Image(parent, name, std::move(sprite), size, color);
    u.Raycast(false);
    return u;
}

StickLook MakeStickLook(engine::SceneMaker& s, const std::string& name, engine::Vector3 at,
                        engine::Color colour, const std::string& label, float turn, int sortingOrder) {
    using engine::Sprite;
    using engine::SpriteShape;
    StickLook look;
    look.Holder = s.Object(name, nullptr, at);
    engine::GameObject* pad = s.Sprite(
        name + "Pad",
        Sprite::Placeholder(name, {130, 130}, SpriteShape::Circle, colour.WithAlpha(0.30f), label), {},
        look.Holder->transform(), sortingOrder);
    pad->transform()->SetLocalEulerAngles({0, 0, turn});
    look.Dot = s.Sprite(name + "Dot",
                        Sprite::Placeholder(name + "Dot", {60, 60}, SpriteShape::Circle, colour.WithAlpha(0.9f)),
                        {}, look.Holder->transform(), sortingOrder + 1)
                   ->transform();
    return look;
}

}  // namespace games
