// The ads facade and the mediation manager: every rewarded request gets exactly one
// answer; the analytics, attribution and SDK reports of each step; connectivity.
#include <gtest/gtest.h>

#include "engine/threads.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "framework/internet_checker.h"
#include "framework/iron_source_manager.h"
#include "framework/log_manager.h"
#include "framework/testing/game_test_app.h"

namespace framework {
namespace {

using services::testing::FakeAdMediation;
using testing::GameTestApp;

// Keeps each answer in arrival order, so a test can check both how many came and what they were.
// The callback captures `this`: an instance must stay in place and alive for as long as a request
// can still answer it.
struct Answers {
    std::vector<AdEvent> Got;
    AdCallback Callback() {
        return [this](AdEvent e) { Got.push_back(e); };
    }
};

// One row of the reward table: what the fake network is told to do, and the single answer the
// caller must then get. `Available` false means the request is made with no video ready, so
// `Outcome` plays no part in that row.
struct RewardCase {
    const char* Name;
    bool Available;
    FakeAdMediation::Outcome Outcome;
    AdEvent Expected;
};
// Test names and failure messages show the case by its name.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.Name;
}

// The fixture holds no state; the test body builds a new app for each row, so no pending request
// carries over from one case to the next.
class RewardAnswer : public ::testing::TestWithParam<RewardCase> {};

// Checks the count twice for the unavailable case: straight after ShowReward, which proves the
// answer came inside the call, and again after the steps, which proves no second one followed. The
// other rows are judged only after the steps, since their answers may need frames to arrive.
TEST_P(RewardAnswer, EveryRequestIsAnsweredExactlyOnce) {
    const RewardCase& c = GetParam();
    GameTestApp app;
    app.BuildManagers();
    app.Ads().Available = c.Available;
    app.Ads().ShowOutcome = c.Outcome;
    Answers a;
    AdsManager::Instance()->ShowReward(a.Callback(), "Pikachu_Hint");
    if (!c.Available) {
        EXPECT_EQ(a.Got.size(), 1u) << "answered at once";
    }
    // Four seconds is well past the wait that follows a close (between 1.0 and 1.6 seconds in the
    // grace period test below), so a delayed Fail has arrived and a duplicate answer would be
    // counted too.
    app.StepSeconds(4);
    ASSERT_EQ(a.Got.size(), 1u);
    EXPECT_EQ(a.Got[0], c.Expected);
    // The pending request must be cleared after any outcome, because a request still pending makes
    // the next ShowReward fail.
    EXPECT_FALSE(IronSourceManager::Instance()->HasPendingReward());
}

// RewardAfterClose is the row that needs the grace period: the close comes first, yet the caller
// must get Success, so a close alone cannot be answered with Fail at once. The last argument turns
// the row's name into the test's suffix, as in
// `Paths/RewardAnswer.EveryRequestIsAnsweredExactlyOnce/NotReady`; GoogleTest requires these names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, RewardAnswer,
    ::testing::Values(
        RewardCase{"NotReady", false, FakeAdMediation::Outcome::RewardThenClose, AdEvent::Fail},
        RewardCase{"Rewarded", true, FakeAdMediation::Outcome::RewardThenClose, AdEvent::Success},
        RewardCase{"ClosedEarly", true, FakeAdMediation::Outcome::CloseWithoutReward,
                   AdEvent::Fail},
        RewardCase{"RewardAfterClose", true, FakeAdMediation::Outcome::CloseThenReward,
                   AdEvent::Success},
        RewardCase{"ShowFailed", true, FakeAdMediation::Outcome::ShowFailed, AdEvent::Fail}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Ads, AVideoClosedWithoutRewardIsAnsweredAfterTheGracePeriod) {
    GameTestApp app;
    app.BuildManagers();
    // Ads_Reward records are held back until this flag is set. Without it the check below for a
    // missing Ads_Reward_Complete would pass whatever the manager did.
    FirebaseManager::Instance()->firebaseIsReady = true;
    // With Manual the fake raises nothing by itself, so the test decides the order and timing of
    // opened, closed and rewarded.
    app.Ads().ShowOutcome = FakeAdMediation::Outcome::Manual;
    Answers a;
    AdsManager::Instance()->ShowReward(a.Callback(), "X_Revive");
    app.Ads().RaiseOpened();
    app.Ads().RaiseClosed();
    app.StepSeconds(1.0);
    EXPECT_TRUE(a.Got.empty());  // a late reward may still come
    // Brings the time since the close to 1.0 + 0.6 = 1.6 seconds, past the end of the grace
    // period.
    app.StepSeconds(0.6);
    ASSERT_EQ(a.Got.size(), 1u);
    EXPECT_EQ(a.Got[0], AdEvent::Fail);
    // A reward notice after that Fail changes nothing, and nothing reports a success the
    // caller was not given.
    app.Ads().RaiseRewarded("X_Revive");
    EXPECT_EQ(a.Got.size(), 1u);
    EXPECT_FALSE(app.Analytics().Has("RewardShowSuccess"));
    // Looks through the whole history, because a wrong completion could sit before other records.
    // Events without parameters are skipped, as the status is read from the first one.
    for (const auto& r : app.Analytics().Events)
        if (r.Name == "Ads_Reward" && !r.Parameters.empty()) {
            EXPECT_NE(services::ParameterText(r.Parameters[0]), "Ads_Reward_Complete");
        }
    EXPECT_TRUE(app.SdkCalls().AdsLogs.empty());
    EXPECT_EQ(app.Attribution().Count("af_rewarded_ad_completed"), 0);
    // The next video's reward is reported again.
    AdsManager::Instance()->ShowReward(a.Callback(), "X_Revive");
    app.Ads().RaiseOpened();
    app.Ads().RaiseRewarded("X_Revive");
    // The reward is answered inside RaiseRewarded: no close was raised and no frame was stepped
    // since the request. The count is 2 because both videos share one `Answers`.
    ASSERT_EQ(a.Got.size(), 2u);
    EXPECT_EQ(a.Got[1], AdEvent::Success);
    EXPECT_TRUE(app.Analytics().Has("RewardShowSuccess"));
    // The count covers the whole test, so the one entry belongs to the second video and the late
    // notice added none.
    EXPECT_EQ(app.SdkCalls().AdsLogs.size(), 1u);
}

// Only one request can wait for an answer at a time. The second caller gets its Fail inside
// ShowReward, and the first caller's callback must survive that refusal.
TEST(Ads, ASecondRequestWhileOneIsPendingIsRefusedAndTheFirstKeepsItsAnswer) {
    GameTestApp app;
    app.BuildManagers();
    LogManager::Instance();
    FirebaseManager::Instance()->firebaseIsReady = true;
    app.Ads().ShowOutcome = FakeAdMediation::Outcome::Manual;
    Answers first, second;
    AdsManager::Instance()->ShowReward(first.Callback(), "A_Revive");
    AdsManager::Instance()->ShowReward(second.Callback(), "B_MoreBag");
    ASSERT_EQ(second.Got.size(), 1u);
    EXPECT_EQ(second.Got[0], AdEvent::Fail);
    EXPECT_TRUE(first.Got.empty());
    // One show means the refused request never reached the mediation.
    EXPECT_EQ(app.Ads().Shows.size(), 1u);
    app.Ads().RaiseOpened();
    app.Ads().RaiseRewarded("A_Revive");
    app.Ads().RaiseClosed();
    // Runs past the grace period, so a close that follows a reward is shown to add no Fail to the
    // Success already given.
    app.StepSeconds(3);
    ASSERT_EQ(first.Got.size(), 1u);
    EXPECT_EQ(first.Got[0], AdEvent::Success);
    EXPECT_EQ(second.Got.size(), 1u);
    // Later reports carry the latest request's placement.
    const auto* complete = app.Analytics().Last("Ads_Reward");
    ASSERT_NE(complete, nullptr);
    ASSERT_EQ(complete->Parameters.size(), 2u);
    EXPECT_EQ(services::ParameterText(complete->Parameters[0]), "Ads_Reward_Complete");
    EXPECT_EQ(services::ParameterText(complete->Parameters[1]), "B_MoreBag");
    // The reward notice named A_Revive, yet the log carries B_MoreBag: the refused request had
    // already replaced the stored placement.
    ASSERT_EQ(app.SdkCalls().AdsLogs.size(), 1u);
    EXPECT_EQ(app.SdkCalls().AdsLogs[0].AdWhere, "B_MoreBag");
}

TEST(Ads, WithoutARewardNetworkEveryRequestFailsAtOnce) {
    GameTestApp app;
    BuildAppManagers();
    AdsManager* ads = AdsManager::Instance();
    // Has to be set before the first frame, when the facade subscribes to the network's events;
    // that is why the managers are built here without stepping.
    ads->AdNetworkType = AdNetworkType::MAX;  // as a scene could set it
    app.Step(2);
    int raised = 0;
    ads->OnRewardAdsAvailable.Add([&] { ++raised; });
    EXPECT_FALSE(ads->IsRewardAvailable());
    Answers a;
    ads->ShowReward(a.Callback(), "");
    ASSERT_EQ(a.Got.size(), 1u);
    EXPECT_EQ(a.Got[0], AdEvent::Fail);
    ads->ShowReward(nullptr, "");  // a null callback is allowed
    // The fake announces a video, but with this network type the facade passes nothing on, so the
    // listener's count stays 0.
    app.Ads().RaiseAvailable();
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(app.Ads().Shows.empty());
}

// The listener is added before both announcements, so the frame between them is the only
// difference: the facade's own subscription is made in that frame.
TEST(Ads, AvailabilityIsAnnouncedFromTheFirstFrameOn) {
    GameTestApp app;
    BuildAppManagers();
    int raised = 0;
    AdsManager::Instance()->OnRewardAdsAvailable.Add([&] { ++raised; });
    app.Ads().RaiseAvailable();
    EXPECT_EQ(raised, 0);  // not subscribed before the first frame
    app.Step();
    app.Ads().RaiseAvailable();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AdsManager::Instance()->IsRewardAvailable());
}

