#pragma once
// World renderers (sprites, lines, trails, particles), per-renderer material values,
// sorting, and the render pass that draws every enabled camera by depth.
//
// Draw order within a camera: sorting layer, then sorting order, then distance from
// the camera (far first), then hierarchy order. A camera-space canvas takes part as
// one item at its plane distance with its own sorting layer and order.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/render_backend.h"
#include "engine/texture.h"
#include "engine/world.h"

namespace engine {

class Canvas;

// Named sorting layers in back-to-front order; "Default" is always there.
class SortingLayer {
public:
    static void SetLayers(const std::vector<std::string>& names);
    static int GetLayerValueFromName(const std::string& name);  // unknown: Default's
    static std::vector<std::string> Layers();
};

// Per-renderer material values: float properties (the radial wipe "_ClipAngle", in
// degrees 0..360, drawn as a pie mask from twelve o'clock clockwise), the main
// texture's offset and scale (wrapping), an optional main texture, and a tint.
class Material {
public:
    std::string Name = "Default";
    Vector2 MainTextureOffset{0, 0};
    Vector2 MainTextureScale{1, 1};
    SpritePtr MainTexture;  // lines and trails draw it along their length when set
    Color MainColor = Color::white();

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return floats_.count(name) > 0; }
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetColor(const std::string& name, Color c);
    // The wipe angle, or a negative value when the property is not set.
    float ClipAngle() const;

private:
    std::map<std::string, float> floats_;
};

// A 2D affine map from a local plane to target pixels (top-left origin).
struct Affine2 {
    Vector2 O, X{1, 0}, Y{0, 1};
    Vector2 Apply(Vector2 p) const { return O + X * p.x + Y * p.y; }
    float ScaleY() const { return Y.Magnitude(); }
    float ScaleX() const { return X.Magnitude(); }
    bool Degenerate() const { return std::fabs(X.x * Y.y - X.y * Y.x) < 1e-9f; }
    // local -> world (the matrix) -> camera screen pixels -> top-left pixels.
    static Affine2 Of(const Matrix4x4& localToWorld, const Camera& cam, int screenHeight);
};

// How one sprite is laid into a local rectangle.
struct SpriteDraw {
    const Sprite* SpriteRef = nullptr;  // null: a plain rectangle of the colour
    Rect Local;
    Color Tint = Color::white();
    bool FlipX = false, FlipY = false;
    enum class Mode { Simple, Sliced, Tiled } DrawMode = Mode::Simple;
    float UnitsPerPixel = 0.01f;  // local units per sprite pixel (borders and tiles)
    Vector2 UvOffset{0, 0}, UvScale{1, 1};
    float ClipAngle = -1;          // >= 0: pie mask from twelve o'clock, clockwise
    // Filled images: method (-1 none, 0 horizontal, 1 vertical, 2 radial 90, 3 radial
    // 180, 4 radial 360), amount, origin and direction.
    int FillMethod = -1;
    float FillAmount = 1;
    int FillOrigin = 0;
    bool FillClockwise = true;
    bool DrawLabel = true;
};
// Draws a sprite (its texture, or its placeholder look and label).
void DrawSprite(Painter& painter, const Affine2& toPixels, const SpriteDraw& d);
// A polyline strip: points in world units, widths and colours along it.
void DrawStrip(Painter& painter, const Camera& cam, int screenHeight, const std::vector<Vector3>& pts,
               const std::vector<float>& widths, const std::vector<Color>& colors, bool loop,
               const Material* material);

struct RenderContext {
    Painter* P = nullptr;
    const Camera* Cam = nullptr;
    int ScreenHeight = 0;
    float Alpha = 1;  // canvas groups above a renderer inside a canvas
};

