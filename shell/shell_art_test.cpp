// The app's own screens draw their pictures from assets/art/: the first scene's maker
// logo, and the home screen's cards, marks, stars, search field, settings switch and
// sliders, tournament dots and winner pictures ask for no name without art. The games'
// card pictures (Card_<game>) are each game's own and are left out here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "shell/scenes.h"
#include "shell/testing/shell_test_app.h"

namespace shell {
namespace {

using testing::ShellTestApp;

struct ScreenCase {
    const char* name;
    void (*open)(ShellTestApp&);
    std::set<std::string> mustAsk;
};

void OpenFirstScene(ShellTestApp& app) {
    app.BuildManagers(ShellTestApp::TestGames(4));
    app.LoadScene(kFirstScene);
    app.Step(3);
}

void OpenHomeScene(ShellTestApp& app) {
    app.BuildShellManagers(ShellTestApp::TestGames(12));
    app.Step();
    app.LoadScene(framework::GameConfig::HOME_SCENE);
    app.Step(3);
}

TEST(ScreenArt, EveryPictureTheAppsScreensAskForIsDrawn) {
    const ScreenCase cases[] = {
        {"first scene", OpenFirstScene, {"VelkorLogo", "Card"}},
        {"home",
         OpenHomeScene,
         {"GameCard", "NewMark", "PremiumMark", "FavouriteGuide", "FavouriteOn", "FavouriteOff",
          "SearchField", "SwitchOn", "SwitchOff", "SliderTrack", "SliderHandle", "StarOn",
          "StarOff", "ProgressDot", "BigRed", "BigBlue", "BigDraw", "Card", "BotFaceHARD"}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellTestApp app;
        engine::Sprite::ClearArtCache();
        c.open(app);
        std::set<std::string> asked;
        std::string missing;
        for (const engine::Sprite::ArtUse& u : engine::Sprite::ArtUsed()) {
            if (u.Name.rfind("Card_", 0) == 0) continue;
            asked.insert(u.Name);
            if (u.Source == engine::Sprite::ArtSource::Placeholder) missing += u.Name + " ";
        }
        EXPECT_EQ(missing, "");
        for (const std::string& name : c.mustAsk) EXPECT_TRUE(asked.count(name)) << name;
    }
}

}  // namespace
}  // namespace shell
