#pragma once
// Where frames are drawn: nowhere (headless), an SDL2 window, or a software surface
// that can be read back and written as PNG. Every backend draws through the same
// Painter over SDL_Renderer, so the window and the screenshots show the same thing.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// A vertex in target pixels (origin at the top left, as SDL has it).
struct Vertex2D {
    float X = 0, Y = 0;
    Color32 Col{255, 255, 255, 255};
    float U = 0, V = 0;
};

// The drawing primitives renderers and UI graphics use.
class Painter {
public:
    virtual ~Painter() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Fills a rectangle (top-left pixels) with a colour, ignoring the clip.
    virtual void Clear(Rect pixels, Color color) = 0;
    // Limits drawing to a rectangle (top-left pixels); null lifts the limit.
    virtual void SetClip(const Rect* pixels) = 0;
    // Triangles; texture null draws plain colours. UVs stay within [0, 1].
    virtual void DrawTriangles(const Texture2D* texture, const Vertex2D* vertices, int count,
                               const int* indices, int indexCount) = 0;
    // Text in DejaVu Sans at a pixel size: the size of a one-line run.
    virtual Vector2 MeasureText(const std::string& utf8, int px, bool bold) = 0;
    virtual float LineHeight(int px) = 0;
    // One run drawn into a quad (corners: top left, top right, bottom right, bottom left).
    virtual void DrawText(const std::string& utf8, int px, bool bold, const Vector2 corners[4],
                          Color32 color) = 0;
};

// A target of whole frames.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual Painter* GetPainter() = 0;  // null: nothing is drawn
    virtual void BeginFrame() {}
    virtual void Present() {}
    virtual std::string Name() const = 0;
};

// What a software frame holds: RGBA pixels with the rows from the bottom, so (x, y)
// reads like a screen point.
struct RenderedFrame {
    int Width = 0, Height = 0;
    std::vector<Color32> Pixels;
    Color32 At(int x, int y) const;
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    bool Empty() const { return Pixels.empty(); }
};

class SoftwareBackend;
class WindowBackend;

// Creates the backends. The window one returns null with a reason when SDL cannot open a
// window; it falls back to SDL's software renderer (the reason logged) when no
// accelerated one is available.
std::unique_ptr<RenderBackend> CreateNullBackend();
std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height);
std::unique_ptr<RenderBackend> CreateWindowBackend(const std::string& title, int logicalWidth,
                                                   int logicalHeight, std::string* error);
// The pixels of a software backend's last frame (empty for other backends).
RenderedFrame ReadFrame(RenderBackend& backend);

// The window behind a window backend (SDL_Window*), for the runner's event handling.
void* WindowHandle(RenderBackend& backend);

// Built-in textures for placeholder looks (made in code, the same on every run).
const Texture2D* CircleTexture();
const Texture2D* RoundedTexture();  // a rounded square; corners of kRoundedCorner pixels
constexpr int kRoundedCorner = 24;
// A rounded square whose corners are `cornerPixels` pixels (clamped to 2..256), so a
// corner drawn at that size on screen is sampled one to one and stays smooth; its
// texture is 2 × corner + 4 pixels wide. Made once per size.
const Texture2D* RoundedTexture(int cornerPixels);

}  // namespace engine
