#include "games/board/othello/pieces.h"

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/board/othello/game_manager.h"
#include "games/common/turn_display.h"

namespace games {

using framework::GameConfig;
using State = Othello_StateEnum;

// ---- cell pieces ----------------------------------------------------------------------

void Othello_Pieces::Awake() {
    // The board makes its pieces when it starts, and a tournament raises the countdown
    // one frame after the scene loads, before pieces made then would start: they hear
    // it from the moment they are made.
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &Othello_Pieces::OnStartCountdown);
}

void Othello_Pieces::Start() {
    if (auto* gm = Othello_GameManager::Instance()) {
        subs_.Add(gm->OnChangePiece, this, &Othello_Pieces::OnChangePiece);
        subs_.Add(gm->OnTouch, this, &Othello_Pieces::OnTouch);
        subs_.Add(gm->OffTouch, this, &Othello_Pieces::OffTouch);
    }
}

void Othello_Pieces::OnStartCountdown() {
    // The bot's moves reach the pieces only in a match against it; the subscription
    // goes with the piece.
    if (GameConfig::IsPVPMode()) return;
    if (auto* gm = Othello_GameManager::Instance()) {
        botSubs_.Clear();
        botSubs_.Add(gm->OnBotMove, this, &Othello_Pieces::OnBotMove);
    }
}

engine::SpritePtr Othello_Pieces::SpriteOf(State state) const {
    switch (state) {
        case State::Red:
            return Red;
        case State::Blue:
            return Blue;
        case State::Null:
            break;
    }
    return None;
}

void Othello_Pieces::OnChangePiece(int row, int column, State state) {
    if (row != Row || column != Column) return;
    StateEnum = state;
    // A second change while turning starts the turn again from where the piece is; the
    // picture always shows the latest state.
    flip_.Kill();
    engine::Transform* t = transform();
    flip_ = engine::Sequence::Create();
    flip_.Append(engine::Tween::LocalRotate(t, {0, 90, 0}, kHalfTurnSeconds))
        .AppendCallback([this] {
            if (SelfImage) SelfImage->SetSprite(SpriteOf(StateEnum));
        })
        .Append(engine::Tween::LocalRotate(t, {0, 0, 0}, kHalfTurnSeconds));
    flip_.SetTarget(gameObject());
}

void Othello_Pieces::OnTouch(int row, int column) {
    if (row == Row && column == Column) IsCanTouch = true;
}

void Othello_Pieces::OffTouch() {
    IsCanTouch = false;
}

void Othello_Pieces::OnPointerDown(engine::PointerEventData&) {
    if (!IsCanTouch) return;
    auto* gm = Othello_GameManager::Instance();
    if (!gm) return;
    if (gm->IsRedTurn)
        MakeMove(true, true);
    else if (GameConfig::IsPVPMode())
        MakeMove(false, true);
    // Blue's turn against the bot: the person cannot play for the bot.
}

void Othello_Pieces::OnBotMove(int row, int column) {
    if (row != Row || column != Column) return;
    MakeMove(false, false);
}

void Othello_Pieces::MakeMove(bool red, bool withSound) {
    auto* gm = Othello_GameManager::Instance();
    if (!gm) return;
    if (withSound) framework::PlaySoundEffect(red ? RedFlip : BlueFlip);
    const State mover = red ? State::Red : State::Blue;
    gm->ClearForMove();
    OnChangePiece(Row, Column, mover);
    gm->OnFlipOpponentsAfterTouch.Raise(Row, Column, gm->IsRedTurn);
    gm->OnAddPiece.Raise(Row, Column, mover);
    gm->IsRedTurn = !red;
    gm->OnNewTurn.Raise(gm->IsRedTurn);
}

// ---- hint pieces ----------------------------------------------------------------------

void Othello_PiecesGhost::Start() {
    if (auto* gm = Othello_GameManager::Instance()) {
        subs_.Add(gm->OnPiecesGhost, this, &Othello_PiecesGhost::OnPiecesGhost);
        subs_.Add(gm->OffPiecesGhost, this, &Othello_PiecesGhost::OffPiecesGhost);
    }
}

void Othello_PiecesGhost::Show(const engine::SpritePtr& sprite) {
    if (!SelfImage) return;
    SelfImage->SetSprite(sprite);
    SelfImage->SetEnabled(sprite != nullptr);
}

void Othello_PiecesGhost::OnPiecesGhost(int row, int column, State state) {
    if (row != Row || column != Column) return;
    if (state == State::Red)
        Show(Red);
    else if (state == State::Blue)
        Show(Blue);
}

void Othello_PiecesGhost::OffPiecesGhost() {
    Show(None);
}

// ---- turn display ---------------------------------------------------------------------

void Othello_TurnUI::Start() {
    if (auto* gm = Othello_GameManager::Instance())
        subs_.Add(gm->OnNewTurn, this, &Othello_TurnUI::OnNewTurn);
}

void Othello_TurnUI::OnNewTurn(bool isRedTurn) {
    ShowSideOnTurn(Red, Blue, isRedTurn);
}

}  // namespace games
