#pragma once
// The merge puzzle's board, parent of every fruit: the fruit in hand, the queue of the
// next three tiers, new games and restarts, the snapshots behind Undo, the Clear booster,
// the merge and clear effects, and the game's sounds.
#include <algorithm>
#include <vector>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "games/solo/fruitmerge/fruit.h"
#include "games/solo/fruitmerge/game_manager.h"

namespace games {

class FruitMerge_GameController : public engine::Component {
  public:
    // Per tier; a tier past the end of a list uses its last entry.
    std::vector<engine::SpritePtr> FruitSpriteList;
    std::vector<int> OffSetColliderList;                  // vertical collider offset, board units
    std::vector<float> ScaleEffectList;                   // the merge effect's scale
    std::vector<engine::Color> ColorLineList;             // the aim line's colour
    engine::Transform* SpawnFruitPosition = nullptr;      // the hand: a fruit's bottom rests here
    engine::Transform* SpawnNextFruitPosition = nullptr;  // where a coming fruit starts
    engine::Prefab FruitPrefabs;
    engine::Transform* BorderRight = nullptr;
    engine::Transform* TouchTempTransform = nullptr;  // turns a touch into board units
    engine::Prefab MergeEffect_1;
    engine::Prefab BombEffect;
    engine::LineRenderer* AimLine = nullptr;
    std::vector<engine::AudioClip*> FruitFallSoundList;
    engine::AudioClip* MergeSound = nullptr;
    engine::AudioClip* ColliderSound = nullptr;
    engine::AudioClip* WarningSound = nullptr;

    std::vector<FruitMerge_Fruit*> FruitList;  // in spawn order; the fruit in hand last
    std::vector<int> ExponentNextList;         // the next three tiers, the next first

    // Snapshots, one entry per drop (or Clear), newest last.
    std::vector<std::vector<engine::Vector2>> FruitPosUndoList;
    std::vector<std::vector<int>> FruitExponentUndoList;
    std::vector<std::vector<engine::Vector3>> FruitRotationUndoList;
    std::vector<int> ScroreStateUndoList;
    std::vector<int> ExponentSpawnFruitLastList;
    std::vector<std::vector<int>> ExponentNextListUndoStack;

    template <class T>
    static const T& ByTier(const std::vector<T>& list, int tier) {
        return list[static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(list.size()) - 1))];
    }

    void Start() override;
    void Update() override;

    // Heard on the hub's OnNewGame, and on the manager's events.
    void OnNewGame();
    void OnRestartGame();
    void OnUndo();
    void OnClear();

    // A new fruit of that tier in hand, moving in from the next display (canScale) or at
    // once.
    void SpawnFruit(int exponent, bool canScale);
    int GetRandomExponent() const;
    void SetExponentNextListNewGame();
    void DespawnAllFruit();
    void SetStateUndo(int exponent);
    void ClearStateUndo();

    // The fruit in hand's place, in board units, for a fruit of that radius.
    engine::Vector3 HandPosition(float radius) const;
    // Takes a fruit off the board's list (it merged away or was cleared).
    void RemoveFruit(FruitMerge_Fruit* fruit);
    void ShowMergeEffect(engine::Vector3 world, int exponent);
    // The aim line while no fruit is in hand: no points, off, out of sight.
    void HideAimLine();
    // The aim line for the fruit in hand: two points of its tier's colour.
    void ShowAimLine(int exponent);

  private:
    FruitMerge_GameManager* Gm() const { return FruitMerge_GameManager::Instance(); }
    // What a new game and a restart share: no snapshots, no pending spawn, no fruit, the
    // manager's state of a fresh game and a new queue.
    void StartAfresh();
    void UpdateCanClear();
    FruitMerge_Fruit* TakeFruit();
    void ShowEffect(const engine::Prefab& prefab, engine::Vector3 world, float scale, float life);
    void OnEndGame();
    void OnEnableLine(bool enable);
    void PlayDropFruitSound();
    void PlayMergeSound();
    void PlayWarningSound();
    void PlayColliderSound();
    engine::Subscriptions subs_;
};

}  // namespace games
