#include "games/common/board_layout.h"

#include "engine/input.h"
#include "engine/ui.h"
#include "framework/countdown_panel.h"
#include "framework/exit_revive.h"

namespace games {

float BoardCanvasMatch() {
    return engine::Screen::Aspect() > 1080.0f / 1920.0f ? 1.0f : 0.0f;
}

void MoveScoreAndExitBelow(const framework::GameShell& shell, engine::RectTransform* board,
                           float gap) {
    if (!board || !shell.Canvas) return;
    const engine::Rect r = board->WorldRect();
    engine::Transform* parent = board->Parent();
    const float unit = parent ? parent->LossyScale().y : 1.0f;
    const engine::Vector3 world{r.center().x, r.yMin() - gap * unit, 0};
    const float y = shell.Canvas->transform()->InverseTransformPoint(world).y;
    for (engine::Component* c : {static_cast<engine::Component*>(shell.Score),
                                 static_cast<engine::Component*>(shell.Exit)}) {
        if (!c) continue;
        if (auto* rt = c->gameObject()->rectTransform()) {
            const engine::Vector2 p = rt->AnchoredPosition();
            rt->SetAnchoredPosition({p.x, y});
        }
    }
}

}  // namespace games
