/*
 * Runs a slicing game in which a tap cuts a strip out of a picture's pixels, under a knife that
 * glides across it. Start hooks up the events and launches SetUp, which makes a working copy of
 * the picture and derives the knife's path and speed from its width. OnNewGame then opens touch
 * and starts the clock, and both the last needed slice and the last second lead to End. SetUp has
 * to run before OnNewGame, because TimeRemaing is 0 until then and a clock started at 0 loses at
 * once. The rest draws a default picture and builds the level's objects.
 */
#include "challenges/ticktock/level_1.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_builder.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/palette.h"
#include "framework/sound_manager.h"

namespace challenges {

using framework::SinglePlayerWinEnum;

static_assert(sizeof(engine::Color32) == 4, "pixels are read and written as RGBA bytes");

namespace {
constexpr int kBlade = static_cast<int>(TikTokChallenge_Level_1::kBladeOffset);
}

void TikTokChallenge_Level_1::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &TikTokChallenge_Level_1::OnNewGame);
    if (auto* tap = TickTockChallenge_TapController::Instance())
        subs_.Add(tap->OnStartTouching, this, &TikTokChallenge_Level_1::OnStartTouching);
    IsWin = false;
    StartCoroutine(SetUp());
}

engine::Routine TikTokChallenge_Level_1::SetUp() {
    co_await engine::NextFrame();
    CanvasWidth = CanvasWidthOf(this);
    engine::SpritePtr picture = CucumberImage ? CucumberImage->GetSprite() : nullptr;
    // Without a picture the width stays 0. The knife then starts at 175, past its limit of -175,
    // so it never moves, and no tap counts as a slice.
    if (!picture || !picture->Texture) {
        engine::Debug::LogError("Slicing level: the picture to cut has no readable texture");
    } else {
        const engine::Texture2D& source = *picture->Texture;
        BackgroundTextureWidth = source.Width();
        BackgroundTextureHeight = source.Height();
        const auto& pixels = source.RawPixels();
        BackgroundPixels.resize(pixels.size() * 4);
        std::memcpy(BackgroundPixels.data(), pixels.data(), BackgroundPixels.size());
        // The cuts go into a copy because CucumberPicture keeps one texture for all its callers.
        // Cutting that one would leave the gaps in the picture for the next run of the level.
        BackgroundTexture2D =
            std::make_shared<engine::Texture2D>(BackgroundTextureWidth, BackgroundTextureHeight);
        BackgroundTexture2D->Filter = FilterMode;
        BackgroundTexture2D->Wrap = engine::TextureWrapMode::Clamp;
        engine::Texture2D::CopyTexture(source, *BackgroundTexture2D);
        CucumberImage->SetSprite(
            engine::Sprite::Create(BackgroundTexture2D,
                                   engine::Rect(0, 0, static_cast<float>(BackgroundTextureWidth),
                                                static_cast<float>(BackgroundTextureHeight)),
                                   {0.5f, 0.5f}, 100));
    }
    // One texture pixel counts as one canvas unit. For a width of 840 the holder starts at 40 -
    // 420 + 135 = -245 and may travel to 245, so the speed is 490 / 25 = 19.6 units a second and
    // the glide lasts as long as the clock.
    const float w = static_cast<float>(BackgroundTextureWidth);
    if (KnifeParentRectTransform)
        KnifeParentRectTransform->SetAnchoredPosition({DeltaX - w / 2 + kBladeOffset, 0});
    Velocity =
        TotalTime > 0 ? (w - 2 * DeltaX - 2 * kBladeOffset) / static_cast<float>(TotalTime) : 0;
    TimeRemaing = TotalTime;
    SlicesRequire = engine::Random::Range(60, 91);
    SlicesPlayer = 0;
    if (SlicesRequireText)
        SlicesRequireText->SetText(engine::Format("Slices require: {0}", SlicesRequire));
    if (SlicesPlayerText) SlicesPlayerText->SetText(std::to_string(SlicesPlayer));
    if (TimeText) TimeText->SetText(engine::Format("00:{0}", TimeRemaing));
}

