/*
 * Builds the chess scene in code: the shared board scene, the match manager, the turn display, the
 * painted squares and the board object. The pieces are not placed here; the board receives a
 * prefab whose function builds one piece, and each piece in turn carries the prefab of its plates.
 * The prefab functions hold sprites and sounds prepared once per scene build, so the copies made
 * later share them.
 */
#include "games/board/kingchess/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/board/kingchess/board.h"
#include "games/board/kingchess/game_manager.h"
#include "games/board/kingchess/pieces.h"
#include "games/common/board_layout.h"
#include "games/common/turn_display.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;

// Scene values, in canvas units.
constexpr float kSquare = KingChess_ChessMan::kGridUnits;
// Eight squares of 125 make 1000, and the frame of 14 on both sides brings the picture to 1028.
constexpr float kBoardSide = 8 * kSquare;
constexpr float kBorder = 14;  // the frame round the squares
constexpr float kPieceArt = 56;  // drawn at double scale: 112 across
constexpr float kPlateDot = 44;
// Larger than the dot, so a press beside the 44 units drawn still lands on the plate.
constexpr float kPlateHit = 120;

const Color kLight = Color::Hex("#EED9B7");
const Color kDark = Color::Hex("#B58863");
const Color kFrame = Color::Hex("#5C3D24");

// The pictures of one side, by Chess_Enum: pawn, rook, bishop, knight, queen, king.
std::vector<SpritePtr> SideSprites(const std::string& side, Color color) {
    // Both tables follow Chess_Enum, since a kind's number is its index in the list: Knight = 3
    // gives the fourth sprite, KingChess_RedKnight for red. A new order in the enum needs the same
    // order here.
    static const char* names[6] = {"Pawn", "Rook", "Bishop", "Knight", "Queen", "King"};
    static const char* glyphs[6] = {"\u265F", "\u265C", "\u265D", "\u265E", "\u265B", "\u265A"};
    std::vector<SpritePtr> out;
    for (int i = 0; i < 6; ++i)
        out.push_back(Sprite::Named("KingChess_" + side + names[i], {kPieceArt, kPieceArt},
                                    SpriteShape::Circle, color, glyphs[i]));
    return out;
}

Prefab PlatePrefab() {
    SpritePtr plain = Sprite::Named("KingChess_MovePlate", {kPlateDot, kPlateDot},
                                    SpriteShape::Circle, Color(0.12f, 0.1f, 0.08f, 0.45f));
    SpritePtr attack = Sprite::Named("KingChess_MovePlateAttack", {kPlateHit, kPlateHit},
                                     SpriteShape::Rounded, framework::kAmber.WithAlpha(0.6f));
    engine::AudioClip* click = engine::AudioClip::Load("KingChess_ClickMovePlate", 0.15f);
    // Captured by copy because the function can run after this one has returned and its locals are
    // gone.
    return Prefab{"MovePlate", [=](Transform* parent) {
                      engine::SceneMaker s;
                      Ui u = s.Image(parent, "MovePlate", plain, {kPlateDot, kPlateDot});
                      // The picture takes no presses itself; they arrive through the collider
                      // added next.
                      u.Raycast(false);
                      auto* hit = u.Add<engine::BoxCollider2D>();
                      hit->SetSize({kPlateHit, kPlateHit});
                      auto* plate = u.Add<KingChess_MovePlate>();
                      plate->Collider2D = hit;
                      plate->RectTransform = u.Rect();
                      plate->ClickMovePlatesAudio = click;
                      // The plate gets its own picture and the capture sprite because the prefab
                      // always starts as the plain dot and does not know which kind of move it
                      // will show.
                      plate->SelfImage = u.Get<engine::Image>();
                      plate->AttackSprite = attack;
                      return u.Go();
                  }};
}

Prefab PiecePrefab() {
    std::vector<SpritePtr> red = SideSprites("Red", framework::kRedSide);
    std::vector<SpritePtr> blue = SideSprites("Blue", framework::kBlueSide);
    engine::AudioClip* click = engine::AudioClip::Load("KingChess_ClickChessMan", 0.15f);
    Prefab plate = PlatePrefab();
    return Prefab{"ChessMan", [=](Transform* parent) {
                      engine::SceneMaker s;
                      // Starts without a sprite: side and kind are unknown until a piece is made,
                      // so the lists of both sides go along with it.
                      Ui u = s.Image(parent, "ChessMan", nullptr, {kPieceArt, kPieceArt});
                      u.Raycast(false);
                      auto* hit = u.Add<engine::BoxCollider2D>();
                      hit->SetSize({kPieceArt, kPieceArt});
                      auto* piece = u.Add<KingChess_ChessMan>();
                      piece->MovePlate = plate;
                      piece->SelfSpriteRenderer = u.Get<engine::Image>();
                      piece->Collider = hit;
                      piece->RedSpriteList = red;
                      piece->BlueSpriteList = blue;
                      piece->ClickChessManAudio = click;
                      return u.Go();
                  }};
}
}  // namespace

void BuildKingChessScene() {
    framework::GameShellOptions o;
    o.Title = "King Chess";
    o.TutorialSteps = {{"Press one of your pieces to see where it can go", 3},
                       {"Press a plate to move there: a plate on a piece captures it", 3},
                       {"Every capture scores; there is no check", 3},
                       {"Capture the other king to win", 3}};
    BoardScene b = MakeBoardScene(o, "KingChessCanvas", kBoardSide + 2 * kBorder);
    Ui canvas = b.Canvas;

    engine::SceneMaker s;
    s.Object("KingChess_GameManager")->AddComponent<KingChess_GameManager>();
    // The two panels belong to the shared board scene; the turn display only gets pointers to
    // them.
    auto* ui = s.Empty(canvas, "KingChess_UiManager").Go()->AddComponent<KingChess_UiManager>();
    ui->RedPanel = b.Banners.Red;
    ui->BluePanel = b.Banners.Blue;

    // Square centres come from the piece class instead of a second formula here, so the two cannot
    // drift apart. The corner 0,0 has an even sum and is dark; 7,0 has an odd one and is light.
    MakeBoardPicture(s, b, kBoardSide, kBorder, kFrame, kSquare, [](int x, int y) {
        const engine::Vector3 at = KingChess_ChessMan::SquarePosition(x, y);
        return BoardSquare{{at.x, at.y}, (x + y) % 2 == 0 ? kDark : kLight};
    });

    Ui board = s.Empty(canvas, "KingChess_Broad").Size(kBoardSide, kBoardSide);
    b.Place(board);
    auto* broad = board.Add<KingChess_Broad>();
    broad->ChessMan = PiecePrefab();
}

void RegisterKingChessScene() {
    engine::SceneManager::Register(kKingChessScene, BuildKingChessScene);
}

}  // namespace games
