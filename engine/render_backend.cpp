#include "engine/render_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::unique_ptr<Texture2D> MakeShape(int size, float radius, bool circle) {
    auto t = std::make_unique<Texture2D>(size, size);
    t->Name = circle ? "Circle" : "Rounded";
    float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f, d;
            if (circle) {
                d = std::sqrt((px - c) * (px - c) + (py - c) * (py - c)) - (c - 1);
            } else {
                // Distance outside the square shrunk by the radius, minus the radius.
                float qx = std::max(std::fabs(px - c) - (c - radius), 0.0f);
                float qy = std::max(std::fabs(py - c) - (c - radius), 0.0f);
                d = std::sqrt(qx * qx + qy * qy) - radius + 0.5f;
            }
            float a = Mathf::Clamp01(0.5f - d);
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    t->Apply();
    return t;
}

class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* r, int w, int h) : r_(r), w_(w), h_(h) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) Debug::LogError(Format("SDL_ttf: {0}", TTF_GetError()));
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    ~SdlPainter() override {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t.Tex);
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.Tex);
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
    }

    int Width() const override { return w_; }
    int Height() const override { return h_; }

    void NewFrame() {
        ++frame_;
        // Text and textures not drawn for a while are let go.
        if (frame_ % 120 == 0) {
            for (auto it = texts_.begin(); it != texts_.end();) {
                if (frame_ - it->second.Used > 120) {
                    SDL_DestroyTexture(it->second.Tex);
                    it = texts_.erase(it);
                } else {
                    ++it;
                }
            }
            for (auto it = textures_.begin(); it != textures_.end();) {
                if (frame_ - it->second.Used > 600) {
                    SDL_DestroyTexture(it->second.Tex);
                    it = textures_.erase(it);
                } else {
                    ++it;
                }
            }
            if (measures_.size() > 20000) measures_.clear();
        }
    }

    void Clear(Rect p, Color c) override {
        SDL_Rect clip;
        SDL_bool had = SDL_RenderIsClipEnabled(r_);
        if (had) SDL_RenderGetClipRect(r_, &clip);
        SDL_RenderSetClipRect(r_, nullptr);
        Color32 k = Color32::From(c);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, 255);
        SDL_Rect rr = ToSdl(p);
        SDL_RenderFillRect(r_, &rr);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        if (had) SDL_RenderSetClipRect(r_, &clip);
    }

    void SetClip(const Rect* p) override {
        if (!p) {
            SDL_RenderSetClipRect(r_, nullptr);
            return;
        }
        SDL_Rect rr = ToSdl(*p);
        if (rr.w <= 0 || rr.h <= 0) rr = {0, 0, 0, 0};
        SDL_RenderSetClipRect(r_, &rr);
    }

    void DrawTriangles(const Texture2D* tex, const Vertex2D* v, int n, const int* idx, int ni) override {
        if (n <= 0 || ni <= 0) return;
        SDL_Texture* t = tex ? Upload(*tex) : nullptr;
        verts_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            SDL_Vertex& o = verts_[static_cast<size_t>(i)];
            o.position = {v[i].X, v[i].Y};
            o.color = {v[i].Col.r, v[i].Col.g, v[i].Col.b, v[i].Col.a};
            o.tex_coord = {v[i].U, v[i].V};
        }
        SDL_RenderGeometry(r_, t, verts_.data(), n, idx, ni);
    }

    TTF_Font* Font(int px, bool bold) {
        px = std::clamp(px, 1, 512);
        auto key = std::make_pair(px, bold);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFont, px);
        if (!f && bold) f = TTF_OpenFont(kFont, px);
        if (!f && !fontWarned_) {
            fontWarned_ = true;
            Debug::LogError(Format("cannot open the font {0}: {1}", kFont, TTF_GetError()));
        }
        if (f) TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
        fonts_[key] = f;
        return f;
    }

    Vector2 MeasureText(const std::string& s, int px, bool bold) override {
        if (s.empty() || px <= 0) return {0, px > 0 ? LineHeight(px) : 0};
        auto key = std::make_tuple(s, px, bold);
        if (auto it = measures_.find(key); it != measures_.end()) return it->second;
        TTF_Font* f = Font(px, bold);
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        Vector2 r(static_cast<float>(w), static_cast<float>(h));
        measures_[key] = r;
        return r;
    }

    float LineHeight(int px) override {
        TTF_Font* f = Font(px, false);
        return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(px);
    }

    void DrawText(const std::string& s, int px, bool bold, const Vector2 c[4], Color32 col) override {
        if (s.empty() || px <= 0 || col.a == 0) return;
        auto key = std::make_tuple(s, px, bold);
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            TTF_Font* f = Font(px, bold);
            if (!f) return;
            SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surf) return;
            SDL_Texture* t = SDL_CreateTextureFromSurface(r_, surf);
            SDL_FreeSurface(surf);
            if (!t) return;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            it = texts_.emplace(key, TextTex{t, frame_}).first;
        }
        it->second.Used = frame_;
        SDL_Vertex q[4];
        SDL_Color k{col.r, col.g, col.b, col.a};
        float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) q[i] = {{c[i].x, c[i].y}, k, {uv[i][0], uv[i][1]}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, it->second.Tex, q, 4, idx, 6);
    }

