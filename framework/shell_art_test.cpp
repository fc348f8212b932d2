// The game shell's own pictures (score back, loading mark, countdown numbers, result
// band, tutorial bubble and mascot, popup card, bot faces and level buttons) all have
// their art under assets/art/: a game scene asks for no name that falls back to its
// placeholder look.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/palette.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/test_scenes.h"

namespace framework {
namespace {

using testing::GameTestApp;

// Every name asked for since the art cache was last cleared that has no drawing, and
// the names asked for at all.
std::string NamesWithoutArt(std::set<std::string>* asked) {
    std::string missing;
    for (const engine::Sprite::ArtUse& u : engine::Sprite::ArtUsed()) {
        asked->insert(u.Name);
        if (u.Source == engine::Sprite::ArtSource::Placeholder) missing += u.Name + " ";
    }
    return missing;
}

struct ShellCase {
    const char* scene;
    GameType type;
    std::set<std::string> mustAsk;
};

TEST(ShellArt, EveryPictureTheShellAsksForIsDrawn) {
    const ShellCase cases[] = {
        {testing::kTestDuelScene,
         GameType::TwoPlayer,
         {"ScoreBack", "LoadingIcon", "Countdown3", "Countdown2", "Countdown1", "TutorialIntro",
          "Mascot0", "Mascot1", "BotFaceEASY", "BotFaceNORMAL", "BotFaceHARD", "PlayButtonHARD",
          "LevelIconHARD", "LevelIconNone", "ResultBand"}},
        {testing::kTestSoloScene,
         GameType::SinglePlayer,
         {"LoadingIcon", "Countdown1", "TutorialIntro", "Mascot1", "ResultBand"}},
    };
    for (const ShellCase& c : cases) {
        SCOPED_TRACE(c.scene);
        GameTestApp app;
        engine::Sprite::ClearArtCache();
        app.OpenGame(c.scene, c.type);
        // As a player: the how-to-play panel, then play (through the bot's level choice
        // where there is one), the countdown and a moment of play.
        ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
        app.StepSeconds(1);
        ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/CloseButton"));
        if (c.type == GameType::TwoPlayer)
            ASSERT_TRUE(app.StartAgainstBot(BotLevel::Hard));
        else
            ASSERT_TRUE(app.StartSinglePlayer());
        app.StepSeconds(1);
        std::set<std::string> asked;
        EXPECT_EQ(NamesWithoutArt(&asked), "");
        for (const std::string& name : c.mustAsk) EXPECT_TRUE(asked.count(name)) << name;
        // The mascot shows a drawing, not the placeholder's face.
        auto* mascot = app.Find<engine::Image>("GameShell/TutorialPanel/SelfPopup/Mascot");
        ASSERT_NE(mascot, nullptr);
        ASSERT_TRUE(mascot->GetSprite());
        EXPECT_TRUE(mascot->GetSprite()->HasTexture());
    }
}

// The level buttons' and Play's pictures are drawn in their level's colour: the label
// reads on that colour (white on red and grey, ink on amber), as it did on the plain look.
TEST(ShellArt, TheBotLevelButtonsLabelsReadOnTheirPictures) {
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene, GameType::TwoPlayer);
    const std::string popup = "GameShell/HardModeSelection/SelfPopup/";
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
    auto label = [&](const std::string& button) {
        return app.Find<engine::Text>(popup + button + "/Text")->GetColor();
    };
    const struct {
        const char* choose;
        engine::Color play, easy;
    } cases[] = {{"HardButton", engine::Color::white(), engine::Color::white()},
                 {"NormalButton", kInk, engine::Color::white()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        ASSERT_TRUE(app.ClickButton(popup + c.choose));
        app.Step(2);
        ASSERT_TRUE(app.Find<engine::Image>(popup + "PlayButton")->GetSprite()->HasTexture());
        EXPECT_EQ(label("PlayButton"), c.play);
        EXPECT_EQ(label(c.choose), c.play);
        // Not chosen: the grey picture.
        EXPECT_EQ(label("EasyButton"), c.easy);
    }
}

}  // namespace
}  // namespace framework