TEST(Ads, FullScreenAndBannerRequestsShowNothingAndGoStraightOn) {
    GameTestApp app;
    app.BuildManagers();
    AdsManager* ads = AdsManager::Instance();
    bool called = false;
    // The flag becomes true only for Success, and it is checked with no step between, so the
    // caller continues within the same call.
    ads->ShowInterstitial([&](AdEvent e) { called = e == AdEvent::Success; }, "TestDuel_GameOver");
    EXPECT_TRUE(called);
    ads->ShowInterstitial(nullptr, "TestDuel_Exit");
    ads->ShowBanner(15, BannerPlacementType::Gameplay_DualPlayer);
    ads->HideBanner();
    EXPECT_TRUE(app.HasLog("Show Banner at Gameplay_DualPlayer"));
    EXPECT_TRUE(app.HasLog("Hide Banner"));
    EXPECT_FLOAT_EQ(ads->GetBannerHeightInCanvasPixel(1080), 0.0f);
}

TEST(Ads, TheMediationIsStartedWithTheSettingsKeyAndTheDeviceId) {
    GameTestApp app;
    app.BuildManagers();
    const FakeAdMediation& m = app.Ads();
    EXPECT_EQ(m.AppKey, GameConfig::IronSourceKey());
    EXPECT_EQ(m.AdQualityKey, GameConfig::IronSourceKey());
    // Two empty keys would also pass the comparisons above; the length rules that out.
    EXPECT_EQ(m.AppKey.size(), 9u);
    EXPECT_EQ(m.AdUnit, "REWARDED_VIDEO");
    EXPECT_EQ(m.UserId, "test-device-id");
    ASSERT_EQ(m.MetaData.size(), 1u);
    EXPECT_EQ(m.MetaData[0],
              std::make_pair(std::string("is_child_directed"), std::string("false")));
    EXPECT_TRUE(m.TrackNetworkState);
    EXPECT_TRUE(m.Validated);
    app.Step();
    EXPECT_TRUE(app.HasLog("DRAV - I got SdkInitializationCompletedEvent"));
}

