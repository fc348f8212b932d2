/*
 * Keeps the live chess position and the plates on show, and plays blue's turns when the opponent
 * is the bot. It is driven by events: a new game places the pieces, and the game manager's events
 * then update squares, plates and the list of blue pieces. The bot selects and moves by raising
 * click events, so its choice depends on handlers filling the plate lists before the raise
 * returns. Its move follows after a wait in a coroutine, which the end of the game cancels. A
 * separate turn check passes the turn of a person who is stuck.
 */
#include "games/board/kingchess/board.h"

#include <algorithm>

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/board/kingchess/game_manager.h"
#include "games/board/kingchess/pieces.h"

namespace games {

using framework::BotLevel;
using framework::GameConfig;
using framework::SideEnum;

void KingChess_Broad::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &KingChess_Broad::SetUp);
    // The board's other methods are reached mostly through these subscriptions; without a game
    // manager only the new-game event is connected.
    if (auto* gm = KingChess_GameManager::Instance()) {
        subs_.Add(gm->OnAddMovePlateToList, this, &KingChess_Broad::AddMovePlate);
        subs_.Add(gm->OnAddMovePlateAttackToList, this, &KingChess_Broad::AddMovePlateAttack);
        subs_.Add(gm->OnDestroyMovePlates, this, &KingChess_Broad::DestroyMovePlates);
        subs_.Add(gm->OnDestroyMovePlatesIsAttack, this,
                  &KingChess_Broad::DestroyMovePlatesIsAttack);
        subs_.Add(gm->OnSetPosition, this, &KingChess_Broad::SetPosition);
        subs_.Add(gm->OnSetPositionEmpty, this, &KingChess_Broad::SetPositionEmpty);
        subs_.Add(gm->OnRemoveChessManBlueInList, this, &KingChess_Broad::RemoveChessManBlue);
        subs_.Add(gm->OnEndGame, this, &KingChess_Broad::EndGame);
        subs_.Add(gm->OnBot, this, &KingChess_Broad::OnBot);
        subs_.Add(gm->OnRedTurn, this, &KingChess_Broad::OnRedTurn);
    }
}

void KingChess_Broad::SetUp() {
    for (const kingchess::Placement& p : kingchess::StartingPieces())
        Create(p.Side, p.Kind, p.X, p.Y);
    // Set after the last piece, so the stuck-side check cannot judge a half-filled board, where
    // one side would seem to have no move.
    setUp_ = true;
}

// Spawns one piece, fills it in and records it on its square. Every identifying field is written
// because a pooled object may carry values from earlier use. Returns null if the spawn fails or
// the object has no piece component; the ID counter has moved on by then, so IDs can have gaps.
KingChess_ChessMan* KingChess_Broad::Create(SideEnum side, Chess_Enum kind, int x, int y) {
    ChessManID += 1;
    engine::GameObject* go = framework::PoolingSystem::Spawn(ChessMan);
    auto* piece = go ? go->GetComponent<KingChess_ChessMan>() : nullptr;
    if (!piece) return nullptr;
    go->transform()->SetParent(transform(), true);
    if (side == SideEnum::Blue) ListChessManBlue.push_back(piece);
    piece->KingChess_Broad = this;
    piece->Side = side;
    piece->ChessManType = kind;
    piece->XBroad = x;
    piece->YBoard = y;
    piece->ChessManID = ChessManID;
    // Needs XBroad and YBoard, so it comes after they are set.
    piece->SetCoords();
    if (piece->SelfSpriteRenderer) {
        piece->SelfSpriteRenderer->SetSprite(piece->SpriteOf(kind));
        piece->SelfSpriteRenderer->SetNativeSize();
    }
    if (kingchess::OnBoard(x, y)) Positions[static_cast<size_t>(x)][static_cast<size_t>(y)] = piece;
    return piece;
}

