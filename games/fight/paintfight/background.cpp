/*
 * Keeps a paintable copy of the background and scores each side by how much of its target half it
 * has covered. Start measures the visible columns, copies the picture, turns both splat shapes
 * into lists of pixel offsets and only then subscribes to the manager's paint event. Each event
 * converts the hit point to pixels, stamps the side's list, adds the newly covered pixels to a
 * running sum and sends the percentage to the manager.
 */
#include "games/fight/paintfight/background.h"

#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "framework/sound_manager.h"
#include "games/fight/paintfight/game_manager.h"

namespace games {

using engine::Vector2;
using engine::Vector2Int;
using framework::SideEnum;

// Offsets count from the corner of the sprite's rectangle, not of its texture, so a shape cut from
// a larger sheet works too. Only pixels with alpha above 128 are kept. Clearing first means a
// missing picture leaves an empty list.
void PaintFight_Background::GetPaintPixelList(const engine::SpritePtr& paintSprite,
                                              std::vector<Vector2Int>& paintPixelList) {
    paintPixelList.clear();
    if (!paintSprite || !paintSprite->Texture) {
        engine::Debug::LogWarning("PaintFight: a splat shape has no picture; it paints nothing");
        return;
    }
    const engine::Texture2D& tex = *paintSprite->Texture;
    const engine::Rect r = paintSprite->TextureRect;
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (tex.GetPixel32(x0 + x, y0 + y).a > 128) paintPixelList.push_back({x, y});
}

void PaintFight_Background::Start() {
    engine::SpritePtr source = SelfSpriteRenderer ? SelfSpriteRenderer->GetSprite() : nullptr;
    if (!source || !source->Texture) {
        engine::Debug::LogError("PaintFight: the background has no picture to paint on");
        return;
    }
    const engine::Texture2D& picture = *source->Texture;
    const int W = picture.Width(), H = picture.Height();
    BackgroundTextureWidth = W;
    BackgroundTextureHeight = H;
    Ratio =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The columns the screen shows. A screen wider than the picture's shape would reach
    // past its edges: the columns stop at the picture, and 100 % is the columns there
    // are, so it stays reachable.
    int b = static_cast<int>(Ratio * static_cast<float>(H));
    if (b > W) b = W;
    // With a picture of 1200 by 2000 and a ratio of 0.5, b is 1000 and c is 100: columns 100 to
    // 1099 count, and each side's total is 1000 * 2000 / 2 = 1000000.
    const int c = (W - b) / 2;
    MinXPixel = c;
    MaxXPixel = W - c;
    TotalRedPixel = TotalBluePixel = (b * H) / 2;

    BackgroundTexture2D = std::make_shared<engine::Texture2D>(W, H);
    BackgroundTexture2D->Name = "PaintFight_Surface";
    BackgroundTexture2D->Filter = FilterMode;
    BackgroundTexture2D->Wrap = engine::TextureWrapMode::Clamp;
    // Splats go onto this copy, so the source picture stays unpainted.
    engine::Texture2D::CopyTexture(picture, *BackgroundTexture2D);
    SelfSpriteRenderer->SetSprite(engine::Sprite::Create(
        BackgroundTexture2D, engine::Rect(0, 0, static_cast<float>(W), static_cast<float>(H)),
        {0.5f, 0.5f}, 100));

    GetPaintPixelList(RedPaintSprite, RedPaintPixelList);
    GetPaintPixelList(BluePaintSprite, BluePaintPixelList);
    if (auto* gm = PaintFight_GameManager::Instance())
        subs_.Add(gm->OnPaint, this, &PaintFight_Background::OnPaint);
}

int PaintFight_Background::Stamp(const std::vector<Vector2Int>& list, int ox, int oy, int yMin,
                                 int yMax, PaintFight_RGB rgb) {
    engine::Texture2D::PixelPainter surface = BackgroundTexture2D->Paint();
    const engine::Color32 paint(static_cast<uint8_t>(rgb.R), static_cast<uint8_t>(rgb.G),
                                static_cast<uint8_t>(rgb.B), 255);
    int painted = 0;
    for (const Vector2Int d : list) {
        const int x = ox + d.x, y = oy + d.y;
        // The window lies within the texture, so this keeps Get and Set in range as well as
        // stopping a splat at the midline.
        if (x < MinXPixel || x >= MaxXPixel || y < yMin || y >= yMax) continue;
        const engine::Color32 now = surface.Get(x, y);
        // Skipping pixels that already have this colour keeps overlapping splats from being
        // counted twice.
        if (now.r == paint.r && now.g == paint.g && now.b == paint.b) continue;
        surface.Set(x, y, paint);
        ++painted;
    }
    return painted;
}

void PaintFight_Background::OnPaint(SideEnum side, Vector2 hit) {
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(PaintEffect, 1, 1, -1, "");
    if (!BackgroundTexture2D) return;
    const int W = BackgroundTextureWidth, H = BackgroundTextureHeight;
    const engine::Vector3 at = transform()->Position();
    const float ppu = static_cast<float>(PixelPerUnit);
    Vector2 corner = hit;  // the splat's bottom-left corner
    if (side == SideEnum::Blue) {
        // A blue splat has its top-right corner at the hit point.
        const engine::TexturePtr shape = BluePaintSprite ? BluePaintSprite->Texture : nullptr;
        const float wb = shape ? static_cast<float>(shape->Width()) : 0;
        const float hb = shape ? static_cast<float>(shape->Height()) : 0;
        // A 200 by 200 shape with its hit point at (1, 2) gets the corner (-1, 0).
        corner -= Vector2(wb / 100, hb / 100);
    } else if (side != SideEnum::Red) {
        return;
    }
    // The sprite's pivot is its middle, hence the added half size: at 100 pixels per unit, on a
    // 1200-wide picture centred at 0, x 1 becomes pixel 700.
    const int ox = engine::Mathf::RoundToInt((corner.x - at.x) * ppu) + W / 2;
    const int oy = engine::Mathf::RoundToInt((corner.y - at.y) * ppu) + H / 2;
    auto* gm = PaintFight_GameManager::Instance();
    if (side == SideEnum::Red) {
        // Red paints only the upper half and blue only the lower, so neither sum has to be reduced
        // for the other's paint.
        SumRedPixel += Stamp(RedPaintPixelList, ox, oy, H / 2, H, RedPaintRGB);
    } else {
        SumBluePixel += Stamp(BluePaintPixelList, ox, oy, 0, H / 2, BluePaintRGB);
    }
    BackgroundTexture2D->Apply();
    const int sum = side == SideEnum::Red ? SumRedPixel : SumBluePixel;
    const int total = side == SideEnum::Red ? TotalRedPixel : TotalBluePixel;
    const float share = total > 0 ? static_cast<float>(sum) / static_cast<float>(total) : 0.0f;
    // The cast drops the fraction, so 99.9 % scores 99.
    if (gm) gm->SetScore(side, static_cast<int>(share * 100.0f));
}

}  // namespace games