TEST(Analytics, EachStepOfARewardedVideoIsReported) {
    GameTestApp app;
    app.BuildManagers();
    FirebaseManager::Instance()->firebaseIsReady = true;
    Answers a;
    AdsManager::Instance()->ShowReward(a.Callback(), "TileMatch_Hint");
    app.Step();
    app.Ads().RaiseClicked("TileMatch_Hint");
    ASSERT_EQ(a.Got.size(), 1u);

    // Splits the stream in two: Ads_Reward records become "status placement" text, other events
    // keep just their name. first_open_game is left out because it does not belong to the video.
    // Both lists keep arrival order, so the comparisons check sequence as well as content.
    std::vector<std::string> names;
    std::vector<std::string> records;
    for (const auto& e : app.Analytics().Events) {
        if (e.Name == "Ads_Reward")
            records.push_back(services::ParameterText(e.Parameters.at(0)) + " " +
                              services::ParameterText(e.Parameters.at(1)));
        else if (e.Name != "first_open_game")
            names.push_back(e.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"RewardShow_TileMatch_Hint", "RewardShowSuccess"}));
    // Click appears twice: the first is recorded before the video shows, as part of the request,
    // and the last comes from RaiseClicked after the reward.
    EXPECT_EQ(records,
              (std::vector<std::string>{
                  "Ads_Reward_Click TileMatch_Hint", "Ads_Reward_Show TileMatch_Hint",
                  "Ads_Reward_Complete TileMatch_Hint", "Ads_Reward_Click TileMatch_Hint"}));
    // The list is exact, so neither click may add an attribution event.
    EXPECT_EQ(app.Attribution().Names(),
              (std::vector<std::string>{"af_rewarded_show", "af_rewarded_displayed",
                                        "af_rewarded_ad_completed"}));
    ASSERT_EQ(app.SdkCalls().AdsLogs.size(), 1u);
    EXPECT_EQ(app.SdkCalls().AdsLogs[0].MaxPassedLevel, 1);
    EXPECT_EQ(app.SdkCalls().AdsLogs[0].Type, AdType::Reward);
    EXPECT_TRUE(app.HasLog(
        "Log event Ads_Reward\nStatusResult: Ads_Reward_Complete\nAdsPosition: TileMatch_Hint"));
}

