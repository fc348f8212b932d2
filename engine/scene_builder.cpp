/*
 * Creates configured cameras, canvases, UI elements and sprite objects for scene builders. Panel,
 * Image and Text each start from Empty and add one graphic, while Button combines an Image with a
 * Text child. UI helpers return a Ui handle, so callers can override the defaults set here by
 * chaining. Nothing is stored between calls.
 */
#include "engine/scene_builder.h"

namespace engine {

engine::Camera* SceneMaker::Camera(Color background, float size, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->OrthographicSize = size;
    cam->BackgroundColor = background;
    return cam;
}

Ui SceneMaker::Canvas(const std::string& name, int sortingOrder, float match, engine::Camera* camera) {
    GameObject* go = GameObject::CreateUI(name);
    auto* c = go->AddComponent<engine::Canvas>();
    c->Mode = RenderMode::ScreenSpaceCamera;
    c->WorldCamera = camera;
    c->SortingOrder = sortingOrder;
    c->PlaneDistance = 10;
    auto* sc = go->AddComponent<CanvasScaler>();
    sc->MatchWidthOrHeight = match;
    // Sizes are known at once, so the rest of the builder can read them.
    c->Refresh();
    return Ui(go);
}

Ui SceneMaker::Empty(Transform* parent, const std::string& name) { return Ui(GameObject::CreateUI(name, parent)); }

Ui SceneMaker::Panel(Transform* parent, const std::string& name, Color color) {
    Ui u = Empty(parent, name);
    // With zero insets the panel covers its parent and follows its size.
    u.Stretch();
    u.Add<engine::Image>()->SetColor(color);
    return u;
}

Ui SceneMaker::Image(Transform* parent, const std::string& name, SpritePtr sprite, Vector2 size, Color color) {
    Ui u = Empty(parent, name);
    u.Size(size.x, size.y);
    auto* img = u.Add<engine::Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    return u;
}

Ui SceneMaker::Text(Transform* parent, const std::string& name, const std::string& text, int fontSize, Color color,
                      TextAnchor alignment) {
    Ui u = Empty(parent, name);
    // The default box is 900 wide and 1.6 times the font size high, so size 48 gives 76.8.
    u.Size(900, static_cast<float>(fontSize) * 1.6f);
    auto* t = u.Add<engine::Text>();
    t->SetText(text);
    t->FontSize = fontSize;
    t->SetColor(color);
    t->Alignment = alignment;
    return u;
}

Ui SceneMaker::Button(Transform* parent, const std::string& name, const std::string& label, Vector2 size, Color color,
                        SpritePtr sprite) {
    // The placeholder is requested at the button's own size, before Image takes ownership of the
    // pointer.
    if (!sprite) sprite = Sprite::Placeholder(name, size, SpriteShape::Rounded);
    Ui u = Image(parent, name, std::move(sprite), size, color);
    u.Add<engine::Button>();
    // An empty label creates no child, so looking up "Text" under such a button finds nothing.
    if (!label.empty()) {
        // The label takes 42% of the button height, capped at 64: a height of 140 gives 58.8, cut
        // to 58, while 200 would give 84 and becomes 64.
        Ui t = Text(u, "Text", label, static_cast<int>(std::min(size.y * 0.42f, 64.0f)), Color::white());
        // Replaces the fixed box that Text has just set, so the label fills the button.
        t.Stretch();
    }
    return u;
}

GameObject* SceneMaker::Sprite(const std::string& name, SpritePtr sprite, Vector3 position, Transform* parent,
                                 int sortingOrder) {
    GameObject* go = Object(name, parent, position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->SortingOrder = sortingOrder;
    return go;
}

GameObject* SceneMaker::Object(const std::string& name, Transform* parent, Vector3 position) {
    GameObject* go = GameObject::Create(name, parent);
    // The position is relative to the parent, for Sprite as well, unlike Instantiate, which goes
    // through SetPosition.
    go->transform()->SetLocalPosition(position);
    return go;
}

}  // namespace engine
