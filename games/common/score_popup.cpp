#include "games/common/score_popup.h"

#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/pooling_system.h"

namespace games {

engine::Text* ShowScorePopup(const engine::Prefab& popup, engine::Transform* canvas,
                             const std::string& text, engine::Vector2 at, float toY,
                             float turnDegrees, float seconds) {
    engine::GameObject* go = framework::PoolingSystem::Spawn(popup);
    engine::Text* label = go ? go->GetComponent<engine::Text>() : nullptr;
    if (!label) return nullptr;
    label->SetText(text);
    // The template is laid out in canvas units: it keeps them, and then takes its place.
    go->transform()->SetParent(canvas, false);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->transform()->SetLocalEulerAngles({0, 0, turnDegrees});
    engine::Tween::MoveY(go->transform(), toY, seconds).SetEase(engine::Ease::Linear).SetTarget(go);
    engine::Tween::Fade(label, 0, seconds)
        .SetEase(engine::Ease::Linear)
        // Small enough a capture to be kept inside the callback, without an allocation.
        .OnComplete([label, seconds] {
            framework::PoolingSystem::Despawn(label->gameObject());
            // Back to opaque while it waits in the pool (the tween runs on a hidden object).
            engine::Tween::Fade(label, 1, seconds);
        });
    return label;
}

}  // namespace games
