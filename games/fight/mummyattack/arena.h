#pragma once
// MummyAttack's arena: the level files and their reader, the obstacles each wave lays
// out, the navigation mesh rebuilt over them, and the side walls.
//
// A level file "MummyAttackLevels/Level_<n>" holds one JSON object with two equally
// long number arrays, "PositionXJsonList" and "PositionYJsonList": the obstacle centres
// in world units (camera half-height 5, origin in the middle, y up; red's half below 0).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/nav.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "games/common/side_walls.h"

namespace games {

// The content of one level file.
struct MummyAttackSpawnLevel {
    std::vector<float> PositionXJsonList;
    std::vector<float> PositionYJsonList;
};

// Reads a level file's text (the text alone: no file, no log). A member that is absent
// gives an empty list. Anything else than an object of two equally long lists of numbers
// within ±100 world units, at most 100 of them, is refused with the reason in `error`.
std::optional<MummyAttackSpawnLevel> ParseMummyAttackSpawnLevel(std::string_view text,
                                                                std::string* error = nullptr);

// A pooled obstacle: a box or a tomb.
class MummyAttack_Obstacles : public engine::Component {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr BoxImage, TombImage;

    // A tomb or a box, at even odds.
    void SetRandomImage();
};

// The level loader: reads the level files and lays out their obstacles.
class MummyAttack_SpawnLevel : public engine::Component {
  public:
    std::vector<float> PositionXList, PositionYList;  // the current level's obstacles
    engine::Prefab BoxPrefab;                         // of MummyAttack_Obstacles
    std::vector<engine::GameObject*> ListBox;         // placed now, in file order

    static std::string LevelPath(int level);
    // Makes the level file's obstacles the current ones. A file that is missing, empty,
    // malformed or without an obstacle is one log line and changes nothing: the layout
    // before it stays. Answers whether the file was taken.
    bool LoadData(int level);
    // Places the current obstacles, then raises OnBake once.
    void SpawnBox();
    // An obstacle placed now, chosen at random; false (and no draw) when none is.
    bool GetRandomPositionBox(engine::Vector2& position) const;
    // The next level: the obstacles go back to the pool, Level moves on (1 after 6),
    // its file is read and laid out.
    void OnNewTurn();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// Rebuilds the arena's navigation mesh on each OnBake: after the next physics step when
// the surface takes its obstacles from colliders (they are current only then), at once
// otherwise. Each raise makes its own rebuild.
class MummyAttack_AutoBake : public engine::Component {
  public:
    engine::NavMeshSurface2D* Surface2D = nullptr;

    void OnBake();
    void Start() override;

  private:
    engine::Routine Bake();
    engine::Subscriptions subs_;
};

// The side walls, half a unit outside the visible width.
class MummyAttack_FitBorder : public FitBorder {
  public:
    MummyAttack_FitBorder() { Margin = 0.5f; }
};

}  // namespace games