// Null means either an empty square or coordinates off the board, so callers may probe past the
// edges.
KingChess_ChessMan* KingChess_Broad::GetPosition(int x, int y) const {
    if (!kingchess::OnBoard(x, y)) return nullptr;
    return Positions[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// Builds a fresh copy on each call, so the rules work on plain values and cannot disturb the live
// pieces. Empty squares keep the default value.
kingchess::Board KingChess_Broad::BoardValue() const {
    kingchess::Board b{};
    for (int x = 0; x < kingchess::kSize; ++x)
        for (int y = 0; y < kingchess::kSize; ++y)
            if (KingChess_ChessMan* p = GetPosition(x, y))
                b[static_cast<size_t>(x)][static_cast<size_t>(y)] = {p->Side, p->ChessManType};
    return b;
}

void KingChess_Broad::AddMovePlate(KingChess_MovePlate* plate) {
    ListMovePlates.push_back(plate);
}

void KingChess_Broad::AddMovePlateAttack(KingChess_MovePlate* plate) {
    ListMovePlatesAttack.push_back(plate);
}

// The list is emptied at once, so no pointer to a destroyed plate remains and the bot's empty
// tests are true straight away.
void KingChess_Broad::DestroyMovePlates() {
    for (size_t i = ListMovePlates.size(); i-- > 0;)
        engine::Destroy(ListMovePlates[i]->gameObject());
    ListMovePlates.clear();
}

void KingChess_Broad::DestroyMovePlatesIsAttack() {
    for (size_t i = ListMovePlatesAttack.size(); i-- > 0;)
        engine::Destroy(ListMovePlatesAttack[i]->gameObject());
    ListMovePlatesAttack.clear();
}

// Writes only the piece's present square. The square it left is cleared separately by
// SetPositionEmpty; without that the piece would stand on two squares.
void KingChess_Broad::SetPosition(KingChess_ChessMan* piece) {
    if (piece && kingchess::OnBoard(piece->XBroad, piece->YBoard))
        Positions[static_cast<size_t>(piece->XBroad)][static_cast<size_t>(piece->YBoard)] = piece;
}

void KingChess_Broad::SetPositionEmpty(int x, int y) {
    if (kingchess::OnBoard(x, y))
        Positions[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
}

// Keeps captured pieces out of the bot's draw. The others keep their order but move down in index,
// and a piece not in the list is ignored.
void KingChess_Broad::RemoveChessManBlue(KingChess_ChessMan* piece) {
    auto it = std::find(ListChessManBlue.begin(), ListChessManBlue.end(), piece);
    if (it != ListChessManBlue.end()) ListChessManBlue.erase(it);
}

void KingChess_Broad::EndGame(bool) {
    // Makes OnBot and OnRedTurn return early from here on, whatever is still raised.
    IsEndGame = true;
    // A bot move still waiting to be made is dropped.
    StopAllCoroutines();
}

// ---- the bot ----------------------------------------------------------------------------

void KingChess_Broad::OnBot() {
    auto* gm = KingChess_GameManager::Instance();
    if (IsEndGame || !gm) return;
    IsRandomChessMan = true;
    // Rebuilt each turn, since captures shift the indices into ListChessManBlue.
    candidates_.clear();
    for (int i = 0; i < static_cast<int>(ListChessManBlue.size()); ++i) candidates_.push_back(i);
    // Blue pieces are drawn, each at most once, until one shows a plain plate.
    KingChess_ChessMan* firstWithCapture = nullptr;
    while (ListMovePlates.empty() && !candidates_.empty()) {
        // The upper bound must be exclusive, as k is used directly as an index. With candidates 0,
        // 1, 2 and k = 1, piece 1 is tried and 0 and 2 remain, so the loop ends after one try per
        // piece at most.
        const int k = engine::Random::Range(0, static_cast<int>(candidates_.size()));
        KingChess_ChessMan* piece =
            ListChessManBlue[static_cast<size_t>(candidates_[static_cast<size_t>(k)])];
        candidates_.erase(candidates_.begin() + k);
        // Selects the piece as a click would; its plates reach the two lists through the add
        // events, and the next line and the loop's condition read them at once.
        gm->OnBotClickChessMan.Raise(piece->XBroad, piece->YBoard);
        if (ListMovePlates.empty() && !ListMovePlatesAttack.empty() && !firstWithCapture)
            firstWithCapture = piece;
    }
    if (ListMovePlates.empty()) {
        // No blue piece has a plain move: the first drawn piece that can capture takes its
        // first capture; with no move at all the turn passes back to red.
        IsRandomChessMan = false;
        if (firstWithCapture) {
            // Selected again because pieces drawn later have been clicked since, and the coroutine
            // takes whatever capture plate is first in the list.
            gm->OnBotClickChessMan.Raise(firstWithCapture->XBroad, firstWithCapture->YBoard);
            StartCoroutine(GetMovePlateAttackForBot());
        } else {
            gm->OnDestroyMovePlates.Raise();
            gm->OnDestroyMovePlatesIsAttack.Raise();
            gm->OnNextTurn();
        }
        return;
    }
    switch (GameConfig::BotLevel()) {
        case BotLevel::Easy:
            EasyBot();
            break;
        case BotLevel::Normal:
            NormalBot();
            break;
        case BotLevel::Hard:
            HardBot();
            break;
    }
    IsRandomChessMan = false;
}

void KingChess_Broad::EasyBot() {
    Decide(BotLevel::Easy);
}

void KingChess_Broad::NormalBot() {
    Decide(BotLevel::Normal);
}

void KingChess_Broad::HardBot() {
    Decide(BotLevel::Hard);
}

// Captures only if the chosen piece has a capture plate and the draw for the level succeeds;
// otherwise it makes a plain move. With weights 4, 6 and 8 out of 10, Hard takes an offered
// capture in about 80 of 100 turns. OnBot calls this only when a plain plate exists, so the
// fallback has something to pick.
void KingChess_Broad::Decide(BotLevel level) {
    if (!ListMovePlatesAttack.empty() && BotActs(CorrectWeightDict, level))
        StartCoroutine(GetMovePlateAttackForBot());
    else
        StartCoroutine(GetRandomMovePlateForBot());
}

engine::Routine KingChess_Broad::GetRandomMovePlateForBot() {
    co_await engine::Wait(kBotThinkSeconds);
    // Checked after the wait, because the plates may have been removed in that second.
    if (ListMovePlates.empty()) co_return;
    const int i = engine::Random::Range(0, static_cast<int>(ListMovePlates.size()));
    KingChess_MovePlate* plate = ListMovePlates[static_cast<size_t>(i)];
    // The coordinates are copied before the raise, since making the move removes the plates and
    // this pointer with them.
    const int x = plate->MatrixX, y = plate->MatrixY;
    if (auto* gm = KingChess_GameManager::Instance()) gm->OnBotClickMovePlate.Raise(x, y);
}

// Like the plain move, but takes the first capture plate instead of a random one, so the value of
// the captured piece plays no part.
engine::Routine KingChess_Broad::GetMovePlateAttackForBot() {
    co_await engine::Wait(kBotThinkSeconds);
    if (ListMovePlatesAttack.empty()) co_return;
    KingChess_MovePlate* plate = ListMovePlatesAttack.front();
    const int x = plate->MatrixX, y = plate->MatrixY;
    if (auto* gm = KingChess_GameManager::Instance()) gm->OnBotClickMovePlate.Raise(x, y);
}

// ---- a side with no move ----------------------------------------------------------------

bool KingChess_Broad::HasAnyPlate(SideEnum side) const {
    const kingchess::Board b = BoardValue();
    static thread_local std::vector<kingchess::Plate> plates;
    for (int x = 0; x < kingchess::kSize; ++x)
        for (int y = 0; y < kingchess::kSize; ++y) {
            if (b[static_cast<size_t>(x)][static_cast<size_t>(y)].Side != side) continue;
            // The buffer is kept between calls to save allocations and may still hold plates from
            // an earlier search, so the test below relies on GeneratePlates starting it afresh.
            kingchess::GeneratePlates(b, x, y, plates);
            if (!plates.empty()) return true;
        }
    return false;
}

void KingChess_Broad::OnRedTurn(bool isRed) {
    auto* gm = KingChess_GameManager::Instance();
    if (!setUp_ || IsEndGame || !gm) return;
    // The bot's own turns are its business (it passes itself).
    const bool person = GameConfig::IsPVPMode() || isRed;
    if (!person) return;
    const SideEnum side = isRed ? SideEnum::Red : SideEnum::Blue;
    const SideEnum other = isRed ? SideEnum::Blue : SideEnum::Red;
    // Passes only if the other side can move. With both sides stuck nothing happens, as the turn
    // would just go back and forth.
    if (HasAnyPlate(side) || !HasAnyPlate(other)) return;
    gm->OnNextTurn();
    // The bot normally starts after red's press. Here red has passed without one, so the bot has
    // to be started explicitly; between two people the other simply plays.
    if (!GameConfig::IsPVPMode()) gm->OnBot.Raise();
}

}  // namespace games
