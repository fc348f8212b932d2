/*
 * Makes a character dodge: each attack by its opponent schedules a delayed check, which may press
 * one of the character's own buttons.
 */
#include "games/reflex/evadekame/bot.h"

#include "engine/tween.h"
#include "games/reflex/evadekame/players.h"

namespace games {

void EvadeKame_Bot::SetData(EvadeKame_Player* self, EvadeKame_Player* opponent,
                            const std::vector<std::pair<int, EvadeKame_Button*>>& buttons) {
    Self = self;
    EvadeButtonDict = buttons;
    // The same opponent keeps its one subscription; a second would answer each attack twice.
    if (opponent == opponent_) return;
    subs_.Clear();
    opponent_ = opponent;
    if (opponent_) subs_.Add(opponent_->OnAttack, this, &EvadeKame_Bot::DelayEvade);
}

void EvadeKame_Bot::DelayEvade(int attackedSlot) {
    // On the real clock, as the round's pause.
    engine::Tween::DelayedCall(
        kReactSeconds, [this, attackedSlot] { AutoEvade(attackedSlot); }, true)
        .SetTarget(this);
}

void EvadeKame_Bot::AutoEvade(int attackedSlot) {
    // Judged when the delay ends, so a character that has left the slot by then does nothing.
    if (!Self || Self->CurrentSLotPosIndex != attackedSlot) return;
    // A weight in ten of staying where it is.
    if (BotActs(BotLevelConfigDict)) return;
    // With slot 1 attacked and slot 0 cooling down, slot 2 is pressed; with none ready it stays.
    for (const auto& [slot, button] : EvadeButtonDict) {
        if (slot == attackedSlot || !button || button->CooldownTimer > 0) continue;
        button->Press();
        return;
    }
}

}  // namespace games