void TikTokChallenge_Level_1::OnNewGame() {
    // An ended level must not reopen: going on would switch CanTouch back on, and the knife would
    // glide and cut again.
    if (ended_) return;
    // Touch first: a clock with no time ends the level at once, and taps after the end
    // must change nothing.
    CanTouch = true;
    StartCoroutine(Clock());
}

engine::Routine TikTokChallenge_Level_1::Clock() {
    if (TimeRemaing <= 0) {
        End(false);
        co_return;
    }
    while (!ended_) {
        co_await engine::Wait(1);
        // A win can come during the wait. Without this second check the label would lose one more
        // second after the level was won.
        if (ended_) co_return;
        --TimeRemaing;
        if (TimeText) TimeText->SetText(ClockText(TimeRemaing));
        if (TimeRemaing <= 0) {
            End(false);
            co_return;
        }
    }
}

void TikTokChallenge_Level_1::Update() {
    // The glide shares its switch with the taps, so the knife waits for OnNewGame and freezes as
    // soon as End clears CanTouch.
    if (!CanTouch || IsWin || !KnifeParentRectTransform) return;
    const float limit = static_cast<float>(BackgroundTextureWidth) / 2 - DeltaX - kBladeOffset;
    engine::Vector2 p = KnifeParentRectTransform->AnchoredPosition();
    if (p.x < limit) {
        // It stops at its limit, so the last cut falls at column W - DeltaX - 1.
        p.x = std::min(p.x + Velocity * engine::Time::DeltaTime(), limit);
        KnifeParentRectTransform->SetAnchoredPosition(p);
    }
}

void TikTokChallenge_Level_1::OnStartTouching(engine::Vector2) {
    // The position of the tap plays no part; where the cut falls depends only on where the knife
    // is at that moment.
    if (!CanTouch) return;
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(SliceSound, 1, 1, -1, "");
    if (KnifeParentRectTransform) Cut(KnifeParentRectTransform->Position().x);
    const float half = static_cast<float>(BackgroundTextureWidth) / 2;
    // A level without a holder counts as having its knife in the middle, so taps still score there
    // although nothing is cut.
    const float x = KnifeParentRectTransform ? KnifeParentRectTransform->AnchoredPosition().x : 0;
    if (x > -half && x < half) {
        ++SlicesPlayer;
        if (SlicesPlayerText) SlicesPlayerText->SetText(std::to_string(SlicesPlayer));
        // Equality is enough: the count rises by one per tap, and End clears CanTouch, so no later
        // tap can step past the goal.
        if (SlicesPlayer == SlicesRequire) {
            IsWin = true;
            End(true);
        }
    }
    // This comes after End, so the winning tap still shows its chop.
    Chop();
}

void TikTokChallenge_Level_1::Chop() {
    if (!KnifeRectTransform) return;
    // A tap during a chop must first put the knife back at rest. The yoyo returns to where it
    // began, so a chop started at y = -150 would end there and leave the knife hanging low.
    if (KnifeTween.IsActive()) {
        KnifeTween.Kill();
        KnifeRectTransform->SetAnchoredPosition({0, 0});
    }
    KnifeTween = engine::Tween::LocalMoveY(KnifeRectTransform, -300, 0.05f)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(2, engine::LoopType::Yoyo)
                     .OnComplete([this] { KnifeTween = engine::Tween(); });
}

