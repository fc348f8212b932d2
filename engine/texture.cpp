/*
 * Keeps pixel data in two states, written and drawn, and turns art files into textures and
 * sprites. Writes go to pixels_ and widen written_; Apply copies that block to applied_, records
 * it in drawnChanges_ and raises version_, from which a renderer can tell what to take again.
 * Loaded pictures start with one shared copy for both states, so every write path must call
 * Unshare before it changes a pixel. Sprite::Named asks LoadArt for an SVG, then a PNG, and keeps
 * the placeholder look when neither loads. The art cache and its record of sources are shared by
 * the whole process and guarded by g_artMutex.
 */
#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

namespace {
// Atomic, so textures made on different threads still get different ids.
std::atomic<unsigned long long> g_nextTextureId{1};

// Clamps first, so values outside 0 to 1 cannot wrap around in the byte; 0.5 gives 127.5 and
// rounds to 128.
uint8_t Byte(float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); }

// Maps any coordinate into 0 to n-1. With n = 4, Repeat sends -1 to 3 and Clamp sends it to 0.
// Mirror works in a period of 8 and repeats the edge pixel: 4 gives 3, 5 gives 2, and -1 becomes 7
// and then 0. The remainder of a negative number is negative in C++, hence the corrections after
// each %.
int WrapCoord(int v, int n, TextureWrapMode mode) {
    if (n <= 0) return 0;
    switch (mode) {
        case TextureWrapMode::Repeat:
            v %= n;
            return v < 0 ? v + n : v;
        case TextureWrapMode::Mirror: {
            int p = 2 * n;
            v %= p;
            if (v < 0) v += p;
            return v < n ? v : p - 1 - v;
        }
        case TextureWrapMode::Clamp:
        default:
            return v < 0 ? 0 : (v >= n ? n - 1 : v);
    }
}
}  // namespace

Color32 Color32::From(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The format and mip arguments have no effect, and sizes below 1 become 1. Both pixel copies start
// opaque white, so the texture can be drawn before its first Apply.
Texture2D::Texture2D(int width, int height, TextureFormat, bool)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(g_nextTextureId++) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(255, 255, 255, 255));
    applied_ = pixels_;
}

int Texture2D::Index(int x, int y) const {
    return WrapCoord(y, height_, Wrap) * width_ + WrapCoord(x, width_, Wrap);
}

Color Texture2D::GetPixel(int x, int y) const { return pixels_[static_cast<size_t>(Index(x, y))].ToColor(); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half coordinates, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5,
    // an equal mix of columns 1 and 2. At u = 0, fx is -0.5 and floor gives column -1, which
    // GetPixel resolves by the wrap mode; a plain cast would give 0 and a negative weight.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

// Rows come lowest first, and parts of the block outside the texture are filled by the wrap mode.
// The colours are the written ones, applied or not.
std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    if (w <= 0 || h <= 0) return out;
    out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
    // Checked before the first write, so a refused call changes nothing. Surplus colours are
    // ignored, and pixels that fall outside the texture are dropped by SetPixel32 rather than
    // wrapped as in GetPixels.
    if (w <= 0 || h <= 0 || colors.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        Debug::LogError(Format("Texture2D.SetPixels: {0} colours for a {1}x{2} block", colors.size(), w, h));
        return;
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, colors[static_cast<size_t>(j * w + i)]);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() < pixels_.size()) {
        Debug::LogError(Format("Texture2D.SetPixels32: {0} colours for {1} pixels", colors.size(), pixels_.size()));
        return;
    }
    // Called for its side effect: it splits a shared picture. Without it the new colours would be
    // drawn before Apply, because AppliedPixels would still return pixels_.
    Writable();
    std::copy(colors.begin(), colors.begin() + static_cast<long>(pixels_.size()), pixels_.begin());
    WroteAll();
}

void Texture2D::LoadRawTextureData(const uint8_t* data, size_t size) {
    if (!data || size < pixels_.size() * 4) {
        Debug::LogError(Format("Texture2D.LoadRawTextureData: {0} bytes for {1} pixels", size, pixels_.size()));
        return;
    }
    // Writable splits a shared picture before the bytes are overwritten; bytes beyond the
    // texture's size are ignored.
    std::memcpy(Writable(), data, pixels_.size() * 4);
    WroteAll();
}

