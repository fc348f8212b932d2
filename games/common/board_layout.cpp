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

BoardScene MakeBoardScene(const framework::GameShellOptions& options,
                          const std::string& canvasName) {
    BoardScene b;
    b.Shell = framework::BuildGameSceneShell(options);
    engine::SceneMaker s;
    b.Canvas = s.Canvas(canvasName, 0, BoardCanvasMatch());
    b.Banners = MakeTurnBanners(s, b.Canvas, "RED TO MOVE", "BLUE TO MOVE");
    return b;
}

engine::Ui MakeBoardPicture(engine::SceneMaker& s, engine::Transform* canvas,
                            const framework::GameShell& shell, float side, float border,
                            engine::Color frame, float squareSize,
                            const std::function<BoardSquare(int a, int b)>& square) {
    constexpr float kScoreBandGap = 70;  // from the frame's lower edge to the score line
    engine::Ui f = s.Image(canvas, "Frame", nullptr, {side + 2 * border, side + 2 * border}, frame);
    f.Raycast(false);
    MoveScoreAndExitBelow(shell, f.Rect(), kScoreBandGap);
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) {
            const BoardSquare sq = square(a, b);
            s.Image(f, "Square", nullptr, {squareSize, squareSize}, sq.Colour)
                .Raycast(false)
                .Pos(sq.At.x, sq.At.y);
        }
    return f;
}

}  // namespace games
