#pragma once
// A chess piece (pressed to show its plates), a move plate (pressed to make the move)
// and the turn display. Pieces and plates take presses through their own hit areas.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "games/board/kingchess/rules.h"

namespace games {

class KingChess_Broad;

class KingChess_ChessMan : public engine::Component {
  public:
    engine::Prefab MovePlate;                     // a plate
    engine::Image* SelfSpriteRenderer = nullptr;  // the image that shows the piece
    int XBroad = -1, YBoard = -1;                 // its square; -1 before it is placed
    engine::Collider2D* Collider = nullptr;       // its hit area
    std::vector<engine::SpritePtr> RedSpriteList, BlueSpriteList;  // by Chess_Enum
    engine::AudioClip* ClickChessManAudio = nullptr;
    games::KingChess_Broad* KingChess_Broad = nullptr;  // the board
    framework::SideEnum Side = framework::SideEnum::None;
    Chess_Enum ChessManType = Chess_Enum::Pawn;
    int ChessManID = 0;  // 1 to 32 in creation order

    static constexpr float kGridUnits = 125;   // pieces apart, in board units
    static constexpr float kPlateUnits = 128;  // plates apart, in board units

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData&) override;

    // Shows this piece's plates (a selection).
    void ClickChessMan();
    void InitiateMovePlates();
    // Re-places the piece on its square.
    void SetCoords();
    void MovePlateSpawn(int matrixX, int matrixY, bool isAttack);
    // The sprite of a kind in its side's list (null when missing).
    engine::SpritePtr SpriteOf(Chess_Enum kind) const;

    static engine::Vector3 SquarePosition(int x, int y);
    static engine::Vector2 PlatePosition(int x, int y);

  private:
    void OnCheckPawnBecomeQueen();
    void OnEnebleCollider(bool on, framework::SideEnum side);
    void OnBotClickChessMan(int x, int y);
    bool Gone() const { return IsDestroying() || gameObject()->IsDestroying(); }
    engine::Subscriptions subs_;
    std::vector<kingchess::Plate> plates_;
};

class KingChess_MovePlate : public engine::Component {
  public:
    games::KingChess_Broad* Board = nullptr;
    engine::Collider2D* Collider2D = nullptr;  // its hit area
    KingChess_ChessMan* Reference = nullptr;   // the piece that moves
    int MatrixX = 0, MatrixY = 0;              // the target square
    engine::RectTransform* RectTransform = nullptr;
    bool IsAttack = false;
    engine::AudioClip* ClickMovePlatesAudio = nullptr;
    // The plate's picture, and the look of a capture plate.
    engine::Image* SelfImage = nullptr;
    engine::SpritePtr AttackSprite;

    void Start() override;
    void Update() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData&) override;

    // Carries out the move; false when a capture plate's square had emptied (then
    // nothing at all happens).
    bool MoveChessMan();

  private:
    void OnBotClickMovePlate(int x, int y);
    bool Gone() const { return IsDestroying() || gameObject()->IsDestroying(); }
    engine::Subscriptions subs_;
};

class KingChess_UiManager : public engine::Component {
  public:
    engine::GameObject* RedPanel = nullptr;
    engine::GameObject* BluePanel = nullptr;

    void Start() override;
    void OnRedTurn(bool isRed);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
