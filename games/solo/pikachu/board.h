#pragma once
// The tile-pair board: at every new game it lays the level's cards out in pairs of one
// picture, shuffles their places, and from then on checks every frame that a removable
// pair is left (shuffling again when none is). It takes the player's choices two at a
// time and removes a pair whose pictures match and whose cells can be joined.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "games/solo/pikachu/grid.h"
#include "games/solo/pikachu/level.h"

namespace games {

class Pikachu_MainCard;

class Pikachu_SpawnCard : public engine::Component, public Pikachu_Grid {
  public:
    std::vector<Pikachu_MainCard*> CardList;  // the cards still on the board
    PikachuLevel ArraySpawn;                  // the level's mask
    engine::Prefab CardPrefab;
    std::vector<engine::SpritePtr> ImageIcon;  // a card's picture id is its index here
    engine::SpritePtr Effect;                  // the removal burst
    engine::Transform* CanvasGame = nullptr;
    engine::AudioClip* EatCardSound = nullptr;
    engine::AudioClip* DontEatCardSound = nullptr;
    engine::Vector2 CardTemplateSize{100, 100};  // the card template's size (canvas units)
    float WidthCard = 0, HeightCard = 0;         // read from it when the board starts
    float CanvasHeight = 1920;
    float CanvasToCameraFactor = 10.0f / 1920;
    int CardIndex = 0;  // cards placed since the board was made; decides the pairing
    int RandomNumberIcon = 0;
    int TotalCard = 0;
    // The level files, "PikachuLevel/Level_" followed by the stored level modulo 10.
    std::string LevelPath = "PikachuLevel/Level_";
    int LevelFileCount = 10;

    // The choice being made.
    int CardID_1 = -1, CardID_2 = -1;
    engine::Vector2Int Point_1, Point_2;
    engine::Vector2 Pos_1, Pos_2;
    Pikachu_MainCard* Card_1 = nullptr;
    Pikachu_MainCard* Card_2 = nullptr;
    int ClickCount = 0;
    std::vector<engine::Vector2> PointList;

    void Start() override;
    // A new game: the board laid out from the current level.
    void BuildBoard();
    // The level for a stored level number (modulo the file count), or a full board when
    // that file is missing or unusable (logged).
    PikachuLevel LoadLevel(int storedLevel) const;
    // The cards change places (Fisher-Yates over the places); pictures and the set of
    // occupied cells stay.
    void Shuffle();
    // World point of a cell (the board stands centred across the screen).
    engine::Vector2 CellWorldPoint(engine::Vector2Int cell) const;
    // The line points of the path last found from `a` to `b` for a join of `how`.
    void BuildPointList(engine::Vector2 a, engine::Vector2 b, Pikachu_Join how);

  private:
    struct Attempt {
        int Id1, Id2;
        Pikachu_MainCard *Card1, *Card2;
    };
    void OnNewGame();
    void OnShowMiniMenu();
    void OnChooseCard(int id, engine::Vector2Int cell, engine::Vector2 pos, Pikachu_MainCard* card);
    void OnShowHint();
    engine::Routine CheckTableEveryFrame();
    engine::Routine CheckAttempt(Attempt a);
    void ShowBurst(engine::Vector3 worldPos);
    void PlaySound(engine::AudioClip* clip);
    engine::Subscriptions subs_;
    bool checking_ = false;
};

}  // namespace games
