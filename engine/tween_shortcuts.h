#pragma once
// Colour and fade tweens of the renderers and UI graphics:
//
//   Tween::Fade(image, 0, 0.5f);                 // alpha only
//   Tween::ToColor(sprite, Color::red(), 1);     // the whole colour
//   Tween::Fade(canvasGroup, 1, 0.3f);
//
// A line renderer's colour tween sets its start and end colours alike; its fade moves
// both alphas and keeps their colours.
#include "engine/render.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace engine {

namespace detail {
template <class T>
struct ColorOfGetSet {
    static Color Get(T* t) { return t->GetColor(); }
    static void Set(T* t, Color c) { t->SetColor(c); }
};
template <class T>
struct AlphaOfColor {
    static float Get(T* t) { return TweenColorAccess<T>::Get(t).a; }
    static void Set(T* t, float a) {
        TweenColorAccess<T>::Set(t, TweenColorAccess<T>::Get(t).WithAlpha(a));
    }
};
}  // namespace detail

template <>
struct TweenColorAccess<Graphic> : detail::ColorOfGetSet<Graphic> {};
template <>
struct TweenColorAccess<Image> : detail::ColorOfGetSet<Image> {};
template <>
struct TweenColorAccess<Text> : detail::ColorOfGetSet<Text> {};
template <>
struct TweenColorAccess<SpriteRenderer> : detail::ColorOfGetSet<SpriteRenderer> {};
template <>
struct TweenColorAccess<LineRenderer> {
    static Color Get(LineRenderer* l) { return l->StartColor; }
    static void Set(LineRenderer* l, Color c) { l->SetColors(c, c); }
};

template <>
struct TweenAlphaAccess<Graphic> : detail::AlphaOfColor<Graphic> {};
template <>
struct TweenAlphaAccess<Image> : detail::AlphaOfColor<Image> {};
template <>
struct TweenAlphaAccess<Text> : detail::AlphaOfColor<Text> {};
template <>
struct TweenAlphaAccess<SpriteRenderer> : detail::AlphaOfColor<SpriteRenderer> {};
template <>
struct TweenAlphaAccess<LineRenderer> {
    static float Get(LineRenderer* l) { return l->StartColor.a; }
    static void Set(LineRenderer* l, float a) {
        l->StartColor.a = a;
        l->EndColor.a = a;
    }
};
template <>
struct TweenAlphaAccess<CanvasGroup> {
    static float Get(CanvasGroup* g) { return g->Alpha; }
    static void Set(CanvasGroup* g, float a) { g->Alpha = a; }
};

}  // namespace engine
