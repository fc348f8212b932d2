#pragma once
// MusicanAndPianist's bot, blue against one player. Attacking, it sends arrows in random
// directions at a pace set by its level (on Hard with short bursts of one direction).
// Defending, it decides from a shuffled mask which incoming arrows it catches, and
// catches each chosen one when it reaches the blue line.
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "games/reflex/musicanandpianist/game.h"

namespace games {

class MusicanAndPianist_Bot : public engine::Component {
  public:
    std::vector<MusicanAndPianist_ArrowButton*> Buttons;  // blue's four
    MusicanAndPianist_ArrowDir CreatedDir = MusicanAndPianist_ArrowDir::left;
    int RepeatNb = 0;
    // One flag per incoming arrow, read from the head: catch it or let it pass. Every
    // turn start adds 30 and only the bot's defending turns read them, so over a long
    // run of drawn pairs the list would grow without end: flags beyond kMaxAnswerFlags
    // are not added (they would be read only after that many of red's arrows).
    std::deque<bool> AnswerMask;
    std::map<framework::BotLevel, engine::Vector2> BotAttackConfig;
    std::map<framework::BotLevel, std::pair<int, int>> BotHitAccurateConfig;

    static constexpr int kFlagsPerTurn = 30;
    static constexpr size_t kMaxAnswerFlags = 3000;

    MusicanAndPianist_Bot();
    void ActiveBot();
    void BotAction(MusicanAndPianist_ArrowDir dir);

    void Start() override;

  private:
    engine::Routine BotBehaviour();
    engine::Routine Answer(MusicanAndPianist_ArrowDir dir);
    engine::Subscriptions subs_;
};

}  // namespace games