private:
    struct Tex {
        SDL_Texture* Tex;
        unsigned Version;
        long long Used;
    };
    struct TextTex {
        SDL_Texture* Tex;
        long long Used;
    };

    static SDL_Rect ToSdl(Rect p) {
        int x0 = static_cast<int>(std::lround(p.x)), y0 = static_cast<int>(std::lround(p.y));
        int x1 = static_cast<int>(std::lround(p.x + p.width)), y1 = static_cast<int>(std::lround(p.y + p.height));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    SDL_Texture* Upload(const Texture2D& tex) {
        auto it = textures_.find(tex.Id());
        if (it != textures_.end() && it->second.Version == tex.Version()) {
            it->second.Used = frame_;
            return it->second.Tex;
        }
        int w = tex.Width(), h = tex.Height();
        SDL_Texture* t = it != textures_.end() ? it->second.Tex : nullptr;
        // A texture this painter already holds takes only the rows and columns whose
        // drawn pixels changed since: painting a little of a big picture uploads a little.
        PixelBlock changed{0, 0, w, h};
        if (!t || !tex.DrawnChangesSince(it->second.Version, &changed)) changed = {0, 0, w, h};
        if (!t) {
            t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!t) return nullptr;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, tex.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        if (!changed.Empty()) {
            // Texture rows are kept from the bottom; SDL wants the top row first.
            const int cw = changed.Width(), ch = changed.Height();
            upload_.resize(static_cast<size_t>(cw) * static_cast<size_t>(ch));
            const auto& px = tex.AppliedPixels();
            for (int j = 0; j < ch; ++j) {
                const int y = changed.YMax - 1 - j;
                std::memcpy(&upload_[static_cast<size_t>(j * cw)], &px[static_cast<size_t>(y * w + changed.XMin)],
                            static_cast<size_t>(cw) * sizeof(Color32));
            }
            SDL_Rect area{changed.XMin, h - changed.YMax, cw, ch};
            SDL_UpdateTexture(t, &area, upload_.data(), cw * 4);
        }
        tex.TookDrawnPixels();
        textures_[tex.Id()] = {t, tex.Version(), frame_};
        return t;
    }

    SDL_Renderer* r_;
    int w_, h_;
    long long frame_ = 0;
    bool fontWarned_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<Color32> upload_;
    std::unordered_map<unsigned long long, Tex> textures_;
    std::map<std::tuple<std::string, int, bool>, TextTex> texts_;
    std::map<std::tuple<std::string, int, bool>, Vector2> measures_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

class NullBackend : public RenderBackend {
public:
    Painter* GetPainter() override { return nullptr; }
    std::string Name() const override { return "none"; }
};

}  // namespace

