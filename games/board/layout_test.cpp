// The board games' layout on screens of several shapes: the whole board in view and
// large, the shell's score line and exit button and the turn banners clear of it, and
// every square of the board reaching its own piece through the hit areas once play has
// started.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/ui_pointer.h"
#include "games/board/kingchess/test_util.h"
#include "games/board/othello/test_util.h"

namespace games {
namespace {

struct Screen {
    int Width, Height;
};
// Three shapes in four sizes: 1080x1920 and 720x1280 are both 9:16, 1536x2048 is a wide 3:4 and
// 1080x2400 a tall 9:20.
const std::vector<Screen> kScreens = {{1080, 1920}, {1536, 2048}, {1080, 2400}, {720, 1280}};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 2 and one starting at x = 2 pass as clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

engine::Rect WorldRectOf(framework::testing::GameTestApp& app, const std::string& path) {
    return app.Find(path)->rectTransform()->WorldRect();
}

// Takes the screen's edges as plus and minus the camera's half extents, which holds for a camera
// centred on the world's origin. The canvas must have children named Frame, RedPanel and
// BluePanel.
void CheckLayout(framework::testing::GameTestApp& app, const std::string& canvas) {
    const engine::Rect board = WorldRectOf(app, canvas + "/Frame");
    const engine::Camera* cam = engine::Camera::Main();
    const float halfH = cam->HalfExtents().y;
    const float halfW = cam->HalfExtents().x;
    // Sideways a thousandth of a unit is allowed, so a frame that fills the width exactly does not
    // fail through float rounding.
    EXPECT_GE(board.xMin(), -halfW - 1e-3f);
    EXPECT_LE(board.xMax(), halfW + 1e-3f);
    EXPECT_GE(board.yMin(), -halfH);
    EXPECT_LE(board.yMax(), halfH);
    const std::vector<std::string> others = {"GameShell/ScoreBack", "GameShell/ScoreText",
                                             "GameShell/ExitButton", canvas + "/RedPanel",
                                             canvas + "/BluePanel"};
    for (const std::string& o : others) {
        SCOPED_TRACE(o);
        const engine::Rect r = WorldRectOf(app, o);
        EXPECT_FALSE(Overlap(r, board));
        EXPECT_GE(r.yMin(), -halfH);
        EXPECT_LE(r.yMax(), halfH);
        EXPECT_GE(r.xMin(), -halfW - 1e-3f);
        EXPECT_LE(r.xMax(), halfW + 1e-3f);
    }
    // The loop compares each item with the board only, so these two need a check of their own.
    EXPECT_FALSE(
        Overlap(WorldRectOf(app, "GameShell/ExitButton"), WorldRectOf(app, canvas + "/RedPanel")));
}

// Goes through screen coordinates and the pointer raycast, as a press would, so a piece covered by
// something else that takes presses gives another object and fails the comparison.
engine::GameObject* HitAt(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    return engine::PointerSystem::RaycastAt({s.x, s.y}).Object;
}

// The game opened on a screen of that size and a two-player match started.
std::unique_ptr<framework::testing::GameTestApp> Playing(const Screen& screen, void (*reg)(),
                                                         const char* scene) {
    auto app = std::make_unique<framework::testing::GameTestApp>(
        engine::testing::TestOptions{.Width = screen.Width, .Height = screen.Height});
    // The scene has to be registered before OpenGame asks for it by name.
    reg();
    app->OpenGame(scene);
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // the app.
    EXPECT_TRUE(app->StartTwoPlayers());
    return app;
}

TEST(BoardLayout, OthelloFitsEveryScreenAndEveryCellTakesPresses) {
    // Each pass makes its own app, which is destroyed at the end of the pass, so no match carries
    // over to the next screen size.
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        auto app = Playing(screen, RegisterOthelloScene, kOthelloScene);
        app->StepSeconds(0.4);  // the pieces have turned over once
        CheckLayout(*app, "OthelloCanvas");
        for (auto* p : engine::FindObjectsOfType<Othello_Pieces>())
            EXPECT_EQ(HitAt(p->transform()->Position()), p->gameObject())
                << p->Row << "," << p->Column;
    }
}

TEST(BoardLayout, KingChessFitsEveryScreenAndEveryPieceTakesPresses) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        auto app = Playing(screen, RegisterKingChessScene, kKingChessScene);
        CheckLayout(*app, "KingChessCanvas");
        auto* board = engine::FindObjectOfType<KingChess_Broad>();
        // Only the two rows at each end hold pieces at the opening, so 8 columns by 4 rows give 32
        // presses a screen.
        for (int x = 0; x < 8; ++x)
            for (int y : {0, 1, 6, 7})
                EXPECT_EQ(HitAt(board->GetPosition(x, y)->transform()->Position()),
                          board->GetPosition(x, y)->gameObject())
                    << x << "," << y;
    }
}

}  // namespace
}  // namespace games