void TikTokChallenge_Level_1::Cut(float knifeX) {
    const int w = BackgroundTextureWidth, h = BackgroundTextureHeight;
    // Covers a tap before SetUp has filled the buffer and a level without a picture. The product
    // is taken in size_t so that a large picture can't overflow int.
    if (w <= 0 || h <= 0 || !BackgroundTexture2D ||
        BackgroundPixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return;
    // World x = 0 is taken as the middle column of the picture, so the picture has to be centred
    // there. For a holder at -245 canvas units, v is 420 - 245 = 175 and c becomes 310.
    const float v = static_cast<float>(w) / 2 + knifeX * CanvasUnitsPerWorldX(CanvasWidth);
    if (!std::isfinite(v)) return;
    // Converting a float that doesn't fit in an int is undefined, hence the finite check and the
    // clamp before the cast.
    const int c = static_cast<int>(std::clamp(v, -1e6f, 1e6f)) + kBlade;
    // Only columns inside the picture are ever written: a layout, a canvas scale or a
    // screen shape other than the one the level was made for can put the blade beside it.
    const size_t row = static_cast<size_t>(w) * 4;
    // The part left of the blade slides one pixel left and its first column is lost. With c = 310,
    // columns 1 to 307 move to 0 to 306, and then 307 to 309 are cleared. The shift has to come
    // first, or column 306 would take an already cleared pixel and the gap would be four wide. A
    // second cut at the same column does widen the gap in just that way, by one.
    if (c - 3 > 0) {
        // Column j takes column j + 1, for j = 0 .. c - 4 (and never past the last column).
        const int last = std::min(c - 4, w - 2);
        if (last >= 0)
            for (int y = 0; y < h; ++y) {
                uint8_t* r = BackgroundPixels.data() + static_cast<size_t>(y) * row;
                // Source and target overlap in all but one pixel, which memmove allows and memcpy
                // does not.
                std::memmove(r, r + 4, static_cast<size_t>(last + 1) * 4);
            }
    }
    // The bounds may cross, and then nothing is cleared: c = -5 gives 0 to -6. With c = 900 the
    // whole picture still shifts by one, but no gap opens.
    const int from = std::max(c - 3, 0), to = std::min(c - 1, w - 1);
    for (int y = 0; y < h; ++y)
        for (int x = from; x <= to; ++x)
            BackgroundPixels[static_cast<size_t>(y) * row + static_cast<size_t>(x) * 4 + 3] = 0;
    // The buffer holds the state of the picture from cut to cut; the texture is refilled from it
    // whole each time and never read back.
    BackgroundTexture2D->LoadRawTextureData(BackgroundPixels.data(), BackgroundPixels.size());
    BackgroundTexture2D->Apply();
}

void TikTokChallenge_Level_1::End(bool win) {
    // The clock sees `ended_` at its next second and stops there.
    CanTouch = false;
    // Apart from its initial value, `ended_` is touched only through this call, which both
    // outcomes share.
    RaiseLevelResultOnce(this, ended_, win ? SinglePlayerWinEnum::Win : SinglePlayerWinEnum::Lose);
}

// ---- the template ----------------------------------------------------------------------

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

constexpr int kPictureW = 840, kPictureH = 180;

// A cucumber lying across the picture: a dark green skin with lighter stripes and
// speckles, round ends, and nothing around it.
engine::TexturePtr DrawCucumber() {
    auto tex = std::make_shared<engine::Texture2D>(kPictureW, kPictureH);
    tex->Name = "TikTokChallenge_Cucumber";
    const Color skin = Color::Hex("#2F7D32"), stripe = Color::Hex("#5BAE4A"),
                speck = Color::Hex("#C9E8A6");
    // The radius is 84 in a picture 180 high, which leaves a clear margin of 6 pixels above and
    // below.
    const float r = kPictureH / 2.0f - 6;
    const float cy = kPictureH / 2.0f;
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x) {
            // Distance to the segment between the two end centres: inside the capsule?
            const float cx = std::clamp(static_cast<float>(x), r + 6, kPictureW - r - 6);
            // Between columns 90 and 750 dx is 0 and only the height counts; beyond them the ends
            // become round. In the middle row, x = 0 is 90 away from the centre and stays clear,
            // while x = 10 is 80 away and gets painted.
            const float dx = x - cx, dy = y - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) {
                tex->SetPixel(x, y, Color(0, 0, 0, 0));
                continue;
            }
            // Slanted bands 22 pixels high, every third one light: in column 0, rows 0 to 21 are
            // stripe, 22 to 65 skin, and 66 starts the next stripe.
            Color c =
                (static_cast<int>(std::floor((y + 0.35f * x) / 22.0f)) % 3 == 0) ? stripe : skin;
            // A fixed pattern instead of random numbers, so the picture comes out the same each
            // time. It hits one pixel in 97 along a row.
            if (((x * 73 + y * 151) % 97) == 0) c = speck;
            // Lighter along the top, as if lit from above.
            const float shade = 0.82f + 0.25f * (y / static_cast<float>(kPictureH));
            // The factor grows from 0.82 in the bottom row to about 1.07 in the top one, so bright
            // channels need the cap at 1.
            c = Color(std::min(1.0f, c.r * shade), std::min(1.0f, c.g * shade),
                      std::min(1.0f, c.b * shade), 1);
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return tex;
}
}  // namespace

