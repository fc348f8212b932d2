#pragma once
// The chess board: it makes the 32 pieces when the match starts, records where each
// stands, keeps the plates now shown, and plays blue's turns against the person.
#include <array>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "games/board/kingchess/rules.h"
#include "games/common/bot_chance.h"

namespace games {

class KingChess_ChessMan;
class KingChess_MovePlate;

class KingChess_Broad : public engine::Component {
  public:
    engine::Prefab ChessMan;  // a piece
    // The piece on each square, [x][y]; empty squares hold none.
    std::array<std::array<KingChess_ChessMan*, kingchess::kSize>, kingchess::kSize> Positions{};
    std::vector<KingChess_ChessMan*> ListChessManBlue;  // blue pieces left, in creation order
    int ChessManID = 0;
    std::vector<KingChess_MovePlate*> ListMovePlates;        // plain plates shown
    std::vector<KingChess_MovePlate*> ListMovePlatesAttack;  // capture plates shown
    bool IsEndGame = false;
    // The bot's fields.
    bool IsRandomChessMan = false;              // drawing blue pieces
    BotWeightTable CorrectWeightDict{4, 6, 8};  // capture weight out of 10, by level

    static constexpr float kBotThinkSeconds = 1;

    void Start() override;

    KingChess_ChessMan* Create(framework::SideEnum side, Chess_Enum kind, int x, int y);
    KingChess_ChessMan* GetPosition(int x, int y) const;
    // The position as a board value, for the rules.
    kingchess::Board BoardValue() const;

    // The bot's turn, after a red move made by a press.
    void OnBot();
    void EasyBot();
    void NormalBot();
    void HardBot();
    engine::Routine GetRandomMovePlateForBot();
    engine::Routine GetMovePlateAttackForBot();

  private:
    void SetUp();
    void AddMovePlate(KingChess_MovePlate* plate);
    void AddMovePlateAttack(KingChess_MovePlate* plate);
    void DestroyMovePlates();
    void DestroyMovePlatesIsAttack();
    void SetPosition(KingChess_ChessMan* piece);
    void SetPositionEmpty(int x, int y);
    void RemoveChessManBlue(KingChess_ChessMan* piece);
    void EndGame(bool);
    // The capture decision, the same at every level with the level's weight.
    void Decide(framework::BotLevel level);
    // The side now on turn has no plate at all while the other has one: its turn passes,
    // so a match never stands still.
    void OnRedTurn(bool isRed);
    bool HasAnyPlate(framework::SideEnum side) const;
    engine::Subscriptions subs_;
    std::vector<int> candidates_;
    bool setUp_ = false;
};

}  // namespace games