// Two paths with different gates: a record object is sent only once firebaseIsReady is set, while
// a plain event name goes out regardless.
TEST(Analytics, RecordsWaitForTheServiceButPlainEventsDoNot) {
    GameTestApp app;
    app.BuildManagers();
    LogManager* log = LogManager::Instance();
    log->LogEvent_Firebase_Object(AdsReward(AdsReward::Status_Result::Ads_Reward_Show, "P"));
    log->LogEvent_Firebase_String("No_Internet_Show");
    EXPECT_FALSE(app.Analytics().Has("Ads_Reward"));
    EXPECT_TRUE(app.Analytics().Has("No_Internet_Show"));

    FirebaseManager::Instance()->firebaseIsReady = true;
    struct Case {
        AdsReward Record;
        std::vector<std::string> Params;
    };
    // A field without a value is left out instead of being sent blank: NONE drops StatusResult and
    // nullopt drops AdsPosition. When both are present, the status comes first.
    std::vector<Case> cases = {
        {AdsReward(AdsReward::Status_Result::NONE, std::string("Hint")), {"AdsPosition=Hint"}},
        {AdsReward(AdsReward::Status_Result::Ads_Reward_Fail, std::nullopt),
         {"StatusResult=Ads_Reward_Fail"}},
        {AdsReward(AdsReward::Status_Result::Ads_Reward_Click, std::string("")),
         {"StatusResult=Ads_Reward_Click", "AdsPosition="}},
    };
    for (const Case& c : cases) {
        // Clearing before each case lets the size check and index 0 refer to that case's event
        // alone.
        app.Analytics().Clear();
        log->LogEvent_Firebase_Object(c.Record);
        ASSERT_EQ(app.Analytics().Events.size(), 1u);
        EXPECT_EQ(app.Analytics().Events[0].Name, "Ads_Reward");
        std::vector<std::string> got;
        for (const auto& p : app.Analytics().Events[0].Parameters)
            got.push_back(p.Name + "=" + services::ParameterText(p));
        EXPECT_EQ(got, c.Params);
    }
    log->VelkorLog_String("tutorial_done");
    EXPECT_EQ(app.SdkCalls().PropertyLogs, std::vector<std::string>{"tutorial_done"});
}