engine::SpritePtr CucumberPicture() {
    static engine::TexturePtr tex;
    // The texture is loaded or drawn on the first call only; later calls wrap the same one in a
    // new sprite.
    if (!tex) tex = engine::Sprite::LoadArt("TikTokChallenge_Cucumber");
    if (!tex) tex = DrawCucumber();
    return Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(tex->Width()),
                                            static_cast<float>(tex->Height())));
}

engine::Prefab TikTokChallengeLevel1Template() {
    engine::AudioClip* slice = engine::AudioClip::Load("TikTokChallenge_Slice", 0.12f);
    return engine::Prefab{
        "TikTokChallenge_Level_1", [slice](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TikTokChallenge_Level_1");
            s.Panel(root, "Table", Color::Hex("#E9D3AE")).Raycast(false);
            Ui board =
                s.Image(root, "Board",
                        Sprite::Named("CuttingBoard", {1000, 420}, SpriteShape::Rounded),
                        {1000, 420}, Color::Hex("#B9814F"));
            // The board's x has to stay 0, since Cut takes world x = 0 for the middle of the
            // picture. Its height is free.
            board.Pos(0, -120).Raycast(false);
            engine::SpritePtr picture = CucumberPicture();
            Ui cucumber = s.Image(board, "Cucumber", picture, picture->Size());
            cucumber.Raycast(false);

            // The holder travels; the knife inside it chops. Its blade's edge lies
            // kBladeOffset units right of the holder's anchor, above the picture at rest and
            // through it at the bottom of a chop.
            Ui holder = s.Empty(board, "KnifeHolder").Size(10, 10);
            Ui knife = s.Empty(holder, "Knife").Size(10, 10);
            const float bladeX = TikTokChallenge_Level_1::kBladeOffset;
            // For a picture 180 high the edge rests at 114 above the board's centre. A chop of 300
            // takes it to -186, well below the picture's lower edge at -90.
            const float bladeBottom = picture->Size().y / 2 + 24;
            s.Image(knife, "Blade", Sprite::Named("KnifeBlade", {26, 300}), {26, 300},
                    Color::Hex("#DDE3EA"))
                .Pivot({0.5f, 0})
                .Pos(bladeX, bladeBottom)
                .Raycast(false);
            s.Image(knife, "Handle",
                    Sprite::Named("KnifeHandle", {46, 140}, SpriteShape::Rounded), {46, 140},
                    Color::Hex("#5B3A24"))
                .Pivot({0.5f, 0})
                .Pos(bladeX, bladeBottom + 300)
                .Raycast(false);

            const Color ink = framework::kInk;
            Ui time = s.Text(root, "TimeText", "00:25", 120, ink);
            time.Anchor({0.5f, 1}).Pos(0, -140).Size(700, 160);
            Ui require = s.Text(root, "SlicesRequireText", "", 64, ink);
            require.Anchor({0.5f, 1}).Pos(0, -290).Size(900, 100);
            Ui done = s.Text(root, "SlicesPlayerText", "0", 150, framework::kRedSide);
            done.Pos(0, -480).Size(600, 190);
            s.Text(root, "HintText", "Tap anywhere to slice!", 52, ink)
                .Anchor({0.5f, 0})
                .Pos(0, 160)
                .Size(900, 90);

            auto* level = root.Add<TikTokChallenge_Level_1>();
            level->CucumberImage = cucumber.Get<engine::Image>();
            level->KnifeParentRectTransform = holder.Rect();
            level->KnifeRectTransform = knife.Rect();
            level->TimeText = time.Get<engine::Text>();
            level->SlicesRequireText = require.Get<engine::Text>();
            level->SlicesPlayerText = done.Get<engine::Text>();
            level->SliceSound = slice;
            return root.Go();
        }};
}

}  // namespace challenges