// Copies the written block to the drawn pixels. A PixelPainter reports its block only when it is
// destroyed, so it must go before Apply for its pixels to be counted. With nothing written no
// pixel is copied, but the version still rises.
void Texture2D::Apply() {
    const PixelBlock b = written_;
    if (shared_) {
        // Nothing was written since the drawn pixels became the written ones.
    } else if (b == Whole()) {
        applied_ = pixels_;
    } else {
        for (int y = b.YMin; y < b.YMax; ++y) {
            // Copies one row's part of the block: with width 10 and a block of columns 2 to 4, row
            // 3 starts at index 32 and 3 pixels are copied.
            const size_t at = static_cast<size_t>(y * width_ + b.XMin);
            std::memcpy(&applied_[at], &pixels_[at], static_cast<size_t>(b.Width()) * sizeof(Color32));
        }
    }
    written_ = {};
    DrawnChanged(b);
    ++version_;
}

static_assert(sizeof(Color32) == 4, "pictures are read as packed RGBA bytes");

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, std::vector<Color32> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return nullptr;
    // Made at 1x1 so that no full-size white buffers are filled only to be replaced; the real size
    // and pixels are put in directly.
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->width_ = width;
    tex->height_ = height;
    tex->pixels_ = std::move(pixels);
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<Color32>().swap(tex->applied_);
    tex->shared_ = true;
    tex->DrawnChanged(tex->Whole());
    ++tex->version_;
    return tex;
}

// Must run before the write, while pixels_ still equals what is drawn; afterwards applied_ keeps
// that picture until the next Apply.
void Texture2D::Unshare() {
    applied_ = pixels_;
    shared_ = false;
}

// Blocks add up to one bounding rectangle: corners (0,0)-(2,2) and (8,8)-(10,10) become
// (0,0)-(10,10), so a renderer may take more pixels than changed, but not fewer.
void Texture2D::DrawnChanged(const PixelBlock& block) {
    drawnChanges_.Add(block);
}

bool Texture2D::DrawnChangesSince(unsigned version, PixelBlock* changed) const {
    // Only one base version is remembered. A renderer holding another version gets false and must
    // take the whole texture; so does one asking with version 1 on a new texture, since drawnBase_
    // starts at 0.
    if (version != drawnBase_) return false;
    if (changed) *changed = drawnChanges_;
    return true;
}

// Call it once the renderer has copied the current drawn pixels; calling it earlier would lose the
// changes it has not yet taken. It is const, and so the fields it resets are mutable.
void Texture2D::TookDrawnPixels() const {
    drawnBase_ = version_;
    drawnChanges_ = {};
}

bool Texture2D::CopyTexture(const Texture2D& src, Texture2D& dst) {
    if (src.width_ != dst.width_ || src.height_ != dst.height_) {
        Debug::LogError(Format("CopyTexture: sizes differ ({0}x{1} to {2}x{3})", src.width_, src.height_,
                               dst.width_, dst.height_));
        return false;
    }
    dst.pixels_ = src.pixels_;
    dst.applied_ = src.AppliedPixels();
    // The copy now has its own applied_, even when the source shares one buffer.
    dst.shared_ = false;
    // What was written to the source and not yet applied is pending in the copy too.
    dst.written_ = src.written_;
    dst.DrawnChanged(dst.Whole());
    ++dst.version_;
    return true;
}

bool Texture2D::CopyTexture(const Texture2D& src, int sx, int sy, int w, int h, Texture2D& dst, int dx,
                            int dy) {
    // A block that reaches outside either texture is refused whole, not clipped.
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > src.width_ || sy + h > src.height_ || dx < 0 ||
        dy < 0 || dx + w > dst.width_ || dy + h > dst.height_) {
        Debug::LogError("CopyTexture: the block lies outside a texture");
        return false;
    }
    // A shared destination has an empty applied_, so it must be filled before the loop writes into
    // it by index.
    if (dst.shared_) dst.Unshare();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            size_t s = static_cast<size_t>((sy + j) * src.width_ + sx + i);
            size_t d = static_cast<size_t>((dy + j) * dst.width_ + dx + i);
            dst.pixels_[d] = src.pixels_[s];
            dst.applied_[d] = src.AppliedPixels()[s];
        }
    const PixelBlock block{dx, dy, dx + w, dy + h};
    // Pending source writes may lie inside the block, so the whole block is marked without testing
    // for overlap. At worst the next Apply copies some pixels that are already equal.
    if (!src.written_.Empty()) dst.written_.Add(block);
    dst.DrawnChanged(block);
    ++dst.version_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        if (error) *error = Format("cannot read PNG {0}: {1}", path, img.message);
        return nullptr;
    }
    // Set between the two read calls, this makes libpng convert whatever the file holds to 8-bit
    // RGBA, the layout of Color32.
    img.format = PNG_FORMAT_RGBA;
    // The size comes from the file and is checked before the buffer is allocated; at the limit of
    // 16384 a side the pixels take 1 GiB.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        if (error) *error = Format("PNG {0} has an unusable size", path);
        return nullptr;
    }
    std::vector<Color32> buf(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    // A negative row stride stores the bottom row first, as textures keep them.
    if (!png_image_finish_read(&img, nullptr, buf.data(), -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img)),
                               nullptr)) {
        if (error) *error = Format("cannot decode PNG {0}: {1}", path, img.message);
        png_image_free(&img);
        return nullptr;
    }
    auto tex = FromPixels(static_cast<int>(img.width), static_cast<int>(img.height), std::move(buf));
    tex->Name = path;
    return tex;
}

