#pragma once
// EvadeKame's bot, given to the blue character when a match against it is armed. It
// watches red's attacks: 0.9 seconds after each (real time; the bolt lands at 1.0) it
// dodges when it stands in the attacked slot, pressing the first other ready button,
// unless it fails: 3, 2 or 1 times in ten by level. It never moves otherwise.
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "games/common/bot_chance.h"

namespace games {

class EvadeKame_Button;
class EvadeKame_Player;

class EvadeKame_Bot : public engine::Component {
  public:
    static constexpr float kReactSeconds = 0.9f;

    // The chances in ten of failing to dodge.
    BotWeightTable BotLevelConfigDict{3, 2, 1};
    std::vector<std::pair<int, EvadeKame_Button*>>
        EvadeButtonDict;  // blue's, in announcement order
    EvadeKame_Player* Self = nullptr;

    // Wires it to its character, the opponent whose attacks it watches and its buttons;
    // again harmless (a character announced later wires it anew).
    void SetData(EvadeKame_Player* self, EvadeKame_Player* opponent,
                 const std::vector<std::pair<int, EvadeKame_Button*>>& buttons);
    void DelayEvade(int attackedSlot);
    void AutoEvade(int attackedSlot);

  private:
    EvadeKame_Player* opponent_ = nullptr;
    engine::Subscriptions subs_;
};

}  // namespace games
