#pragma once
// TickTock level 1, slicing: a knife glides across a picture of a cucumber while the clock
// runs; every tap chops once and really cuts the picture (a thin transparent gap opens at
// the blade and the part already cut slides one pixel away). Reach the required number of
// slices before the time is up.
#include <cstdint>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace challenges {

class TikTokChallenge_Level_1 : public engine::Component {
  public:
    // The blade sits this far right of the knife holder's anchor, in canvas units.
    static constexpr float kBladeOffset = 135;

    engine::Image* CucumberImage = nullptr;  // its sprite's texture is the picture cut
    engine::FilterMode FilterMode = engine::FilterMode::Point;
    int BackgroundTextureWidth = 0;          // W, pixels
    int BackgroundTextureHeight = 0;         // H
    engine::TexturePtr BackgroundTexture2D;  // the working copy
    // W × H × 4 bytes, RGBA, rows from the bottom: pixel (x, y) at (x + y × W) × 4.
    std::vector<uint8_t> BackgroundPixels;
    engine::RectTransform* KnifeParentRectTransform = nullptr;  // travels along the picture
    engine::RectTransform* KnifeRectTransform = nullptr;        // chops up and down in it
    engine::Tween KnifeTween;                                   // the running chop
    float CanvasWidth = 0;
    float DeltaX = 40;    // the inset of the knife's travel at each end
    int TotalTime = 25;   // seconds
    int TimeRemaing = 0;  // seconds left
    engine::Text* TimeText = nullptr;
    float Velocity = 0;  // canvas units per second
    int SlicesRequire = 0;
    engine::Text* SlicesRequireText = nullptr;
    int SlicesPlayer = 0;
    engine::Text* SlicesPlayerText = nullptr;
    bool IsWin = false;
    bool CanTouch = false;
    engine::AudioClip* SliceSound = nullptr;

    void Start() override;
    void Update() override;
    void OnNewGame();
    void OnStartTouching(engine::Vector2 position);
    // Cuts the picture at the blade of a holder at world x = `knifeX`.
    void Cut(float knifeX);
    bool HasEnded() const { return ended_; }

  private:
    engine::Routine SetUp();
    engine::Routine Clock();
    void Chop();
    void End(bool win);
    bool ended_ = false;
    engine::Subscriptions subs_;
};

// The level's template (registered at "TiktokChallenge/Level_1").
engine::Prefab TikTokChallengeLevel1Template();
// The picture cut: a cucumber drawn in code (or assets/sprites/TikTokChallenge_Cucumber.png).
engine::SpritePtr CucumberPicture();

}  // namespace challenges