// The flag that holds back Ads_Reward records is not set here, so the impression event must go out
// without it. Platform and currency are not in the input; the other four parameters are copied
// from it, for example 0.02 into `value`.
TEST(Analytics, AnImpressionReportsItsRevenue) {
    GameTestApp app;
    app.BuildManagers();
    services::ImpressionData d{"unity", "rewarded_video", "Rewarded Unity", 0.02, "{all}"};
    app.Ads().RaiseImpression(d);
    const auto* e = app.Analytics().Last("ad_impression");
    ASSERT_NE(e, nullptr);
    std::vector<std::string> got;
    for (const auto& p : e->Parameters) got.push_back(p.Name + "=" + services::ParameterText(p));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "ad_platform=IronSource", "ad_source=unity", "ad_unit_name=rewarded_video",
                       "ad_format=Rewarded Unity", "currency=USD", "value=0.02"}));
    // The text comparison cannot tell a number from a string that reads 0.02, so the stored type
    // is checked separately.
    EXPECT_TRUE(std::holds_alternative<double>(e->Parameters[5].Value));
    ASSERT_EQ(app.Attribution().Revenues.size(), 1u);
    EXPECT_EQ(app.Attribution().Revenues[0].MonetizationNetwork, "unity");
    EXPECT_EQ(app.Attribution().Revenues[0].Extra.at("ad_format"), "Rewarded Unity");
    EXPECT_TRUE(app.HasLog("DRAV - I got ImpressionSuccessEvent allData: {all}"));
    EXPECT_TRUE(app.HasLog("DRAV - Ads from network: unity"));
}

// ---- connectivity ----------------------------------------------------------------------

TEST(Connectivity, OnlineWhileProbingWithANetworkAndAfterASuccess) {
    GameTestApp app;
    // Set before the managers are built, because building them sends the first probe; InProgress
    // leaves it unanswered until Answer is called.
    app.Reachability().NextResult = engine::HttpResult::InProgress;
    app.BuildManagers();
    InternetChecker* net = InternetChecker::Instance();
    EXPECT_TRUE(net->IsOnline());  // the probe is still out
    app.Reachability().Offline();
    EXPECT_FALSE(net->IsOnline());  // no network at all
    app.Reachability().Reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // Two returns from the background in a row start no second probe.
    net->OnApplicationPause(true);
    net->OnApplicationPause(false);
    net->OnApplicationPause(false);
    // The one URL is the probe from startup. It is still out, so neither return may send another.
    EXPECT_EQ(app.Reachability().ProbedUrls.size(), 1u);
    EXPECT_TRUE(app.HasLog("OnApplicationPause: True"));
    EXPECT_TRUE(app.HasLog("OnApplicationPause: False"));
    // Ends the outstanding probe with an HTTP error. The checker picks the result up in the next
    // frame, hence the step before the checks.
    app.Reachability().Answer(engine::HttpResult::ProtocolError, 503);
    app.Step();
    // A carrier network is still reachable here, so it is the failed probe that makes the checker
    // report offline.
    EXPECT_FALSE(net->IsOnline());
    EXPECT_TRUE(app.HasLog("PROTOCOL ERROR"));
    // NextResult decides how the next probe ends. With the earlier one finished, a return from the
    // background starts a new probe again.
    app.Reachability().NextResult = engine::HttpResult::ConnectionError;
    net->OnApplicationPause(false);
    app.Step();
    EXPECT_TRUE(app.HasLog("NO INTERNET"));
    app.Reachability().NextResult = engine::HttpResult::Success;
    net->OnApplicationPause(false);
    app.Step();
    // One successful probe is enough to bring the checker back online after two failures.
    EXPECT_TRUE(net->IsOnline());
}

}  // namespace
}  // namespace framework
