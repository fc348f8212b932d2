// Sprite art: an SVG drawing under assets/art/ is drawn at the sprite's size, a PNG
// under assets/sprites/ at its own size, and a name with no usable art keeps its
// placeholder look, with one line in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/testing/test_app.h"

using namespace engine;

#if defined(__SANITIZE_ADDRESS__)
// The image library keeps the drawing it parsed when an SVG turns out to have no size (16
// bytes, once per name and size, since art is cached), and the no-size case is tested
// below. Full stacks let the leak check name the library's function, so only that leak is
// passed over.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:IMG_LoadSizedSVG_RW\n"; }
#endif
using engine::testing::TestApp;

namespace {

// Red over blue: tells the top from the bottom as well as the colours.
const char* kRedOverBlue =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="40" height="10" fill="#ff0000"/>)"
    R"(<rect x="0" y="10" width="40" height="10" fill="#0000ff"/></svg>)";

void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void WriteGreenPng(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Texture2D png(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) png.SetPixel32(x, y, {0, 200, 0, 255});
    ASSERT_TRUE(png.SavePng(path));
}

// A scratch assets folder for one test; the art cache forgets it afterwards.
class ArtFolder {
public:
    explicit ArtFolder(TestApp& t) : old_(Application::AssetsPath()), dir_(t.DataDir() + "/assets") {
        Application::SetAssetsPath(dir_);
        Sprite::ClearArtCache();
    }
    ~ArtFolder() {
        Application::SetAssetsPath(old_);
        Sprite::ClearArtCache();
    }
    std::string Svg(const std::string& name) const { return dir_ + "/art/" + name + ".svg"; }
    std::string Png(const std::string& name) const { return dir_ + "/sprites/" + name + ".png"; }

private:
    std::string old_, dir_;
};

int LinesNaming(const TestApp& t, const std::string& name) {
    int n = 0;
    for (const LogLine& l : t.Logs()) n += l.text.find(name) != std::string::npos;
    return n;
}

Sprite::ArtSource SourceOf(const std::string& name) {
    for (const auto& u : Sprite::ArtUsed())
        if (u.Name == name) return u.Source;
    ADD_FAILURE() << name << " was never asked for";
    return Sprite::ArtSource::Placeholder;
}

}  // namespace

TEST(SpriteArt, AnSvgIsDrawnAtTheSpritesSizeWithItsColours) {
    TestApp t;
    ArtFolder art(t);
    Write(art.Svg("Flag"), kRedOverBlue);
    for (Vector2 size : {Vector2(80, 40), Vector2(40, 20), Vector2(30, 15)}) {
        SpritePtr s = Sprite::Named("Flag", size, SpriteShape::Circle, Color::white(), "F");
        ASSERT_TRUE(s->HasTexture()) << size.x;
        EXPECT_EQ(s->Size(), size);
        const Texture2D& tex = *s->Texture;
        ASSERT_EQ(tex.Width(), static_cast<int>(size.x));
        // Rows are kept from the bottom: the blue half comes first.
        EXPECT_EQ(tex.GetPixel32(tex.Width() / 2, 0), Color32(0, 0, 255, 255));
        EXPECT_EQ(tex.GetPixel32(tex.Width() / 2, tex.Height() - 1), Color32(255, 0, 0, 255));
        EXPECT_EQ(tex.AppliedPixels(), tex.RawPixels());
    }
    // At other proportions the drawing fits inside, centred, and the rest stays clear.
    SpritePtr narrow = Sprite::Named("Flag", {21, 9});
    EXPECT_EQ(narrow->Texture->GetPixel32(0, 4).a, 0);
    EXPECT_EQ(narrow->Texture->GetPixel32(20, 4).a, 0);
    EXPECT_EQ(narrow->Texture->GetPixel32(10, 0), Color32(0, 0, 255, 255));
    // One texture per name and size; the drawing's own size when none is asked for.
    EXPECT_EQ(Sprite::LoadArt("Flag", {80, 40}), Sprite::LoadArt("Flag", {80, 40}));
    TexturePtr own = Sprite::LoadArt("Flag");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width(), 40);
    EXPECT_EQ(own->Height(), 20);
    EXPECT_EQ(SourceOf("Flag"), Sprite::ArtSource::Svg);
    EXPECT_EQ(LinesNaming(t, "Flag"), 0) << t.LogText();
}

TEST(SpriteArt, TheSvgWinsOverThePngAndThePngStillLoadsAlone) {
    TestApp t;
    ArtFolder art(t);
    Write(art.Svg("Both"), kRedOverBlue);
    WriteGreenPng(art.Png("Both"));
    WriteGreenPng(art.Png("Leaf"));

    SpritePtr both = Sprite::Named("Both", {40, 20});
    ASSERT_TRUE(both->HasTexture());
    EXPECT_EQ(both->Texture->GetPixel32(20, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(SourceOf("Both"), Sprite::ArtSource::Svg);

    SpritePtr leaf = Sprite::Named("Leaf", {200, 200});
    ASSERT_TRUE(leaf->HasTexture());
    EXPECT_EQ(leaf->Size(), Vector2(8, 6));
    EXPECT_EQ(leaf->Texture->GetPixel32(3, 3), Color32(0, 200, 0, 255));
    EXPECT_EQ(SourceOf("Leaf"), Sprite::ArtSource::Png);
}

TEST(SpriteArt, BrokenOrMissingArtKeepsThePlaceholderAndIsLoggedOnce) {
    struct Case {
        const char* name;
        const char* svg;  // null: no SVG file
        bool png;         // a PNG beside it
        Sprite::ArtSource source;
        int lines;        // naming it in the log
        LogLevel level = LogLevel::Warning;
    };
    const Case cases[] = {
        // No file at all: said once, not as a fault of a file.
        {"Missing", nullptr, false, Sprite::ArtSource::Placeholder, 1, LogLevel::Info},
        {"NotSvg", "this is not a drawing", false, Sprite::ArtSource::Placeholder, 1},
        {"Empty", "", false, Sprite::ArtSource::Placeholder, 1},
        {"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)", false,
         Sprite::ArtSource::Placeholder, 1},
        // A broken drawing still lets the older PNG stand in.
        {"BrokenOverPng", "<html>", true, Sprite::ArtSource::Png, 1},
    };
    TestApp t;
    ArtFolder art(t);
    for (const Case& c : cases) {
        if (c.svg) Write(art.Svg(c.name), c.svg);
        if (c.png) WriteGreenPng(art.Png(c.name));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.ClearLogs();
        // Asked for twice and at two sizes, as scenes do: still at most one line.
        SpritePtr s = Sprite::Named(c.name, {120, 60}, SpriteShape::Rounded, Color::red(), "?");
        Sprite::Named(c.name, {120, 60});
        Sprite::Named(c.name, {30, 30});
        EXPECT_EQ(s->HasTexture(), c.source != Sprite::ArtSource::Placeholder);
        if (!s->HasTexture()) {
            EXPECT_EQ(s->Size(), Vector2(120, 60));
            EXPECT_EQ(s->Label, "?");
        }
        EXPECT_EQ(SourceOf(c.name), c.source);
        ASSERT_EQ(LinesNaming(t, c.name), c.lines) << t.LogText();
        if (c.lines) {
            EXPECT_EQ(t.Logs().front().level, c.level) << t.LogText();
        }
    }
}