class SoftwareBackend : public RenderBackend {
public:
    SoftwareBackend(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            Debug::LogError(Format("software surface: {0}", SDL_GetError()));
            return;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Debug::LogError(Format("software renderer: {0}", SDL_GetError()));
            return;
        }
        painter_ = std::make_unique<SdlPainter>(renderer_, w, h);
    }
    ~SoftwareBackend() override {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Painter* GetPainter() override { return painter_.get(); }
    void BeginFrame() override {
        if (painter_) painter_->NewFrame();
    }
    void Present() override {
        if (renderer_) SDL_RenderFlush(renderer_);
    }
    std::string Name() const override { return "software"; }

    RenderedFrame Read() {
        RenderedFrame f;
        if (!surface_ || !renderer_) return f;
        SDL_RenderFlush(renderer_);
        f.Width = surface_->w;
        f.Height = surface_->h;
        f.Pixels.resize(static_cast<size_t>(f.Width) * static_cast<size_t>(f.Height));
        SDL_LockSurface(surface_);
        const auto* base = static_cast<const uint8_t*>(surface_->pixels);
        for (int y = 0; y < f.Height; ++y)
            std::memcpy(&f.Pixels[static_cast<size_t>((f.Height - 1 - y) * f.Width)], base + y * surface_->pitch,
                        static_cast<size_t>(f.Width) * 4);
        SDL_UnlockSurface(surface_);
        for (auto& p : f.Pixels) p.a = 255;
        return f;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

class WindowBackend : public RenderBackend {
public:
    ~WindowBackend() override {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    bool Open(const std::string& title, int lw, int lh, std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        videoInit_ = true;
        // The logical portrait screen, scaled down to fit the desktop.
        float scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            scale = std::min({1.0f, usable.w * 0.95f / lw, usable.h * 0.92f / lh});
        int ww = std::max(1, static_cast<int>(lw * scale)), wh = std::max(1, static_cast<int>(lh * scale));
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            if (error) *error = SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Debug::LogWarning(Format("no accelerated renderer ({0}); drawing in software", SDL_GetError()));
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_RenderSetLogicalSize(renderer_, lw, lh);
        painter_ = std::make_unique<SdlPainter>(renderer_, lw, lh);
        return true;
    }
    Painter* GetPainter() override { return painter_.get(); }
    void BeginFrame() override {
        if (painter_) painter_->NewFrame();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    void Present() override { SDL_RenderPresent(renderer_); }
    std::string Name() const override { return "window"; }
    SDL_Window* Window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    std::unique_ptr<SdlPainter> painter_;
};

std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height) {
    return std::make_unique<SoftwareBackend>(std::max(1, width), std::max(1, height));
}

std::unique_ptr<RenderBackend> CreateWindowBackend(const std::string& title, int lw, int lh, std::string* error) {
    auto b = std::make_unique<WindowBackend>();
    if (!b->Open(title, lw, lh, error)) return nullptr;
    return b;
}

RenderedFrame ReadFrame(RenderBackend& backend) {
    if (auto* s = dynamic_cast<SoftwareBackend*>(&backend)) return s->Read();
    return {};
}

void* WindowHandle(RenderBackend& backend) {
    if (auto* w = dynamic_cast<WindowBackend*>(&backend)) return w->Window();
    return nullptr;
}

Color32 RenderedFrame::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
    return Pixels[static_cast<size_t>(y * Width + x)];
}

bool RenderedFrame::SavePng(const std::string& path, std::string* error) const {
    if (Pixels.empty()) {
        if (error) *error = "no frame to save";
        return false;
    }
    std::vector<uint8_t> rows(Pixels.size() * 4);
    for (int y = 0; y < Height; ++y)
        std::memcpy(&rows[static_cast<size_t>((Height - 1 - y) * Width) * 4], &Pixels[static_cast<size_t>(y * Width)],
                    static_cast<size_t>(Width) * 4);
    return WritePng(path, Width, Height, rows.data(), error);
}

const Texture2D* CircleTexture() {
    static std::unique_ptr<Texture2D> t = MakeShape(128, 0, true);
    return t.get();
}
const Texture2D* RoundedTexture() {
    static std::unique_ptr<Texture2D> t = MakeShape(64, static_cast<float>(kRoundedCorner), false);
    return t.get();
}

const Texture2D* RoundedTexture(int cornerPixels) {
    static std::map<int, std::unique_ptr<Texture2D>> made;
    const int r = std::clamp(cornerPixels, 2, 256);
    std::unique_ptr<Texture2D>& t = made[r];
    if (!t) t = MakeShape(2 * r + 4, static_cast<float>(r), false);
    return t.get();
}

}  // namespace engine
