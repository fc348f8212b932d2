/*
 * Turns a press on a piece into plates for its target squares, and a press on a plate into a move.
 * Pieces, plates and the turn display talk to the board and to each other mostly through the
 * manager's events, so the order in which a move raises them matters. The bot's clicks arrive as
 * events with coordinates and join the same path as presses, past the turn check.
 */
#include "games/board/kingchess/pieces.h"

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/board/kingchess/board.h"
#include "games/board/kingchess/game_manager.h"
#include "games/common/turn_display.h"

namespace games {

using framework::GameConfig;
using framework::SideEnum;

// ---- pieces ---------------------------------------------------------------------------

engine::Vector3 KingChess_ChessMan::SquarePosition(int x, int y) {
    // The grid is centred on the origin: with 125-unit squares, column 4 lies at 0.5 * 125 = 62.5
    // and column 0 at -437.5.
    return {(static_cast<float>(x) - 3.5f) * kGridUnits,
            (static_cast<float>(y) - 3.5f) * kGridUnits, 0};
}

// Plates are anchored on a scale of their own, with square (0, 0) at (-448, -448), so these values
// can't be swapped with those of SquarePosition.
engine::Vector2 KingChess_ChessMan::PlatePosition(int x, int y) {
    return {kPlateUnits * static_cast<float>(x) - 448, kPlateUnits * static_cast<float>(y) - 448};
}

void KingChess_ChessMan::Start() {
    if (auto* gm = KingChess_GameManager::Instance()) {
        subs_.Add(gm->OnSetCoordsChessMan, this, &KingChess_ChessMan::SetCoords);
        subs_.Add(gm->OnCheckPawnBecomeQueen, this, &KingChess_ChessMan::OnCheckPawnBecomeQueen);
        subs_.Add(gm->OnEnebleCollider, this, &KingChess_ChessMan::OnEnebleCollider);
        subs_.Add(gm->OnBotClickChessMan, this, &KingChess_ChessMan::OnBotClickChessMan);
    }
}

// The sprite lists must follow the order of Chess_Enum, as the kind is the index; a list too short
// for it gives null.
engine::SpritePtr KingChess_ChessMan::SpriteOf(Chess_Enum kind) const {
    const auto& list = Side == SideEnum::Red ? RedSpriteList : BlueSpriteList;
    const size_t i = static_cast<size_t>(kind);
    return i < list.size() ? list[i] : nullptr;
}

void KingChess_ChessMan::SetCoords() {
    if (Gone()) return;
    engine::Transform* t = transform();
    t->SetLocalScale({2, 2, 0});
    t->SetLocalPosition(SquarePosition(XBroad, YBoard));
}

void KingChess_ChessMan::OnPointerDown(engine::PointerEventData&) {
    auto* gm = KingChess_GameManager::Instance();
    if (!gm || !gm->IsNewGame || Gone()) return;
    // With two players either side may press on its own turn; against the bot only red pieces
    // answer, and only on red's turn.
    const bool onTurn = GameConfig::IsPVPMode()
                            ? gm->IsRedTurn == Side
                            : gm->IsRedTurn == SideEnum::Red && Side == SideEnum::Red;
    if (!onTurn) return;
    gm->OnDestroyMovePlates.Raise();
    gm->OnDestroyMovePlatesIsAttack.Raise();
    ClickChessMan();
}

// Clears the plain plates only, so callers clear the attack plates first. The bot's blue pieces
// are selected without a sound.
void KingChess_ChessMan::ClickChessMan() {
    if (GameConfig::IsPVPMode() || Side == SideEnum::Red)
        framework::PlaySoundEffect(ClickChessManAudio);
    if (auto* gm = KingChess_GameManager::Instance()) gm->OnDestroyMovePlates.Raise();
    InitiateMovePlates();
}

// The plates reflect the board at this moment and aren't recalculated if it changes later, which
// is why an attack checks its square again.
void KingChess_ChessMan::InitiateMovePlates() {
    if (!KingChess_Broad) return;
    kingchess::GeneratePlates(KingChess_Broad->BoardValue(), XBroad, YBoard, plates_);
    for (const kingchess::Plate& p : plates_) MovePlateSpawn(p.X, p.Y, p.IsAttack);
}

void KingChess_ChessMan::MovePlateSpawn(int matrixX, int matrixY, bool isAttack) {
    if (!KingChess_Broad) return;
    engine::GameObject* go = engine::Instantiate(MovePlate, KingChess_Broad->transform());
    auto* plate = go ? go->GetComponent<KingChess_MovePlate>() : nullptr;
    if (!plate) return;
    if (plate->RectTransform)
        plate->RectTransform->SetAnchoredPosition(PlatePosition(matrixX, matrixY));
    // MoveChessMan refuses a plate without its piece and board, so these are set before the plate
    // is announced.
    plate->Reference = this;
    plate->Board = KingChess_Broad;
    plate->MatrixX = matrixX;
    plate->MatrixY = matrixY;
    auto* gm = KingChess_GameManager::Instance();
    if (isAttack) {
        plate->IsAttack = true;
        if (plate->SelfImage && plate->AttackSprite) {
            plate->SelfImage->SetSprite(plate->AttackSprite);
            // Fits the image to the attack sprite, whose size may differ from the plain one.
            plate->SelfImage->SetNativeSize();
        }
        if (gm) gm->OnAddMovePlateAttackToList.Raise(plate);
    } else if (gm) {
        gm->OnAddMovePlateToList.Raise(plate);
    }
}

// Heard by the pieces after each move, not just by the mover; a red pawn that has gone from (1, 6)
// to (0, 7) changes here.
void KingChess_ChessMan::OnCheckPawnBecomeQueen() {
    if (Gone() || !kingchess::BecomesQueen(Side, ChessManType, YBoard)) return;
    ChessManType = Chess_Enum::Queen;
    // The picture changes; its size stays.
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(SpriteOf(Chess_Enum::Queen));
}

// The event reaches both sides' pieces, and each obeys only the one naming its own side.
void KingChess_ChessMan::OnEnebleCollider(bool on, SideEnum side) {
    if (side == Side && Collider && !Gone()) Collider->SetEnabled(on);
}

// Each listening piece compares the coordinates with its own, so just the piece on that square
// responds.
void KingChess_ChessMan::OnBotClickChessMan(int x, int y) {
    if (GameConfig::IsPVPMode() || Gone() || x != XBroad || y != YBoard) return;
    if (auto* gm = KingChess_GameManager::Instance()) {
        gm->OnDestroyMovePlates.Raise();
        gm->OnDestroyMovePlatesIsAttack.Raise();
    }
    ClickChessMan();
}

// ---- plates ---------------------------------------------------------------------------

void KingChess_MovePlate::Start() {
    if (auto* gm = KingChess_GameManager::Instance())
        subs_.Add(gm->OnBotClickMovePlate, this, &KingChess_MovePlate::OnBotClickMovePlate);
}

void KingChess_MovePlate::Update() {
    // Against the bot the person cannot press the bot's plates.
    auto* gm = KingChess_GameManager::Instance();
    // Checked every frame because the bot's plates can appear at any time in blue's turn. The bot
    // itself needs no collider, as it picks plates by event.
    if (gm && !GameConfig::IsPVPMode() && gm->IsRedTurn == SideEnum::Blue && Collider2D)
        Collider2D->SetEnabled(false);
}

// OnBot follows only a completed move by the person. The bot's own move calls MoveChessMan
// directly and so doesn't set the bot off again.
void KingChess_MovePlate::OnPointerDown(engine::PointerEventData&) {
    if (Gone()) return;
    const bool moved = MoveChessMan();
    if (moved && !GameConfig::IsPVPMode())
        if (auto* gm = KingChess_GameManager::Instance()) gm->OnBot.Raise();
}

void KingChess_MovePlate::OnBotClickMovePlate(int x, int y) {
    if (GameConfig::IsPVPMode() || Gone() || x != MatrixX || y != MatrixY) return;
    MoveChessMan();
}

// Returns true once the move is made and the turn has been passed on; on false, score, positions
// and turn are as before.
bool KingChess_MovePlate::MoveChessMan() {
    auto* gm = KingChess_GameManager::Instance();
    if (!gm || !Board || !Reference) return false;
    if (GameConfig::IsPVPMode()) framework::PlaySoundEffect(ClickMovePlatesAudio);
    KingChess_ChessMan* mover = Reference;
    if (IsAttack) {
        KingChess_ChessMan* victim = Board->GetPosition(MatrixX, MatrixY);
        // The square may have emptied since the plate was spawned, so this comes before anything
        // is changed.
        if (!victim) return false;
        // Scored before the winner is declared, so the final score line includes the king.
        gm->SetNewScore(1, victim->Side);
        gm->OnRemoveChessManBlueInList.Raise(victim);
        if (victim->ChessManType == Chess_Enum::King) {
            // Sets the manager's ended state first; OnNextTurn below still runs, but then leaves
            // both sides' colliders off.
            gm->OnEndGame.Raise(true);
            gm->OnEnebleCollider.Raise(false, SideEnum::Red);
            gm->OnEnebleCollider.Raise(false, SideEnum::Blue);
            gm->DeclareWinner(mover->Side);
        }
        // Destroyed last, since the steps above still use the piece and its side.
        engine::Destroy(victim->gameObject());
    }
    // The old square has to be emptied while the piece still holds its coordinates. For a pawn
    // going from (4, 1) to (4, 3), (4, 1) is cleared first, then the piece is drawn and recorded
    // at (4, 3).
    gm->OnSetPositionEmpty.Raise(mover->XBroad, mover->YBoard);
    mover->XBroad = MatrixX;
    mover->YBoard = MatrixY;
    gm->OnSetCoordsChessMan.Raise();
    gm->OnSetPosition.Raise(mover);
    // Needs the new row, and runs before the turn passes so the other side already faces the
    // queen.
    gm->OnCheckPawnBecomeQueen.Raise();
    gm->OnDestroyMovePlates.Raise();
    gm->OnDestroyMovePlatesIsAttack.Raise();
    gm->OnNextTurn();
    return true;
}

// ---- turn display ---------------------------------------------------------------------

void KingChess_UiManager::Start() {
    if (auto* gm = KingChess_GameManager::Instance())
        subs_.Add(gm->OnRedTurn, this, &KingChess_UiManager::OnRedTurn);
}

// Follows the event alone, which comes at the start of a match and on each turn change, so nothing
// has to be polled.
void KingChess_UiManager::OnRedTurn(bool isRed) {
    ShowSideOnTurn(RedPanel, BluePanel, isRed);
}

}  // namespace games