class Renderer : public Component {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    Material& sharedMaterial() { return material_; }
    // World-space bounds of what is drawn (centre and size).
    virtual Rect Bounds() const;
    virtual void Draw(const RenderContext& ctx) = 0;
    int SortingLayerValue() const { return SortingLayer::GetLayerValueFromName(SortingLayerName); }

private:
    Material material_;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    SpritePtr GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr s);
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool FlipX = false, FlipY = false;
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
    // The drawn size in world units for sliced and tiled modes (the sprite's own size
    // until set).
    Vector2 Size{1, 1};

    Rect Bounds() const override;
    void Draw(const RenderContext& ctx) override;

private:
    SpritePtr sprite_;
    Color color_ = Color::white();
};

// Text drawn in the world, centred on its object (a number on a brick, a label on a
// piece): `CharacterSize` world units tall, turning and scaling with its transform, in
// DejaVu Sans. One line; no markup.
class TextRenderer : public Renderer {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float CharacterSize = 0.3f;
    bool Bold = true;

    Rect Bounds() const override;
    void Draw(const RenderContext& ctx) override;

private:
    std::string text_;
    Color color_ = Color::white();
};

class LineRenderer : public Renderer {
public:
    bool UseWorldSpace = true;
    bool Loop = false;
    float StartWidth = 0.1f, EndWidth = 0.1f, WidthMultiplier = 1;
    Color StartColor = Color::white(), EndColor = Color::white();

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(const std::vector<Vector3>& ps) { positions_ = ps; }
    const std::vector<Vector3>& Positions() const { return positions_; }
    void SetColors(Color start, Color end) { StartColor = start; EndColor = end; }
    void SetWidth(float start, float end) { StartWidth = start; EndWidth = end; }

    Rect Bounds() const override;
    void Draw(const RenderContext& ctx) override;
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> positions_;
};

// Leaves a fading strip behind its moving object.
class TrailRenderer : public Renderer {
public:
    float Time = 5;  // seconds a point lives
    float StartWidth = 0.2f, EndWidth = 0;
    Color StartColor = Color::white(), EndColor = Color(1, 1, 1, 0);
    float MinVertexDistance = 0.1f;
    bool Emitting = true;
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    Rect Bounds() const override;
    void Draw(const RenderContext& ctx) override;

private:
    struct Point {
        Vector3 Pos;
        double Born;
    };
    void Record();
    std::deque<Point> points_;
};

// A small particle emitter: enough to be seen (bursts and a steady rate of quads
// flying out, fading over their life). Its own seeded generator keeps the game's random
// sequence untouched.
class ParticleSystem : public Renderer {
public:
    float Duration = 1;
    bool Looping = false;
    bool PlayOnAwake = true;
    float StartLifetime = 0.6f;
    float StartSpeed = 3;
    float StartSize = 0.15f;
    Color StartColor = Color::white();
    float EmissionRate = 20;  // per second while emitting
    int Burst = 10;           // at each start of a cycle
    int MaxParticles = 200;
    float GravityModifier = 0;
    float ShapeRadius = 0.1f;
    SpritePtr ParticleSprite;  // null: small circles

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_ || !particles_.empty(); }
    // A system that plays on awake starts afresh each time its object is shown again
    // (a pooled effect plays at every spawn).
    void OnEnable() override;
    bool IsEmitting() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void Update() override;
    Rect Bounds() const override;
    void Draw(const RenderContext& ctx) override;

private:
    struct Particle {
        Vector3 Pos, Vel;
        float Age = 0, Life = 1;
    };
    void Emit(int n);
    float Next01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool started_ = false;
    float cycle_ = 0, emitCarry_ = 0;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

// The render pass: draws every enabled camera by depth into its viewport (cleared with
// its background colour), then overlay canvases over the whole screen.
class RenderSystem : public System {
public:
    int Order() const override { return 1000; }
    void OnRender() override;
    // Draws the current scene with a painter (the test harness and screenshots use it).
    static void RenderScene(Painter& painter);
};

// The frame output the runner installs (none: nothing drawn).
class Graphics {
public:
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* Backend();
    // The last frame rendered by the installed software backend, for screenshots.
    static RenderedFrame ReadFrame();
};

}  // namespace engine
