// The settings panel (volumes, vibration and the targeted-ads switch, each stored) and
// the rating popup after three happy endings, with the store's review.
#include <gtest/gtest.h>

#include "engine/settings.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "framework/sound_manager.h"
#include "shell/rate_popup.h"
#include "shell/settings_panel.h"
#include "shell/testing/shell_test_app.h"

namespace shell {
namespace {

using framework::GameConfig;
using framework::GameManager;
using framework::SoundManager;
using testing::ShellTestApp;

const std::string kPanel = "Canvas/SettingPanel/SelfPopup";
const std::string kCard = kPanel + "/Card/";
const std::string kRate = "Canvas/RatePopup/";

// Opens home over four test games. The managers get a frame of their own before the scene loads,
// and three more frames pass before a test looks at the screen.
void OpenHome(ShellTestApp& app) {
    app.BuildShellManagers(ShellTestApp::TestGames(4));
    app.Step();
    app.LoadScene(GameConfig::HOME_SCENE);
    app.Step(3);
}

// Taps a slider's track at `fraction` of its width from the left.
void TapSlider(ShellTestApp& app, const std::string& path, float fraction) {
    engine::Vector2 c;
    // A failed assertion here returns from this helper only; the calling test records the failure
    // and carries on.
    ASSERT_TRUE(app.ScreenPointOf(path, c));
    float width = app.Find(path)->rectTransform()->SizeDelta().x;
    // The path's screen point is taken as the track's centre. On a track 400 wide, a fraction of
    // 0.25 lands 100 left of it, 0 lands on the left edge and 1 on the right edge.
    app.Touch(2).Down(c.x + (fraction - 0.5f) * width, c.y);
    // Press and release each get their own frame, so the slider handles the press before the
    // finger lifts.
    app.Step();
    app.Touch(2).Up();
    app.Step();
}

TEST(SettingPanel, ShowsTheStoredValuesAndOpeningHomeWritesNothing) {
    ShellTestApp app;
    // The values are stored before the managers are built, so that SoundManager has them when the
    // panel copies its volumes and mode into the sliders.
    engine::Settings::SetFloat("BGMusicSetting", 0.4f);
    engine::Settings::SetFloat("SFXSetting", 0.7f);
    engine::Settings::SetInt("HapticSetting", 3);
    engine::Settings::SetInt("HasShowedFavGuide", 1);  // the list's own one-time write
    app.BuildShellManagers(ShellTestApp::TestGames(4));
    app.Step();
    // The snapshot comes after the managers have started, so anything they write themselves is
    // already in it. A later difference can only come from loading or using the home screen.
    std::string before = engine::Settings::Serialize();
    app.LoadScene(GameConfig::HOME_SCENE);
    app.Step(3);
    EXPECT_FALSE(app.Shows(kPanel));
    EXPECT_FLOAT_EQ(app.Find<engine::Slider>(kCard + "MusicVolumeSlider")->GetValue(), 0.4f);
    EXPECT_FLOAT_EQ(app.Find<engine::Slider>(kCard + "SFXVolumeSlider")->GetValue(), 0.7f);
    EXPECT_FLOAT_EQ(app.Find<engine::Slider>(kCard + "VibrationSlider")->GetValue(), 3);
    EXPECT_EQ(app.ReadText(kCard + "VibrationDisplayText"), "HEAVY");
    EXPECT_EQ(engine::Settings::Serialize(), before);

    // Clicks are compared with the count so far, so sounds played before this point do not matter.
    int clicks = app.CountSound("ButtonClick");
    ASSERT_TRUE(app.ClickButton("Canvas/Header/SettingButton"));
    EXPECT_TRUE(app.Shows(kPanel));
    EXPECT_EQ(app.CountSound("ButtonClick"), clicks + 1);
    // Opening the panel must be as free of writes as loading the scene: a slider handler firing
    // here would show up as a changed setting.
    EXPECT_EQ(engine::Settings::Serialize(), before);
    ASSERT_TRUE(app.ClickButton(kCard + "ConfirmButton"));
    EXPECT_FALSE(app.Shows(kPanel));
}

TEST(SettingPanel, SlidersSetAndStoreTheVolumesAndTheHapticMode) {
    ShellTestApp app;
    OpenHome(app);
    ASSERT_TRUE(app.ClickButton("Canvas/Header/SettingButton"));
    SoundManager* sound = SoundManager::Instance();
    struct Case {
        float Fraction;
        int Mode;
        const char* Word;
    };
    // The slider covers 0 to 3, so a fraction of 2/3 gives 2, and 0.3 gives 0.9, which settles on
    // 1. The cases jump back and forth so that each one has to change both the stored mode and the
    // word.
    for (const Case& c : std::vector<Case>{
             {2.0f / 3, 2, "MEDIUM"}, {0, 0, "OFF"}, {1, 3, "HEAVY"}, {0.3f, 1, "LIGHT"}}) {
        TapSlider(app, kCard + "VibrationSlider", c.Fraction);
        // The default of -1 is outside the valid modes, so a missing write cannot pass for "OFF".
        EXPECT_EQ(engine::Settings::GetInt("HapticSetting", -1), c.Mode) << c.Word;
        EXPECT_EQ(sound->HapticMode(), c.Mode);
        EXPECT_EQ(app.ReadText(kCard + "VibrationDisplayText"), c.Word);
    }
    TapSlider(app, kCard + "MusicVolumeSlider", 0.25f);
    // The tolerance allows for the small gap between a touch position and an exact fraction of the
    // track. The stored setting and the live volume are checked separately, since one could change
    // without the other.
    EXPECT_NEAR(engine::Settings::GetFloat("BGMusicSetting", -1), 0.25f, 0.01f);
    EXPECT_NEAR(sound->BGMusicVolume(), 0.25f, 0.01f);
    TapSlider(app, kCard + "SFXVolumeSlider", 0.75f);
    EXPECT_NEAR(engine::Settings::GetFloat("SFXSetting", -1), 0.75f, 0.01f);
    EXPECT_NEAR(sound->SFXVolume(), 0.75f, 0.01f);
}

TEST(SettingPanel, TheVibrationValueRoundsHalvesToEvenAndOtherValuesKeepTheWord) {
    ShellTestApp app;
    OpenHome(app);
    auto* panel = app.Find<SettingPanel>("Canvas/SettingPanel");
    struct Case {
        float Value;
        int Mode;
        const char* Word;
    };
    // Order matters in this table. The last case stores 7 as the mode but has no word for it, so
    // it expects the "HEAVY" left by the case before. The halves 0.5, 1.5 and 2.5 go to 0, 2 and
    // 2, where rounding up would give 1, 2 and 3.
    for (const Case& c : std::vector<Case>{{2.5f, 2, "MEDIUM"},
                                           {0.5f, 0, "OFF"},
                                           {1.5f, 2, "MEDIUM"},
                                           {2.6f, 3, "HEAVY"},
                                           {7, 7, "HEAVY"}}) {
        // The handler is called directly because the slider moves in whole steps up to 3 and could
        // not deliver these values.
        panel->OnVibrationChange(c.Value);
        EXPECT_EQ(engine::Settings::GetInt("HapticSetting", -1), c.Mode) << c.Value;
        EXPECT_EQ(app.ReadText(kCard + "VibrationDisplayText"), c.Word) << c.Value;
    }
}

// Stored is the consent answer before launch, with 0 standing for no answer at all, and On is how
// the switch should look when home opens.
struct SwitchCase {
    int Stored;
    bool On;
};
class TargetedAdsSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(TargetedAdsSwitch, RewritesTheConsentAnswer) {
    const SwitchCase& c = GetParam();
    ShellTestApp app;
    // For 0 the key is left unwritten, so that case covers a player who has not answered rather
    // than one with a stored zero.
    if (c.Stored) engine::Settings::SetInt("GDPR", c.Stored);
    OpenHome(app);
    auto look = [&] {
        // The image is looked up on each call, so the name reflects the sprite at that moment, not
        // the one at the start.
        return app.Find<engine::Image>(kCard + "SwitchTargetedAdsButton")->GetSprite()->Name;
    };
    EXPECT_EQ(look(), c.On ? "SwitchOn" : "SwitchOff");
    ASSERT_TRUE(app.ClickButton("Canvas/Header/SettingButton"));
    bool on = c.On;
    // Two presses cover both directions from any start. From a stored 1 the answer goes to 2 and
    // back to 1; from 0 it goes to 1 and then 2, so the unanswered state does not return.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(app.ClickButton(kCard + "SwitchTargetedAdsButton"));
        on = !on;
        EXPECT_EQ(engine::Settings::GetInt("GDPR", 0), on ? 1 : 2);
        EXPECT_EQ(look(), on ? "SwitchOn" : "SwitchOff");
        EXPECT_EQ(app.Analytics().Names().back(), on ? "switch_yes_consent" : "switch_no_consent");
    }
    // The mediation service hears it at the next start, not now.
    EXPECT_FALSE(app.Ads().Consent);
}

INSTANTIATE_TEST_SUITE_P(Answers, TargetedAdsSwitch,
                         ::testing::Values(SwitchCase{0, false}, SwitchCase{1, true},
                                           SwitchCase{2, false}),
                         [](const auto& info) {
                             // Gives the cases readable names such as Stored0 and Stored2.
                             return "Stored" + std::to_string(info.param.Stored);
                         });

// ---- rating ---------------------------------------------------------------------------------

void Tap(ShellTestApp& app, float x, float y) {
    // As with the sliders, the finger goes down and up in separate frames. This uses touch 1,
    // while TapSlider uses touch 2.
    app.Touch(1).Down(x, y);
    app.Step();
    app.Touch(1).Up();
    app.Step();
}

// One two-player match from the home list, won by red.
void PlayAndWin(ShellTestApp& app) {
    ASSERT_TRUE(app.ClickButton("Canvas/GameList/Content/Row0/Element0"));
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    // The count is read after the button press, so the wait below is for a new game that begins
    // after this point, and not for one left over from an earlier match in the same test.
    int games = app.Hub().Count("OnNewGame");
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > games; }, 6));
    // Three taps at the same spot are enough for red to win the test game.
    for (int i = 0; i < 3; ++i) Tap(app, 540, 400);
    ASSERT_TRUE(app.StepUntil([&] { return app.ActiveScene() == GameConfig::HOME_SCENE; }, 5));
    // The popup is requested once home is back, so a few frames pass before the caller checks for
    // it.
    app.Step(3);
}

