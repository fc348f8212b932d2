#pragma once
// Writable RGBA8 textures and the sprites cut from them.
//
// Pixels are stored with the rows from the bottom (row 0 is the lowest), as game code
// that reads and writes them expects. What is drawn is the state at the last Apply.
// A sprite without a texture is drawn as its placeholder look (shape, colour, label),
// so every scene is legible without art.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(Color c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

enum class FilterMode { Point, Bilinear, Trilinear };

// A block of pixels: columns XMin <= x < XMax, rows YMin <= y < YMax (rows from the
// bottom). Empty when it holds no pixel.
struct PixelBlock {
    int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    bool Empty() const { return XMax <= XMin || YMax <= YMin; }
    int Width() const { return Empty() ? 0 : XMax - XMin; }
    int Height() const { return Empty() ? 0 : YMax - YMin; }
    // Grows to hold the pixel (x, y), or the other block.
    void Add(int x, int y) {
        if (Empty()) {
            *this = {x, y, x + 1, y + 1};
            return;
        }
        XMin = x < XMin ? x : XMin;
        YMin = y < YMin ? y : YMin;
        XMax = x >= XMax ? x + 1 : XMax;
        YMax = y >= YMax ? y + 1 : YMax;
    }
    void Add(const PixelBlock& o) {
        if (o.Empty()) return;
        if (Empty()) {
            *this = o;
            return;
        }
        XMin = o.XMin < XMin ? o.XMin : XMin;
        YMin = o.YMin < YMin ? o.YMin : YMin;
        XMax = o.XMax > XMax ? o.XMax : XMax;
        YMax = o.YMax > YMax ? o.YMax : YMax;
    }
    bool operator==(const PixelBlock&) const = default;
};
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class TextureFormat { RGBA32 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::string Name;
    FilterMode Filter = FilterMode::Bilinear;
    TextureWrapMode Wrap = TextureWrapMode::Clamp;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Out-of-range coordinates are clamped (or wrapped, with Repeat).
    Color GetPixel(int x, int y) const;
    // The written pixel as bytes (coordinates clamped or wrapped like GetPixel).
    Color32 GetPixel32(int x, int y) const { return pixels_[static_cast<size_t>(Index(x, y))]; }
    // Writes one pixel; a pixel outside the texture is ignored. Painting code calls
    // this per pixel, so it stays inline and only widens the written block.
    void SetPixel32(int x, int y, Color32 c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        if (shared_) Unshare();
        pixels_[static_cast<size_t>(y * width_ + x)] = c;
        written_.Add(x, y);
    }
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, Color c);
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    // The whole texture, or a block; too few colours change nothing (logged).
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const { return pixels_; }
    void SetPixels32(const std::vector<Color32>& colors);
    // Raw RGBA bytes, rows from the bottom.
    void LoadRawTextureData(const uint8_t* data, size_t size);
    const std::vector<Color32>& RawPixels() const { return pixels_; }
    // Paints many pixels in one go, without the per-call wrapping of GetPixel: Get and
    // Set at texture coordinates (outside the texture Get gives clear and Set does
    // nothing). What was set counts as written when the painter goes.
    class PixelPainter {
      public:
        PixelPainter(const PixelPainter&) = delete;
        PixelPainter& operator=(const PixelPainter&) = delete;
        ~PixelPainter() { tex_->written_.Add(set_); }
        bool Inside(int x, int y) const {
            return static_cast<unsigned>(x) < static_cast<unsigned>(w_) &&
                   static_cast<unsigned>(y) < static_cast<unsigned>(h_);
        }
        Color32 Get(int x, int y) const {
            return Inside(x, y) ? px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]
                                : Color32{};
        }
        void Set(int x, int y, Color32 c) {
            if (!Inside(x, y)) return;
            px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = c;
            set_.Add(x, y);
        }

      private:
        friend class Texture2D;
        explicit PixelPainter(Texture2D& t) : tex_(&t), px_(t.Writable()), w_(t.width_), h_(t.height_) {}
        Texture2D* tex_;
        Color32* px_;
        int w_, h_;
        PixelBlock set_;
    };
    PixelPainter Paint() { return PixelPainter(*this); }

    // Makes the written pixels the drawn ones. Only the block written since the last
    // Apply is copied, so painting a small part of a large picture costs that part.
    void Apply();
    // The block written since the last Apply (empty when none).
    const PixelBlock& WrittenBlock() const { return written_; }
    // What is drawn (the pixels at the last Apply or copy).
    const std::vector<Color32>& AppliedPixels() const { return shared_ ? pixels_ : applied_; }
    unsigned Version() const { return version_; }
    // For a renderer that holds a copy of the drawn pixels as they were at `version`:
    // true, with the block that has changed since (empty: nothing), when the texture
    // can tell; false when the whole texture must be taken again. TookDrawnPixels
    // marks the current drawn state as the one a renderer holds now.
    bool DrawnChangesSince(unsigned version, PixelBlock* changed) const;
    void TookDrawnPixels() const;
    unsigned long long Id() const { return id_; }

    // Copies a whole texture (same size) or a block, both the written and the drawn pixels.
    static bool CopyTexture(const Texture2D& src, Texture2D& dst);
    static bool CopyTexture(const Texture2D& src, int srcX, int srcY, int w, int h, Texture2D& dst,
                            int dstX, int dstY);

    // A picture of `pixels` (width x height, rows from the bottom), drawn as it is; null
    // when the count is not width x height. Loaded art is made this way. Its written and
    // drawn pixels are one copy, so a picture costs its pixels once; a later write takes
    // the drawn copy back first, so nothing it writes shows before its Apply.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<Color32> pixels);

    // PNG files (libpng). Load gives null and a reason on failure.
    static std::shared_ptr<Texture2D> LoadPng(const std::string& path, std::string* error = nullptr);
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    int Index(int x, int y) const;
    PixelBlock Whole() const { return {0, 0, width_, height_}; }
    // Every pixel written: the next Apply copies them all.
    void WroteAll() { written_ = Whole(); }
    // The drawn pixels changed in `block` outside Apply.
    void DrawnChanged(const PixelBlock& block);
    // The drawn pixels as their own copy again, before a write (see FromPixels).
    void Unshare();
    Color32* Writable() {
        if (shared_) Unshare();
        return pixels_.data();
    }
    int width_, height_;
    std::vector<Color32> pixels_;
    std::vector<Color32> applied_;  // empty while shared_: the drawn pixels are pixels_
    bool shared_ = false;
    unsigned version_ = 1;
    unsigned long long id_;
    PixelBlock written_;
    // The drawn pixels changed in drawnChanges_ since the drawn state of version
    // drawnBase_ (the one a renderer last took).
    mutable PixelBlock drawnChanges_;
    mutable unsigned drawnBase_ = 0;
};
using TexturePtr = std::shared_ptr<Texture2D>;

