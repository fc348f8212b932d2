#pragma once
// The games of the home list and the satisfying list (scene data held by GameManager).
// Adding a game to the home list is one line in game_list.cpp.
#include <string>
#include <vector>

#include "framework/game_config.h"

namespace shell {

// One line of the home list: the name shown (without its spaces it is the game key),
// the scene that plays it, its kind and the rule text of the tournament's game popup.
struct GameListLine {
    std::string GameName;
    std::string SceneName;
    framework::GameType GameType = framework::GameType::TwoPlayer;
    std::string GameRule;
    bool IsPremiumGame = false;
};

// Every game of the home list, in list order.
const std::vector<GameListLine>& GameListLines();

// The home list: one entry per line whose scene is in the catalogue, indexed in list
// order, each with its card picture.
std::vector<framework::GameListItemData> MakeGameList(const std::vector<GameListLine>& lines);
std::vector<framework::GameListItemData> MakeGameList();
// The satisfying levels, Index 0, 1, 2, ... (the level number - 1). Their scene
// ("Satisroom") lies outside this app.
std::vector<framework::GameListItemData> MakeSatisgameList();

// The sprite name of an entry's picture: "Card_" and the game key (the name without its
// spaces), drawn from assets/sprites/<that name>.png.
std::string CardSpriteName(const std::string& gameName);

// The picture of an entry: its card PNG, or else a rounded card in the kind's colour with
// the name's initials.
engine::SpritePtr GameSplashFor(const std::string& gameName, framework::GameType type);

// The satisfying levels' stored unlock keys and their number.
class Satisroom_GameConfig {
  public:
    static inline const std::string KEY_UNLOCK_LEVEL_DEFAUT = "SATISROOM_UNLOCKED_LEVEL_";
    static constexpr int TOTAL_LEVEL = 10;

    // "SATISROOM_UNLOCKED_LEVEL_" + level.
    static std::string GetKeyUnlockLevel(int level);
};

}  // namespace shell