// Returns the sprite names of stars 1 to 5 in order, so a whole row can be compared at once.
std::vector<std::string> Stars(ShellTestApp& app) {
    std::vector<std::string> looks;
    for (int i = 1; i <= 5; ++i)
        looks.push_back(app.Find<engine::Image>(kRate + "SelfPopup/Star" + std::to_string(i))
                            ->GetSprite()
                            ->Name);
    return looks;
}

TEST(RatePopup, ThreeWinsShowItAndConfirmingStartsTheReviewAndEndsTheAsking) {
    ShellTestApp app;
    OpenHome(app);
    PlayAndWin(app);
    PlayAndWin(app);
    // Two wins are not enough; the popup has to wait for the third.
    EXPECT_FALSE(app.Shows(kRate + "SelfPopup"));
    PlayAndWin(app);
    EXPECT_EQ(app.Hub().Count("OnShowRatePopup"), 1);
    ASSERT_TRUE(app.Shows(kRate + "SelfPopup"));
    EXPECT_TRUE(app.Shows(kRate + "GreyBG"));
    // The growing animation lasts 0.25 seconds, so after 0.3 it must have reached full size.
    app.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(app.Find(kRate + "SelfPopup")->transform()->LocalScale().x, 1);

    // The stars stay as the scene drew them until one is touched.
    EXPECT_EQ(Stars(app), std::vector<std::string>(5, "StarOn"));
    EXPECT_EQ(app.Find<RatePopup>("Canvas/RatePopup")->CurrentStar, 5);
    // Clicking star 3 sends its count through the popup to the whole row: stars 1 to 3 stay lit
    // and 4 and 5 go dark.
    ASSERT_TRUE(app.ClickButton(kRate + "SelfPopup/Star3"));
    EXPECT_EQ(app.Find<RatePopup>("Canvas/RatePopup")->CurrentStar, 3);
    EXPECT_EQ(Stars(app),
              (std::vector<std::string>{"StarOn", "StarOn", "StarOn", "StarOff", "StarOff"}));

    ASSERT_TRUE(app.ClickButton(kRate + "SelfPopup/OKButton"));
    EXPECT_FALSE(app.Shows(kRate + "SelfPopup"));
    EXPECT_FALSE(app.Shows(kRate + "GreyBG"));
    // The answer is stored in the same click, before the store has had time to reply.
    EXPECT_EQ(engine::Settings::GetInt("Rate", 0), 1);
    // These frames let the review coroutine pass both of its waits, for the info and for the
    // launched flow.
    app.Step(3);
    EXPECT_EQ(app.Review().Requests, 1);
    EXPECT_EQ(app.Review().Launched, std::vector<std::string>{"ticket-1"});
    EXPECT_EQ(app.Review().Finished, 1);

    // Asked again later: nothing shows.
    GameManager::Instance()->WinCount = 3;
    // Setting the win count by hand replaces three more matches, and loading home then raises the
    // request a second time. The event count of 2 proves the popup was asked for, so it stays
    // hidden because of the stored answer.
    app.LoadScene(GameConfig::HOME_SCENE);
    app.Step(3);
    EXPECT_EQ(app.Hub().Count("OnShowRatePopup"), 2);
    EXPECT_FALSE(app.Shows(kRate + "SelfPopup"));
}

