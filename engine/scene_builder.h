#pragma once
// Small fluent helpers so a scene builder reads like a layout:
//
//   SceneMaker s;
//   s.Camera(Color::Hex("#20232A"));
//   auto canvas = s.Canvas("Canvas");
//   s.Text(canvas, "Title", "Hello", 96).Anchor({0.5f, 1}).Pos(0, -200).Size(900, 160);
//   s.Button(canvas, "Play", "Play").Pos(0, -300).OnClick(owner, [] { ... });
//
// Every helper makes an ordinary object; the handles only chain the usual setters.
#include <functional>
#include <string>

#include "engine/camera.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace engine {

// A chainable handle on a UI object.
class Ui {
public:
    explicit Ui(GameObject* go) : go_(go) {}
    GameObject* Go() const { return go_; }
    operator GameObject*() const { return go_; }
    operator Transform*() const { return go_->transform(); }
    RectTransform* Rect() const { return go_->rectTransform(); }
    template <class T>
    T* Get() const { return go_->GetComponent<T>(); }
    template <class T, class... A>
    T* Add(A&&... a) const { return go_->AddComponent<T>(std::forward<A>(a)...); }

    Ui& Anchors(Vector2 min, Vector2 max) { Rect()->SetAnchors(min, max); return *this; }
    Ui& Anchor(Vector2 at) { Rect()->SetAnchors(at, at); return *this; }
    Ui& Pivot(Vector2 p) { Rect()->SetPivot(p); return *this; }
    Ui& Size(float w, float h) { Rect()->SetSizeDelta({w, h}); return *this; }
    Ui& Pos(float x, float y) { Rect()->SetAnchoredPosition({x, y}); return *this; }
    // Stretched over the parent, with insets from its edges.
    Ui& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        Rect()->Stretch({left, bottom}, {-right, -top});
        return *this;
    }
    Ui& Rotate(float degrees) { go_->transform()->SetLocalEulerAngles({0, 0, degrees}); return *this; }
    Ui& Scale(float s) { go_->transform()->SetLocalScale({s, s, 1}); return *this; }
    Ui& Active(bool on) { go_->SetActive(on); return *this; }
    Ui& Tint(Color c) {
        if (auto* g = Get<Graphic>()) g->SetColor(c);
        return *this;
    }
    Ui& Raycast(bool on) {
        if (auto* g = Get<Graphic>()) g->RaycastTarget = on;
        return *this;
    }
    // Adds a click listener to the object's button (kept while `owner` lives).
    Ui& OnClick(const engine::Object* owner, std::function<void()> fn) {
        if (auto* b = Get<engine::Button>()) b->OnClick.Add(owner, std::move(fn));
        return *this;
    }
    Ui& OnClick(std::function<void()> fn) { return OnClick(go_, std::move(fn)); }

private:
    GameObject* go_;
};

class SceneMaker {
public:
    // The main camera: orthographic, looking down +z from z = -10.
    engine::Camera* Camera(Color background = Color(0.12f, 0.13f, 0.16f, 1), float orthographicSize = 5,
                           const std::string& name = "Main Camera");
    // A camera-space canvas over `camera` (the main camera when null), 1080x1920 reference.
    Ui Canvas(const std::string& name = "Canvas", int sortingOrder = 0, float matchWidthOrHeight = 0,
              engine::Camera* camera = nullptr);
    // An empty UI object (centred, 100x100 until sized).
    Ui Empty(Transform* parent, const std::string& name);
    // A stretched image of one colour (a background, a dimmer, a blocker).
    Ui Panel(Transform* parent, const std::string& name, Color color);
    Ui Image(Transform* parent, const std::string& name, SpritePtr sprite = nullptr, Vector2 size = {100, 100},
             Color color = Color::white());
    Ui Text(Transform* parent, const std::string& name, const std::string& text, int fontSize = 48,
            Color color = Color::white(), TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded button with a centred label child named "Text".
    Ui Button(Transform* parent, const std::string& name, const std::string& label, Vector2 size = {420, 140},
              Color color = Color(0.26f, 0.52f, 0.96f, 1), SpritePtr sprite = nullptr);
    // A world object with a sprite renderer.
    GameObject* Sprite(const std::string& name, SpritePtr sprite, Vector3 position = {}, Transform* parent = nullptr,
                       int sortingOrder = 0);
    GameObject* Object(const std::string& name, Transform* parent = nullptr, Vector3 position = {});
};

}  // namespace engine