// The rows must be packed without gaps, width * 4 bytes each: the stride of 0 tells libpng so.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaTopDown, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgbaTopDown, 0, nullptr)) {
        if (error) *error = Format("cannot write PNG {0}: {1}", path, img.message);
        return false;
    }
    return true;
}

bool Texture2D::SavePng(const std::string& path, std::string* error) const {
    // Turns the rows over for WritePng: in a texture 3 high, row 0 goes to file row 2. It saves
    // the written pixels, including those not yet applied.
    std::vector<uint8_t> rows(pixels_.size() * 4);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&rows[static_cast<size_t>((height_ - 1 - y) * width_) * 4],
                    &pixels_[static_cast<size_t>(y * width_)], static_cast<size_t>(width_) * 4);
    return WritePng(path, width_, height_, rows.data(), error);
}

// ---- sprites -------------------------------------------------------------------------

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float ppu, SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    // The name is read before the next line moves the texture away.
    if (texture) s->Name = texture->Name;
    s->Texture = std::move(texture);
    s->TextureRect = rect;
    s->Pivot = pivot;
    // A size of zero or less falls back to 100, so world sizes never divide by it.
    s->PixelsPerUnit = ppu > 0 ? ppu : 100;
    s->Border = border;
    s->PixelSize = rect.size();
    return s;
}

SpritePtr Sprite::Placeholder(std::string name, Vector2 pixelSize, SpriteShape shape, Color color,
                              std::string label) {
    auto s = std::make_shared<Sprite>();
    s->Name = std::move(name);
    s->PixelSize = pixelSize;
    s->Shape = shape;
    s->LookColor = color;
    s->Label = std::move(label);
    return s;
}

namespace {
// Art is drawn at phone size; a bigger request is a mistake, not a picture.
constexpr int kMaxArtPixels = 4096;

// Held for the whole of LoadArt, file reading included, so two threads asking for the same art do
// not load it twice. Whoever calls Art() must hold it.
std::mutex g_artMutex;
// The size is part of the key because an SVG is rasterised per size; one name at two sizes gives
// two entries.
struct ArtKey {
    std::string Name;
    int W = 0, H = 0;
    bool operator<(const ArtKey& o) const {
        return std::tie(Name, W, H) < std::tie(o.Name, o.W, o.H);
    }
};
// Textures may hold null, which records that the art could not be had. Used has one entry per
// name, whatever the size.
struct ArtState {
    std::map<ArtKey, TexturePtr> Textures;
    std::map<std::string, Sprite::ArtSource> Used;
};
ArtState& Art() {
    static ArtState a;
    return a;
}

// The SVG at width x height (0: from the drawing), rows from the bottom, or null and a reason.
TexturePtr LoadSvg(const std::string& path, int width, int height, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        *error = Format("cannot read SVG {0}: {1}", path, SDL_GetError());
        return nullptr;
    }
    // IMG_isSVG puts the stream back where it was, so the load can read from the start. The load
    // leaves the stream open, hence the close below on both paths.
    const bool isSvg = IMG_isSVG(rw) != 0;
    SDL_Surface* loaded = isSvg ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    SDL_RWclose(rw);
    if (!loaded) {
        *error = isSvg ? Format("cannot draw SVG {0}: {1}", path, IMG_GetError())
                        : Format("{0} is not an SVG drawing", path);
        return nullptr;
    }
    // RGBA32 means the bytes r, g, b, a in memory on either byte order, matching Color32, so rows
    // can be copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        *error = Format("cannot convert SVG {0}: {1}", path, SDL_GetError());
        return nullptr;
    }
    TexturePtr tex;
    // The drawing keeps its proportions: at a size of other proportions it is drawn
    // as large as fits, centred on a clear texture of the asked size, so the sprite
    // keeps the size the scene gave it.
    const int w = width > 0 && height > 0 ? std::max(width, rgba->w) : rgba->w;
    // Taking the larger side keeps the texture from being smaller than the drawing, so the offsets
    // below cannot be negative. If either asked side is 0, the drawing's own result sets both.
    const int h = width > 0 && height > 0 ? std::max(height, rgba->h) : rgba->h;
    if (rgba->w > 0 && rgba->h > 0 && w <= kMaxArtPixels && h <= kMaxArtPixels) {
        const size_t rowBytes = static_cast<size_t>(w) * 4, srcBytes = static_cast<size_t>(rgba->w) * 4;
        // A square drawing asked for at 200x100 and drawn at 100x100 gets x0 = 50 and y0 = 0,
        // leaving 50 clear columns on each side.
        const int x0 = (w - rgba->w) / 2, y0 = (h - rgba->h) / 2;
        // The pixels start as zero, so the margins around the drawing stay transparent.
        std::vector<Color32> buf(static_cast<size_t>(w) * static_cast<size_t>(h));
        auto* dst = reinterpret_cast<uint8_t*>(buf.data());
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        // Surfaces keep the top row first; textures keep the bottom row first.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(dst + static_cast<size_t>(h - 1 - (y0 + y)) * rowBytes + static_cast<size_t>(x0) * 4,
                        src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), srcBytes);
        SDL_UnlockSurface(rgba);
        tex = Texture2D::FromPixels(w, h, std::move(buf));
    } else {
        *error = Format("SVG {0} has an unusable size", path);
    }
    SDL_FreeSurface(rgba);
    return tex;
}