TEST(RatePopup, ClosingStoresNothingSoItComesBackAfterThreeMoreWins) {
    ShellTestApp app;
    OpenHome(app);
    // The second round would fail if closing had stored anything, since the stored key would keep
    // the popup hidden.
    for (int round = 0; round < 2; ++round) {
        GameManager::Instance()->WinCount = 3;
        app.LoadScene(GameConfig::HOME_SCENE);
        app.Step(3);
        ASSERT_TRUE(app.Shows(kRate + "SelfPopup")) << round;
        // The popup is allowed to reach full size before its close button is clicked.
        app.StepSeconds(0.3);
        ASSERT_TRUE(app.ClickButton(kRate + "SelfPopup/CloseButton"));
        EXPECT_FALSE(app.Shows(kRate + "SelfPopup"));
        // The key must be absent altogether, which is stricter than reading back a zero.
        EXPECT_FALSE(engine::Settings::HasKey("Rate"));
    }
    EXPECT_EQ(app.Review().Requests, 0);
}

TEST(RatePopup, ARefusedReviewShowsNothingAndTheAskingStillEnds) {
    ShellTestApp app;
    // The error is set before home opens, so the first review request already meets it.
    app.Review().RequestError = "not now";
    OpenHome(app);
    GameManager::Instance()->WinCount = 3;
    app.LoadScene(GameConfig::HOME_SCENE);
    app.Step(3);
    ASSERT_TRUE(app.ClickButton(kRate + "SelfPopup/OKButton"));
    app.Step(3);
    EXPECT_EQ(app.Review().Requests, 1);
    // The coroutine stops at the error, before launching anything. The rating is still stored,
    // because ConfirmRate writes it without waiting for the answer.
    EXPECT_TRUE(app.Review().Launched.empty());
    EXPECT_EQ(engine::Settings::GetInt("Rate", 0), 1);
}

}  // namespace
}  // namespace shell
