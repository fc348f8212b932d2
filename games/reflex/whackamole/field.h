#pragma once
// WhackAMole's field: columns of four holes. Each column makes its holes when play
// starts and brings up a mole in a random one of them every MinimumShowTime to twice
// that; a mole is up for two seconds, hit or not.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "framework/game_config.h"

namespace games {

class WhackAMole_Hole;

class WhackAMole_Column : public engine::Component {
  public:
    engine::GameObject* Column = nullptr;  // the column's picture
    // The column stands at (r × XPositionColumn, YPositionColumn), r the screen's width
    // over its height, so the columns span any screen's width.
    float XPositionColumn = 0;
    float YPositionColumn = 0;
    int ColumnIndex = 0;
    engine::Prefab HolePrefab;               // builds a WhackAMole_Hole
    std::vector<WhackAMole_Hole*> HoleList;  // bottom first
    bool CanShowMole = true;
    float MinimumShowTime = 2;  // seconds

    static constexpr int kHoles = 4;

    void OnNewGame();
    // Four holes as children of Column, 1.2 apart from y = -1.8.
    void CreateHoleInColumn();
    engine::Routine TimeHideMole();
    // A mole up in a random hole.
    void RandomMole();
    void OnGameOver(framework::SideEnum);
    void OnEndGame();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class WhackAMole_Hole : public engine::Component {
  public:
    engine::Vector2Int HolePosition;     // (column, row)
    engine::GameObject* Mole = nullptr;  // shown while a mole is up; its collider is "Mole"
    engine::SpriteRenderer* MoleObject = nullptr;
    float EndPosX = 0.2f;  // how far the picture slides out, in its local x
    engine::SpritePtr AliveMole, DeadMole;
    engine::AudioClip* ShowMoleAudio = nullptr;
    engine::GameObject* StunEF = nullptr;

    static constexpr float kSlideSeconds = 1;  // out, and the same back
    static constexpr float kAudioDelay = 0.3f;
    static constexpr float kStunSeconds = 0.5f;

    // Up for two slides (out and back); then the column's entry is cleared and the mole
    // goes down.
    void ShowMole();
    engine::Routine TimeShowMoleAudio();
    // Every hole of the hit column shows the dead picture and the stun.
    void OnSetDeathMole(int indexColumn);
    engine::Routine StunEfect();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
