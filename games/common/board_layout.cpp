#include "games/common/board_layout.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/ui.h"

namespace games {

float BoardCanvasMatch() {
    return engine::Screen::Aspect() > 1080.0f / 1920.0f ? 1.0f : 0.0f;
}

BoardFit FitBoardAcross(float screenHalfWidth, float band, float margin, float width) {
    const float room = 2 * screenHalfWidth - band - margin;
    BoardFit f;
    f.Scale = width > 0 ? std::min(1.0f, room / width) : 1.0f;
    // Centred, or moved over just far enough to clear the band, and never past the margin.
    const float half = width * f.Scale / 2;
    f.CentreX =
        std::min(std::max(0.0f, -screenHalfWidth + band + half), screenHalfWidth - margin - half);
    return f;
}

BoardScene MakeBoardScene(const framework::GameShellOptions& options, const std::string& canvasName,
                          float boardWidth) {
    BoardScene b;
    b.Shell = framework::BuildGameSceneShell(options);
    engine::SceneMaker s;
    b.Canvas = s.Canvas(canvasName, 0, BoardCanvasMatch());
    b.Banners = MakeTurnBanners(s, b.Canvas, "RED TO MOVE", "BLUE TO MOVE");
    // Both canvases cover the screen: the shell's units in the game's by their widths.
    const float width = b.Canvas.Rect()->Size().x;
    const engine::RectTransform* shellRect =
        b.Shell.Canvas ? b.Shell.Canvas->rectTransform() : nullptr;
    const float shellUnit =
        shellRect && shellRect->Size().x > 0 ? width / shellRect->Size().x : 1.0f;
    // The score line's band: its centre's inset twice over; a little room at the right.
    const BoardFit fit = FitBoardAcross(width / 2, 2 * framework::kScoreLineInset * shellUnit,
                                        8 * shellUnit, boardWidth);
    b.BoardX = fit.CentreX;
    b.BoardScale = fit.Scale;
    return b;
}

void BoardScene::Place(engine::Ui board) const {
    board.Pos(BoardX, 0).Scale(BoardScale);
}

engine::Ui MakeBoardPicture(engine::SceneMaker& s, const BoardScene& scene, float side,
                            float border, engine::Color frame, float squareSize,
                            const std::function<BoardSquare(int a, int b)>& square) {
    engine::Ui f =
        s.Image(scene.Canvas, "Frame", nullptr, {side + 2 * border, side + 2 * border}, frame);
    f.Raycast(false);
    scene.Place(f);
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
