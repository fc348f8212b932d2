/*
 * Plays the blue side by reacting to two manager events. The start of a turn adds flags to the
 * answer mask and, when blue attacks, runs a loop that raises the same arrow event a player's
 * button would. Each arrow event in red's turn uses up one flag, and a true flag starts a delayed
 * press of the matching button. After every wait the mode and the turn are checked again, since
 * the turn may have changed meanwhile.
 */
#include "games/reflex/musicanandpianist/bot.h"

#include <algorithm>

#include "engine/random.h"

namespace games {

using Dir = MusicanAndPianist_ArrowDir;
using framework::BotLevel;
using framework::GameConfig;
using framework::SideEnum;

MusicanAndPianist_Bot::MusicanAndPianist_Bot() {
    BotAttackConfig = {{BotLevel::Easy, {0.5f, 1.0f}},
                       {BotLevel::Normal, {0.5f, 0.75f}},
                       {BotLevel::Hard, {0.25f, 0.5f}}};
    BotHitAccurateConfig = {{BotLevel::Easy, {15, 20}},
                            {BotLevel::Normal, {22, 26}},
                            {BotLevel::Hard, {27, 29}}};
}

void MusicanAndPianist_Bot::Start() {
    if (auto* gm = MusicanAndPianist_GameManager::Instance()) {
        subs_.Add(gm->OnNewTurnStart, this, &MusicanAndPianist_Bot::ActiveBot);
        subs_.Add(gm->OnCreateArrow, this, &MusicanAndPianist_Bot::BotAction);
    }
}

void MusicanAndPianist_Bot::ActiveBot() {
    StartCoroutine(BotBehaviour());
}

engine::Routine MusicanAndPianist_Bot::BotBehaviour() {
    const BotLevel level = GameConfig::BotLevel();
    RepeatNb = 0;
    const auto [lo, hi] = BotHitAccurateConfig[level];
    // The integer Range leaves out its upper end, hence the + 1: on Easy, Range(15, 21) gives 15
    // to 20 true flags.
    const int count = engine::Random::Range(lo, hi + 1);
    for (int i = 0; i < kFlagsPerTurn && AnswerMask.size() < kMaxAnswerFlags; ++i)
        AnswerMask.push_back(i < count);
    if (AnswerMask.size() >= static_cast<size_t>(kFlagsPerTurn)) {
        // Rotates three flags at a time, one before i, i itself and one after it, so flags change
        // places but the number of true ones stays the same.
        for (int i = 1; i <= kFlagsPerTurn - 2; ++i) {
            const int j = engine::Random::Range(0, i);
            const int k = engine::Random::Range(i + 1, kFlagsPerTurn);
            const bool old = AnswerMask[static_cast<size_t>(j)];
            AnswerMask[static_cast<size_t>(j)] = AnswerMask[static_cast<size_t>(i)];
            AnswerMask[static_cast<size_t>(i)] = AnswerMask[static_cast<size_t>(k)];
            AnswerMask[static_cast<size_t>(k)] = old;
        }
    }
    co_await engine::Wait(engine::Random::Range(1.0f, 3.0f));
    const engine::Vector2 pause = BotAttackConfig[level];
    for (;;) {
        auto* gm = MusicanAndPianist_GameManager::Instance();
        if (GameConfig::IsPVPMode() || !gm || gm->CurrentTurn != SideEnum::Blue) co_return;
        const bool hard = level == BotLevel::Hard;
        // A burst draws 3 or 4 repeats. With 3, this arrow and the next three share one direction,
        // with three short pauses between them.
        if (hard && RepeatNb > 0)
            --RepeatNb;
        else
            CreatedDir = static_cast<Dir>(engine::Random::Range(0, 4));
        if (hard && RepeatNb == 0 && engine::Random::Range(0.0f, 1.0f) < 0.15f &&
            gm->AvailableAttackLeft % 2 == 0)
            RepeatNb = engine::Random::Range(3, 5);
        gm->OnCreateArrow.Raise(CreatedDir);
        co_await engine::Wait(hard && RepeatNb > 0 ? engine::Random::Range(0.15f, 0.3f)
                                                   : engine::Random::Range(pause.x, pause.y));
    }
}

// The bot's own arrows raise this event too; the turn test keeps them from using up flags.
void MusicanAndPianist_Bot::BotAction(Dir dir) {
    auto* gm = MusicanAndPianist_GameManager::Instance();
    if (GameConfig::IsPVPMode() || !gm || gm->CurrentTurn != SideEnum::Red) return;
    if (AnswerMask.empty()) return;
    if (AnswerMask.front()) StartCoroutine(Answer(dir));
    AnswerMask.pop_front();
}

engine::Routine MusicanAndPianist_Bot::Answer(Dir dir) {
    // The press waits out the arrow's travel, because a catch counts only while the arrow is near
    // blue's line.
    co_await engine::WaitRealtime(MusicanAndPianist_GameManager::TIME_TO_DESTINATION);
    auto* gm = MusicanAndPianist_GameManager::Instance();
    if (GameConfig::IsPVPMode() || !gm || gm->CurrentTurn != SideEnum::Red) co_return;
    auto it = std::find_if(Buttons.begin(), Buttons.end(),
                           [dir](MusicanAndPianist_ArrowButton* b) { return b->ArrowDir == dir; });
    if (it != Buttons.end()) (*it)->OnBotClick();
}

}  // namespace games
