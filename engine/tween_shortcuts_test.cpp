// Colour and fade tweens of sprites, images, texts, lines and canvas groups.
#include "engine/tween_shortcuts.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/testing/test_app.h"
#include "engine/ui.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// Runs one tween on each kind of target side by side, reads two of them halfway, then steps past
// the end (1.1 s in total for tweens of 1 s) to check the exact final values.
TEST(TweenShortcuts, FadesAndColoursOfEveryKind) {
    TestApp app;
    auto* canvas = GameObject::CreateUI("Canvas");
    auto* image = GameObject::CreateUI("Image", canvas->transform())->AddComponent<Image>();
    auto* text = GameObject::CreateUI("Text", canvas->transform())->AddComponent<Text>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // The two ends differ on purpose: a fade has to keep red and blue apart, while a colour tween
    // would make both ends alike.
    line->SetColors(Color::red(), Color::blue());
    image->SetColor(Color(0, 1, 0, 1));

    // Linear, so that alpha reads 0.5 after half a second; the default OutQuad would already be at
    // 0.25.
    Tween::Fade(image, 0, 1).SetEase(Ease::Linear);
    Tween::Fade(text, 0.5f, 1);
    Tween::Fade(group, 0, 1);
    Tween::Fade(line, 0, 1);
    Tween::ToColor(sprite, Color(1, 0, 0, 0.5f), 1).SetEase(Ease::Linear);
    app.StepSeconds(0.5);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->GetColor().g, 0.5f, 1e-3f);
    app.StepSeconds(0.6);
    EXPECT_EQ(image->GetColor(), Color(0, 1, 0, 0));  // the colour kept, alpha faded
    EXPECT_EQ(text->GetColor().a, 0.5f);
    EXPECT_EQ(group->Alpha, 0.0f);
    EXPECT_EQ(line->StartColor, Color(1, 0, 0, 0));
    EXPECT_EQ(line->EndColor, Color(0, 0, 1, 0));
    EXPECT_EQ(sprite->GetColor(), Color(1, 0, 0, 0.5f));

    // The tween dies with its renderer.
    Tween t = Tween::Fade(sprite, 1, 1);
    // Destroying the object has to make the handle inactive, although its tween had a full second
    // to run.
    Destroy(sprite->gameObject());
    app.Step(2);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