// Rounds to whole pixels, so 99.6 and 100 share one cache entry. Zero and below give 0, meaning
// the drawing's own size, and 5000 is cut to 4096.
int ArtPixels(float v) {
    const long r = std::lround(v);
    return r <= 0 ? 0 : static_cast<int>(std::min<long>(r, kMaxArtPixels));
}
}  // namespace

TexturePtr Sprite::LoadArt(const std::string& name, Vector2 pixelSize) {
    if (name.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(g_artMutex);
    ArtState& art = Art();
    ArtKey key{name, ArtPixels(pixelSize.x), ArtPixels(pixelSize.y)};
    // A cached null is returned too, so art that failed once is not looked for on disk again until
    // ClearArtCache.
    if (auto it = art.Textures.find(key); it != art.Textures.end()) return it->second;
    // Each name is logged at most once, whatever sizes it is asked for at.
    const bool first = !art.Used.contains(name);
    TexturePtr tex;
    ArtSource source = ArtSource::Placeholder;
    std::string err;
    const std::string svg = "art/" + name + ".svg", png = "sprites/" + name + ".png";
    if (Resources::IsSafePath(svg) && Resources::IsSafePath(png)) {
        const std::string svgFile = Files::Join(Application::AssetsPath(), svg);
        const std::string pngFile = Files::Join(Application::AssetsPath(), png);
        if (Files::Exists(svgFile)) {
            tex = LoadSvg(svgFile, key.W, key.H, &err);
            if (tex) source = ArtSource::Svg;
            else if (first) Debug::LogWarning(err);
        }
        // Reached when the SVG is absent and also when it could not be drawn, so a broken SVG
        // still falls back to the PNG.
        if (!tex && Files::Exists(pngFile)) {
            tex = Texture2D::LoadPng(pngFile, &err);
            if (tex) source = ArtSource::Png;
            else if (first) Debug::LogWarning(err);
        }
    }
    // A name with no file at all is drawn as its placeholder look, said once; ArtUsed
    // lists it too (duoplay-sim --art-report).
    if (!tex && first && err.empty())
        Debug::Log(Format("No art for sprite {0}: drawn as its placeholder look", name));
    // Replaces the file path that LoadPng put in Name, so both kinds of art carry the sprite's
    // name.
    if (tex) tex->Name = name;
    art.Textures[key] = tex;
    // Cache hits return earlier, so the record changes only when the name is tried at a new size.
    art.Used[name] = source;
    return tex;
}

void Sprite::ClearArtCache() {
    std::lock_guard<std::mutex> lock(g_artMutex);
    // Sprites that already hold a texture keep it through their shared pointer; only later
    // requests load again and may log again.
    Art() = ArtState{};
}

std::vector<Sprite::ArtUse> Sprite::ArtUsed() {
    std::lock_guard<std::mutex> lock(g_artMutex);
    std::vector<ArtUse> out;
    for (const auto& [name, source] : Art().Used) out.push_back({name, source});
    return out;
}

SpritePtr Sprite::Named(const std::string& name, Vector2 pixelSize, SpriteShape shape, Color color,
                        std::string label) {
    // The placeholder look is filled in first and stays on the sprite when art is found. The
    // sprite's size then follows the texture: a 64x64 PNG asked for at 100x100 makes Size() 64x64.
    SpritePtr s = Placeholder(name, pixelSize, shape, color, std::move(label));
    if (TexturePtr art = LoadArt(name, pixelSize)) {
        s->Texture = art;
        s->TextureRect = Rect(0, 0, static_cast<float>(art->Width()), static_cast<float>(art->Height()));
    }
    return s;
}

}  // namespace engine
