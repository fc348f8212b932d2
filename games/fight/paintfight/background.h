#pragma once
// PaintFight's paint surface: a writable copy of the background picture into which each
// landed bucket stamps its side's splat, pixel by pixel. Red paints the top half (blue's
// side), blue the bottom half (red's side), only in the columns the screen shows. Each
// side's painted pixels are counted as they change colour, so the score never needs a
// walk over the picture.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "framework/game_config.h"

namespace games {

// An integer colour triple (0 to 255 each).
struct PaintFight_RGB {
    int R = 0, G = 0, B = 0;
};

class PaintFight_Background : public engine::Component {
  public:
    // Shows the background; its sprite's texture is the source picture.
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    // Each side's splat shape (their textures are read for opaque pixels).
    engine::SpritePtr RedPaintSprite, BluePaintSprite;
    PaintFight_RGB RedPaintRGB{232, 108, 89};
    PaintFight_RGB BluePaintRGB{93, 114, 218};
    engine::FilterMode FilterMode = engine::FilterMode::Bilinear;
    int BackgroundTextureWidth = 0, BackgroundTextureHeight = 0;  // W and H in pixels
    // The writable copy: W by H, RGBA, rows from the bottom. Its own pixel buffer is the
    // processor-side copy that splats are written into.
    engine::TexturePtr BackgroundTexture2D;
    int PixelPerUnit = 100;
    // The opaque pixels of each splat shape, as offsets from its bottom-left pixel.
    std::vector<engine::Vector2Int> RedPaintPixelList, BluePaintPixelList;
    float Ratio = 0;  // screen width / screen height
    // The columns on screen: MinXPixel <= x < MaxXPixel, always within the picture.
    int MinXPixel = 0, MaxXPixel = 0;
    int TotalRedPixel = 0, TotalBluePixel = 0;  // each side's 100 %
    int SumRedPixel = 0, SumBluePixel = 0;      // painted so far
    engine::AudioClip* PaintEffect = nullptr;

    // Stamps the side's splat for a bucket that landed at `hit` (world units).
    void OnPaint(framework::SideEnum side, engine::Vector2 hit);
    // The opaque pixels (alpha above 128) of a shape, columns outer, rows inner.
    static void GetPaintPixelList(const engine::SpritePtr& paintSprite,
                                  std::vector<engine::Vector2Int>& paintPixelList);

    void Start() override;

  private:
    // Paints one side's splat with its bottom-left pixel at (ox, oy); answers the
    // pixels that changed colour.
    int Stamp(const std::vector<engine::Vector2Int>& list, int ox, int oy, int yMin, int yMax,
              PaintFight_RGB rgb);
    engine::Subscriptions subs_;
};

}  // namespace games