// Writes RGBA rows (top row first) as a PNG.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaTopDown,
              std::string* error = nullptr);

enum class SpriteShape { Rect, Circle, Rounded };

struct SpriteBorder {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;  // in pixels, for sliced drawing
    bool IsZero() const { return Left == 0 && Bottom == 0 && Right == 0 && Top == 0; }
};

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
public:
    std::string Name;
    TexturePtr Texture;           // null: drawn as the placeholder look
    Rect TextureRect;             // pixels inside the texture
    Vector2 Pivot{0.5f, 0.5f};    // fraction of the rectangle
    float PixelsPerUnit = 100;
    SpriteBorder Border;
    // Placeholder look.
    SpriteShape Shape = SpriteShape::Rect;
    Color LookColor = Color::white();
    std::string Label;
    Vector2 PixelSize{100, 100};  // native size without a texture

    // Size in pixels (native size).
    Vector2 Size() const { return Texture ? TextureRect.size() : PixelSize; }
    // Size in world units.
    Vector2 WorldSize() const { return Size() / (PixelsPerUnit > 0 ? PixelsPerUnit : 100); }
    bool HasTexture() const { return static_cast<bool>(Texture); }

    static SpritePtr Create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 100, SpriteBorder border = {});
    static SpritePtr Placeholder(std::string name, Vector2 pixelSize,
                                 SpriteShape shape = SpriteShape::Rect,
                                 Color color = Color::white(), std::string label = "");
    // The art of NAME (see LoadArt, drawn at pixelSize when it is an SVG), else the
    // placeholder look.
    static SpritePtr Named(const std::string& name, Vector2 pixelSize,
                           SpriteShape shape = SpriteShape::Rect, Color color = Color::white(),
                           std::string label = "");
    // The texture of assets/art/NAME.svg rasterised at pixelSize (a zero size: the
    // drawing's own size), else assets/sprites/NAME.png at its own size, else null.
    // Cached per name and size; a name with no art, or whose file cannot be drawn, is
    // logged once.
    static TexturePtr LoadArt(const std::string& name, Vector2 pixelSize = {0, 0});
    // Forgets the cached art and the record below.
    static void ClearArtCache();

    // Every name asked for since the last ClearArtCache, and where its art came from.
    enum class ArtSource { Placeholder, Svg, Png };
    struct ArtUse {
        std::string Name;
        ArtSource Source = ArtSource::Placeholder;
    };
    // Sorted by name; a name asked for at several sizes is listed once (its last answer).
    static std::vector<ArtUse> ArtUsed();
};

}  // namespace engine
