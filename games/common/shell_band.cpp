/*
 * Changes the anchored y of two shell components and writes their x back as it was; a null
 * component, or one without a rect transform, is skipped.
 */
#include "games/common/shell_band.h"

#include "engine/ui.h"
#include "framework/countdown_panel.h"
#include "framework/exit_revive.h"

namespace games {

namespace {
void MoveTo(engine::Component* c, float y) {
    if (!c) return;
    if (auto* rt = c->gameObject()->rectTransform()) {
        engine::Vector2 p = rt->AnchoredPosition();
        rt->SetAnchoredPosition({p.x, y});
    }
}
}  // namespace

void MoveScoreAndExitTo(const framework::GameShell& shell, float y) {
    MoveTo(shell.Score, y);
    MoveTo(shell.Exit, y);
}

}  // namespace games
