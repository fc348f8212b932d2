// The consent wrapper calls back exactly once on every path, with true when the flow
// finished and false on any error, and logs what happened.
#include "sdk/config/velkor_ump.h"
#include "sdk/testing/sdk_fixture.h"
#include "services/testing/fake_consent.h"

using namespace sdk;
using services::ConsentStatus;
using services::FormError;
using services::testing::FakeConsentService;

namespace {
class Consent : public sdk::testing::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        consent = std::make_shared<FakeConsentService>();
        // The wrapper looks the service up anew in each call, so putting the fake in this slot is
        // enough to redirect it.
        services::Service<services::IConsentService>::Set(consent);
    }
    // Undoes SetUp in reverse order: the fake leaves the service slot before the base fixture is
    // taken down.
    void TearDown() override {
        services::Service<services::IConsentService>::Reset();
        SdkTest::TearDown();
    }
    std::shared_ptr<FakeConsentService> consent;
};
}  // namespace

TEST_F(Consent, EveryPathCallsBackExactlyOnce) {
    struct Case {
        const char* name;
        std::optional<FormError> updateError;
        ConsentStatus status;
        std::optional<FormError> loadError, dismissError;
        // The answer and the number of shows are separate facts: a form that fails to load gives
        // false with 0 shows, while one that fails on closing gives false with 1.
        bool expected;
        int shows;
        // Null means that the log is not checked, as for the form that is shown and closed without
        // an error.
        const char* log;
    };
    const Case cases[] = {
        {"update error",
         FormError{3, "offline"},
         ConsentStatus::Unknown,
         {},
         {},
         false,
         0,
         "VelkorUMP > OnConsentInfoUpdated === Error: offline"},
        {"already obtained",
         {},
         ConsentStatus::Obtained,
         {},
         {},
         true,
         0,
         "VelkorUMP > OnConsentInfoUpdated === ConsentStatus: Obtained"},
        {"not required",
         {},
         ConsentStatus::NotRequired,
         {},
         {},
         true,
         0,
         "VelkorUMP > OnConsentInfoUpdated === ConsentStatus: NotRequired"},
        {"required, form does not load",
         {},
         ConsentStatus::Required,
         FormError{5, "no form"},
         {},
         false,
         0,
         "VelkorUMP > OnConsentInfoUpdated === ConsentForm load error: no form"},
        {"required, form fails when closed",
         {},
         ConsentStatus::Required,
         {},
         FormError{6, "closed badly"},
         false,
         1,
         "VelkorUMP > OnConsentInfoUpdated === ConsentForm load error: closed badly"},
        {"required, form shown and closed", {}, ConsentStatus::Required, {}, {}, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fake serves all cases, so every setting is assigned again; an empty optional clears
        // the error of the case before.
        consent->UpdateError = c.updateError;
        consent->StatusAfterUpdate = c.status;
        consent->LoadError = c.loadError;
        consent->DismissError = c.dismissError;
        consent->ShowCalls = 0;
        app->ClearLogs();
        std::vector<bool> answers;
        VelkorUMP::ShowConsentForm([&](bool ok) { answers.push_back(ok); });
        EXPECT_TRUE(answers.empty());  // the answer comes later, on the main thread
        // The longest path has three callbacks to get through: info update, form load and
        // dismissal. Running all the steps before counting also lets a second answer show up.
        app->Step(5);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(consent->ShowCalls, c.shows);
        if (c.log) {
            EXPECT_TRUE(app->HasLog(c.log)) << app->LogText();
        }
        EXPECT_FALSE(consent->Params.back().TagForUnderAgeOfConsent);
    }
}

TEST_F(Consent, TwoFlowsOpenAtOnceAnswerEachCallerOnce) {
    consent->StatusAfterUpdate = ConsentStatus::Required;
    int first = 0, second = 0;
    // Success adds 1 and failure adds 100, so the total tells the outcomes apart: 1 is a single
    // success, 2 is two, 100 is a single failure and 0 is no answer.
    VelkorUMP::ShowConsentForm([&](bool ok) { first += ok ? 1 : 100; });
    VelkorUMP::ShowConsentForm([&](bool ok) { second += ok ? 1 : 100; });
    // Neither flow has been stepped before this point, so both are open together.
    app->Step(6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Consent, PrivacyOptionsComeFromTheServiceAndTheirErrorsAreLogged) {
    consent->PrivacyOptions = true;
    EXPECT_TRUE(VelkorUMP::RequirePrivacyOptionsForm());
    // The fake uses the same DismissError for the privacy form. ShowPrivacyOptionsForm returns
    // nothing, so the log is where its error can be seen.
    consent->DismissError = FormError{2, "not now"};
    VelkorUMP::ShowPrivacyOptionsForm();
    app->Step(2);
    EXPECT_EQ(consent->PrivacyFormCalls, 1);
    EXPECT_TRUE(app->HasLog("VelkorUMP > ShowPrivacyOptionsForm === Error: not now"));
}
