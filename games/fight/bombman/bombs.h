#pragma once
// BombMan's bombs: a fuse shown as pictures one after another, a pulse, and the
// explosion: a cross of fire, every bomb in the four neighbouring cells set off at
// once, and the blast told to the cells, the monsters (OnExplosionBom) and the
// bombers (BombMan_GameManager::Check). Each side has its own pool.
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace games {

class BombMan_Bom;

class BombMan_SpawnBom : public engine::Component {
  public:
    std::vector<BombMan_Bom*> RedBom_Pool, BlueBom_Pool;  // every bomb made, oldest first
    engine::Prefab RedBomPrefab, BlueBomPrefab;

    // The first bomb of the pool whose object is inactive, activated; else a new one.
    BombMan_Bom* GetRedBom();
    BombMan_Bom* GetBlueBom();

  private:
    BombMan_Bom* Get(std::vector<BombMan_Bom*>& pool, const engine::Prefab& prefab);
};

class BombMan_Bom : public engine::Component {
  public:
    engine::Image* SelfImage = nullptr;
    std::vector<engine::SpritePtr> ListBomSprite;  // the fuse pictures; at least one
    engine::GameObject* Bom_Effect = nullptr;      // the explosion's look
    engine::RectTransform *LeftFire = nullptr, *RightFire = nullptr, *TopFire = nullptr,
                          *BottomFire = nullptr;
    engine::Vector2 InitSize{60, 90};  // an arm's base length (x) and width (y)
    float Offset = 120;                // the length an arm gains per cell of range past the first
    engine::Vector2Int LocationInMatrix;
    engine::Vector2 Scale{0.2f, 0.2f};  // added to the scale by the pulse
    float TimeScale = 0.25f;            // one grow or shrink of the pulse
    float TimeExplosion = 2;
    float SpriteChangeTime = 0.5f;  // the fuse interval
    int ExplosionRange = 3;         // cells, counting its own
    engine::AudioClip* ExplosionSound = nullptr;
    engine::Coroutine ChangeScale;  // the running pulse

    float TimeLeft() const { return timeLeft_; }
    void SetTimeLeft(float t) { timeLeft_ = t; }
    bool HasExploded() const { return exploded_; }

    void Init();
    // Sets the bomb off now (a neighbour's blast, or its own fuse); once per placing.
    void Explode();
    void IncreaseLeft(int rangeExplosion);
    void IncreaseRight(int rangeExplosion);
    void IncreaseTop(int rangeExplosion);
    void IncreaseBottom(int rangeExplosion);
    static bool IsValid(engine::Vector2 v);

    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine ChangeBomSprite();
    engine::Routine ScaleChange();
    engine::Routine Explosion();
    void Increase(engine::RectTransform* arm, engine::Vector2Int dir, int range, bool vertical);
    float timeLeft_ = 0;
    bool exploded_ = false;
    engine::Coroutine fuse_;
};

}  // namespace games
